/*
 * Checks the command line twice over: by calling ParseCommandLine directly and by running the
 * built executable through a shell. From the parser, -1 means that the game should run, 0 that it
 * ends normally after help, and 2 that an option was rejected. A table covers accepting and
 * rejecting, single tests pin the message text and the parsed values, and the last test confirms
 * that the codes reach the process.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <string>

#include "app/CommandLine.h"

namespace {

struct Case {
  std::vector<const char*> args;
  int exitCode;  // -1: runs
};

class CommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLine, AcceptsOrRejectsWithExitCodeTwo) {
  // The first argument is the program's name, as main would receive it, so the table rows list
  // options alone.
  std::vector<const char*> argv = {"scrollbound"};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  auto r = game::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.message;
  if (r.exitCode == 2) {
    EXPECT_NE(r.message.find("scrollbound:"), std::string::npos);
    EXPECT_EQ(r.message.find('\n'), std::string::npos) << "one line: " << r.message;
  }
}

// 18446744073709551615 is 2^64 - 1, the largest accepted seed, and one more is rejected. Zero is a
// valid frame count but not a valid level.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    ::testing::Values(Case{{"--headless", "--frames", "60"}, -1},
                      Case{{"--seed", "42", "--data-dir", "/tmp/x"}, -1},
                      Case{{"--screenshot", "a.png@30"}, -1}, Case{{"--window", "800x450"}, -1},
                      Case{{"--help"}, 0}, Case{{"--bogus"}, 2}, Case{{"--frames", "abc"}, 2},
                      Case{{"--frames", "-5"}, 2}, Case{{"--seed"}, 2}, Case{{"--level", "0"}, 2},
                      Case{{"--screenshot", "a.png@x"}, 2}, Case{{"--screenshot", "@5"}, 2},
                      Case{{"--window", "huge"}, 2}, Case{{"--window", "10x10"}, 2},
                      Case{{"--input", "/no/such/file.json"}, 2}, Case{{"--seed", "-3"}, 2},
                      Case{{"--seed", "1.5"}, 2}, Case{{"--seed", "18446744073709551616"}, 2},
                      Case{{"--seed", "18446744073709551615"}, -1}, Case{{"--frames", "0"}, -1}));

// A negative or broken count names the range it must lie in, in plain numbers.
TEST(CommandLineRange, ANegativeCountIsRefusedWithItsRange) {
  const char* frames[] = {"scrollbound", "--frames", "-5"};
  auto r = game::ParseCommandLine(3, frames);
  EXPECT_EQ(r.exitCode, 2);
  // The upper limits differ: frames stop at 2^63 - 1, the signed 64-bit maximum, and seeds at 2^64
  // - 1, the unsigned one.
  EXPECT_EQ(r.message,
            "scrollbound: --frames: expected a whole number from 0 to 9223372036854775807, got \"-5\" (see "
            "--help)");
  const char* seed[] = {"scrollbound", "--seed", "-3"};
  r = game::ParseCommandLine(3, seed);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(
      r.message,
      "scrollbound: --seed: expected a whole number from 0 to 18446744073709551615, got \"-3\" (see --help)");
  const char* ok[] = {"scrollbound", "--frames", "120", "--seed", "9"};
  r = game::ParseCommandLine(5, ok);
  EXPECT_EQ(r.exitCode, -1) << r.message;
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.seed, 9u);
}

TEST(CommandLine, ScreenshotFrameAndWindowSizeAreRead) {
  const char* argv[] = {
      "scrollbound", "--screenshot", "out/shot.png@120", "--window", "1600x900", "--seed", "7"};
  auto r = game::ParseCommandLine(7, argv);
  ASSERT_EQ(r.exitCode, -1);
  EXPECT_EQ(r.options.screenshotFile, "out/shot.png");
  EXPECT_EQ(r.options.screenshotFrame, 120);
  EXPECT_EQ(r.options.windowWidth, 1600);
  EXPECT_EQ(r.options.windowHeight, 900);
  // ASSERT ends the test here if the seed is absent, because the next line dereferences the
  // optional.
  ASSERT_TRUE(r.options.seed.has_value());
  EXPECT_EQ(*r.options.seed, 7u);
}

// std::system returns a wait status, not an exit code, so the macros unpack it; -1 stands for a
// command that did not exit normally. The arguments are pasted into a shell line and must already
// be quoted as the shell expects.
int RunGame(const std::string& args) {
  std::string cmd = std::string(SB_SCROLLBOUND_EXE) + " " + args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Executable, HeadlessRunExitsCleanlyAndBadOptionsExitWithTwo) {
  std::string dir = ::testing::TempDir() + "sb_cli_data";
  EXPECT_EQ(RunGame("--headless --frames 60 --data-dir " + dir), 0);
  EXPECT_EQ(RunGame("--headless --frames nope"), 2);
  EXPECT_EQ(RunGame("--no-such-option"), 2);
}

}  // namespace
