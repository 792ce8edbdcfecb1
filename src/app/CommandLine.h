#pragma once
// Reads the game's command line.
#include <string>

#include "engine/app/AppOptions.h"

namespace game {

struct CommandLineResult {
  engine::AppOptions options;
  int exitCode = -1;    // >= 0: stop with this code (help shown, or a bad option)
  std::string message;  // what to print before stopping
};

CommandLineResult ParseCommandLine(int argc, const char* const* argv);

}  // namespace game
