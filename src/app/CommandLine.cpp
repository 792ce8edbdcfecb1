/*
 * Turns the argument list into an options record, or into an exit code and a message when the
 * program should stop at once. The option library fills simple fields directly, while the frame
 * count, seed, screenshot and window size are first taken as text and then checked here, each by
 * its own rule. The first failure returns straight away, so later options are not looked at and
 * the options may be only partly filled. A caller therefore has to look at the exit code before
 * using them; it stays at -1 on success.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdint>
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
  // Digits only and at most 12 of them: the largest, 999999999999, fits an int64_t, so stoll below
  // cannot throw.
  if (file.empty() || n.empty() || n.find_first_not_of("0123456789") != std::string::npos || n.size() > 12)
    return false;
  frame = std::stoll(n);
  return true;
}
// A whole number from 0 to `most`, written in plain digits; false for anything else (a sign, a
// fraction, a number too large).
bool ParseCount(const std::string& text, uint64_t most, uint64_t& out) {
  // 20 digits is the length of the largest uint64_t. Leading zeros count towards it.
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  uint64_t v = 0;
  for (char c : text) {
    const uint64_t d = static_cast<uint64_t>(c - '0');
    // Tests before multiplying, so v never overflows. With most = 255 and v = 25, a next digit 6
    // gives (255 - 6) / 10 = 24 and is refused, while 5 gives 25 and passes. `most` must be at
    // least 9, or the unsigned subtraction could wrap.
    if (v > (most - d) / 10) return false;
    v = v * 10 + d;
  }
  // Written on success only; a refused text leaves the caller's value alone.
  out = v;
  return true;
}

std::string RangeMessage(const char* option, uint64_t most, const std::string& got) {
  return std::string("scrollbound: ") + option + ": expected a whole number from 0 to " +
         std::to_string(most) + ", got \"" + got + "\" (see --help)";
}
}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
  CommandLineResult r;
  engine::AppOptions& o = r.options;
  CLI::App app{"Scrollbound, a side-scrolling action platformer", "scrollbound"};
  // Held as text so that the checks after the parse decide what is valid and word the message.
  std::string screenshot, window, frames, seed;
  app.add_option("--scene", o.scene, "Start in the scene of this name");
  app.add_option("--level", o.level, "Start this level (1-based)")->check(CLI::Range(1, 9999));
  app.add_flag("--headless", o.headless, "Run without a window, with fixed 1/60 s frames");
  auto* framesOpt = app.add_option("--frames", frames, "Stop after this many frames")->type_name("N");
  app.add_option("--input", o.inputFile,
                 "Replay this input timeline (JSON), with its seed unless --seed is given")
      ->check(CLI::ExistingFile);
  app.add_option("--screenshot", screenshot, "Write a PNG of frame FRAME (default: the last) to FILE")
      ->type_name("FILE[@FRAME]");
  app.add_option("--events", o.eventsFile, "Write the game's event log to this file");
  app.add_option("--data-dir", o.dataDir, "Keep progress in this folder");
  app.add_option("--remote-config", o.remoteConfig, "Fetch the tuning document from this address");
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the random generator")->type_name("N");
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
  // The empty group name keeps a flag out of the help text, though it still parses.
  app.add_flag("--opened-by-notification", o.openedByNotification, "This start comes from an opened reminder")
      ->group("");

  // Help arrives as an exception too. CallForHelp derives from ParseError, so it has to be caught
  // first; otherwise asking for help would end with code 2 instead of 0.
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
  // count() tells an option that was given from one left out, which keeps the default in the
  // options.
  if (framesOpt->count() > 0) {
    // The limit is that of the signed field, so the cast below cannot turn negative.
    constexpr uint64_t kMostFrames = static_cast<uint64_t>(INT64_MAX);
    uint64_t n = 0;
    if (!ParseCount(frames, kMostFrames, n)) {
      r.exitCode = 2;
      r.message = RangeMessage("--frames", kMostFrames, frames);
      return r;
    }
    o.frames = static_cast<int64_t>(n);
  }
  if (seedOpt->count() > 0) {
    uint64_t n = 0;
    if (!ParseCount(seed, UINT64_MAX, n)) {
      r.exitCode = 2;
      r.message = RangeMessage("--seed", UINT64_MAX, seed);
      return r;
    }
    o.seed = n;
  }
  // An empty text means no screenshot was asked for, and the split is then skipped.
  if (!screenshot.empty() && !SplitScreenshot(screenshot, o.screenshotFile, o.screenshotFrame)) {
    r.exitCode = 2;
    r.message = "scrollbound: --screenshot: expected FILE or FILE@FRAME, got \"" + screenshot + "\"";
    return r;
  }
  if (!window.empty()) {
    std::smatch m;
    static const std::regex re("^([0-9]{2,5})x([0-9]{2,5})$");
    // The order matters: the groups in m are filled only after a match, and || stops before
    // reading them otherwise. At most five digits each keeps stoi in range. "1280x720" passes,
    // "99x99" matches but is too narrow, and "100000x900" does not match.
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
