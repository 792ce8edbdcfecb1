// scrollbound: reads the command line, registers the game's component types and runs.
#include <cstdio>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

int main(int argc, char** argv) {
  auto cli = game::ParseCommandLine(argc, argv);
  if (cli.exitCode >= 0) {
    std::fputs(cli.message.c_str(), cli.exitCode == 0 ? stdout : stderr);
    std::fputc('\n', cli.exitCode == 0 ? stdout : stderr);
    return cli.exitCode;
  }
  const engine::AppOptions& o = cli.options;
  if (o.seed) engine::Random::Seed(*o.seed);
  engine::log::Info("Scrollbound starting{}", o.headless ? " (headless)" : "");
  for (int64_t frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
    engine::Runtime::Get().Frame(1.0f / 60.0f);
    if (o.frames < 0 && frame >= 600) break;  // until the window loop exists
  }
  return 0;
}
