#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <regex>

namespace game {

namespace {
// "shot.png@120" -> file and frame; a name without "@" keeps the last frame.
bool SplitScreenshot(const std::string& arg, std::string& file, int64_t& frame) {
  auto at = arg.rfind('@');
  if (at == std::string::npos) {
    file = arg;
    frame = -1;
    return !file.empty();
  }
  file = arg.substr(0, at);
  std::string n = arg.substr(at + 1);
  if (file.empty() || n.empty() || n.find_first_not_of("0123456789") != std::string::npos || n.size() > 12)
    return false;
  frame = std::stoll(n);
  return true;
}
}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
  CommandLineResult r;
  engine::AppOptions& o = r.options;
  CLI::App app{"Scrollbound, a side-scrolling action platformer", "scrollbound"};
  std::string screenshot, window;
  uint64_t seed = 0;
  app.add_option("--scene", o.scene, "Start in the scene of this name");
  app.add_option("--level", o.level, "Start this level (1-based)")->check(CLI::Range(1, 9999));
  app.add_flag("--headless", o.headless, "Run without a window, with fixed 1/60 s frames");
  app.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  app.add_option("--input", o.inputFile,
                 "Replay this input timeline (JSON), with its seed unless --seed is given")
      ->check(CLI::ExistingFile);
  app.add_option("--screenshot", screenshot, "Write a PNG of frame FRAME (default: the last) to FILE")
      ->type_name("FILE[@FRAME]");
  app.add_option("--events", o.eventsFile, "Write the game's event log to this file");
  app.add_option("--data-dir", o.dataDir, "Keep progress in this folder");
  app.add_option("--remote-config", o.remoteConfig, "Fetch the tuning document from this address");
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the random generator");
  app.add_option("--window", window, "Window size")->type_name("WxH");
  app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  app.add_flag("--mute", o.mute, "No sound");
  app.add_flag("--stats", o.stats, "Show frame time and frames per second");
  app.add_option("--record", o.recordFile,
                 "Record this session's input, seed and level to a timeline file (written on quit)");
  app.add_flag("--debug-draw", o.debugDraw, "Draw colliders and rays");
  // Set by the reminder's user timer and by an opened reminder; not for players.
  app.add_flag("--show-reminder", o.showReminder,
               "Show the reminder that is due, then start the game if it is opened")
      ->group("");
  app.add_flag("--opened-by-notification", o.openedByNotification, "This start comes from an opened reminder")
      ->group("");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    r.exitCode = 0;
    r.message = app.help();
    return r;
  } catch (const CLI::ParseError& e) {
    r.exitCode = 2;
    r.message = std::string("scrollbound: ") + e.what() + " (see --help)";
    return r;
  }
  if (seedOpt->count() > 0) o.seed = seed;
  if (!screenshot.empty() && !SplitScreenshot(screenshot, o.screenshotFile, o.screenshotFrame)) {
    r.exitCode = 2;
    r.message = "scrollbound: --screenshot: expected FILE or FILE@FRAME, got \"" + screenshot + "\"";
    return r;
  }
  if (!window.empty()) {
    std::smatch m;
    static const std::regex re("^([0-9]{2,5})x([0-9]{2,5})$");
    if (!std::regex_match(window, m, re) || std::stoi(m[1]) < 160 || std::stoi(m[2]) < 90) {
      r.exitCode = 2;
      r.message = "scrollbound: --window: expected WxH of at least 160x90, got \"" + window + "\"";
      return r;
    }
    o.windowWidth = std::stoi(m[1]);
    o.windowHeight = std::stoi(m[2]);
  }
  return r;
}

}  // namespace game
