// scrollbound: reads the command line, registers the game's component types and runs.
#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"

// A negative exitCode means the program should go on. Zero or more ends it with that code, the
// message going to stdout for 0 and to stderr otherwise.
int main(int argc, char** argv) {
  auto cli = game::ParseCommandLine(argc, argv);
  if (cli.exitCode >= 0) {
    std::fputs(cli.message.c_str(), cli.exitCode == 0 ? stdout : stderr);
    std::fputc('\n', cli.exitCode == 0 ? stdout : stderr);
    return cli.exitCode;
  }
  // Reminder mode returns before any type is registered or an Application exists.
  if (cli.options.showReminder) return game::RunReminderMode(cli.options);
  // Registration comes before Init and Run, so names can be looked up from then on.
  game::RegisterAllTypes();
  engine::Application app(cli.options);
  if (!app.Init()) return 1;
  engine::log::Info("Scrollbound starting{}", app.options().headless ? " (headless)" : "");
  return app.Run([&] { return game::StartFirstScene(app.options()); });
}
