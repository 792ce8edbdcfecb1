#pragma once
// What the command line asks of a run.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct AppOptions {
  std::string scene;             // --scene NAME
  int level = 0;                 // --level N (0: not given)
  bool headless = false;         // --headless
  int64_t frames = -1;           // --frames N (-1: until quit)
  std::string inputFile;         // --input FILE
  std::string screenshotFile;    // --screenshot FILE[@FRAME]
  int64_t screenshotFrame = -1;  //   the frame of the screenshot (-1: the last one)
  std::string eventsFile;        // --events FILE
  std::string dataDir;           // --data-dir DIR
  std::string remoteConfig;      // --remote-config ADDRESS
  std::optional<uint64_t> seed;  // --seed N
  int windowWidth = 1280;        // --window WxH
  int windowHeight = 720;
  bool fullscreen = false;  // --fullscreen
  bool mute = false;        // --mute
  bool stats = false;       // --stats
  std::string recordFile;   // --record FILE
  bool debugDraw = false;   // --debug-draw
  bool showReminder = false;          // --show-reminder: the reminder timer's run
  bool openedByNotification = false;  // --opened-by-notification
};

}  // namespace engine
