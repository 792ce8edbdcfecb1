// The desktop analytics client: one JSON line per event, appended and kept across runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/IAnalytics.h"

namespace {

// A missing file gives an empty list, since getline fails at once; a count of 0 can thus also mean
// that no file was written.
std::vector<std::string> ReadLines(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class FileAnalyticsTest : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("sb_analytics_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder is only cleared, not created, so a client has to make its own folders, here even
    // the nested dir / "data".
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(FileAnalyticsTest, AppendsOneOrderedLinePerEventAcrossClients) {
  {
    engine::FileAnalytics a(dir / "data");
    // Zeta stands before Alpha on purpose: the expected line keeps the order of the call, which a
    // sorted container would lose. The text "3" stays quoted while numbers are bare.
    a.LogEvent("Level_Start",
               {{"Level_No", std::string("3")}, {"Coins_Balance", 12.5f}, {"Zeta", 1}, {"Alpha", 2}});
  }
  {
    engine::FileAnalytics b(dir / "data");
    b.LogEvent("Button_Click", {{"Pause", std::string("Click")}});
  }
  auto lines = ReadLines(dir / "data" / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            R"({"event":"Level_Start","params":{"Level_No":"3","Coins_Balance":12.5,"Zeta":1,"Alpha":2}})");
  EXPECT_EQ(lines[1], R"({"event":"Button_Click","params":{"Pause":"Click"}})");
}

// The file never grows past its cap: the full file is kept once as the previous one, across runs.
TEST_F(FileAnalyticsTest, RotatesAtTheSizeCapAndKeepsOnePreviousFile) {
  const std::string line = R"({"event":"Coin","params":{"n":1}})";  // 34 bytes and a newline
  // Ten lines with their newlines fill the cap exactly, so the eleventh is the first to force a
  // rotation.
  const uintmax_t cap = 10 * (line.size() + 1);
  {
    engine::FileAnalytics a(dir, engine::FileAnalytics::kFileName, cap);
    for (int i = 0; i < 25; ++i) a.LogEvent("Coin", {{"n", 1}});
    EXPECT_EQ(a.previousFile(), dir / "analytics.jsonl.1");
  }
  EXPECT_EQ(ReadLines(dir / "analytics.jsonl").size(), 5u);
  EXPECT_EQ(ReadLines(dir / "analytics.jsonl.1").size(), 10u);
  EXPECT_LE(std::filesystem::file_size(dir / "analytics.jsonl.1"), cap);
  {
    // A later run goes on from the size on disk.
    engine::FileAnalytics b(dir, engine::FileAnalytics::kFileName, cap);
    // Five lines are on disk already: five more reach the cap and the sixth rotates, leaving 1 and
    // 10. A client counting from zero would leave 11 in one file.
    for (int i = 0; i < 6; ++i) b.LogEvent("Coin", {{"n", 1}});
  }
  auto lines = ReadLines(dir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], line);
  EXPECT_EQ(ReadLines(dir / "analytics.jsonl.1").size(), 10u);
  // A line longer than the cap is still written, alone in its file.
  {
    // With a cap of 8 bytes each event rotates whatever is there, so both files end up with a
    // single line.
    engine::FileAnalytics c(dir, engine::FileAnalytics::kFileName, 8);
    c.LogEvent("Coin", {{"n", 1}});
    c.LogEvent("Coin", {{"n", 1}});
  }
  EXPECT_EQ(ReadLines(dir / "analytics.jsonl").size(), 1u);
  EXPECT_EQ(ReadLines(dir / "analytics.jsonl.1").size(), 1u);
}

TEST_F(FileAnalyticsTest, TextIsEscapedAndDecimalsAreShort) {
  engine::FileAnalytics a(dir);
  // The float 0.1f has to come out as 0.1, not with the extra digits it gains as a double. In the
  // raw string below, \n is a backslash and an n, not a line break.
  a.LogEvent("e", {{"quote\"key", std::string("line\nbreak")}, {"d", 0.1f}, {"neg", -3}});
  auto lines = ReadLines(dir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], R"({"event":"e","params":{"quote\"key":"line\nbreak","d":0.1,"neg":-3}})");
}

TEST_F(FileAnalyticsTest, UnwritableFolderIsLoggedOnceAndDoesNotThrow) {
  std::filesystem::create_directories(dir);
  // A plain file in the path makes creating the folder fail for every user, even one whom
  // permissions would not stop.
  std::ofstream(dir / "blocker") << "a file where a folder should be";
  // Starts before the client is built, so a message from its constructor would count too.
  engine::log::Capture logs;
  engine::FileAnalytics a(dir / "blocker" / "data");
  a.LogEvent("e", {});
  a.LogEvent("e", {});
  EXPECT_EQ(logs.Count("analytics"), 1);
}

TEST_F(FileAnalyticsTest, DroppedUntilAClientIsSet) {
  // The client is shared by the whole process, so the test first clears whatever was set, and
  // clears its own at the end.
  engine::Analytics::SetClient(nullptr);
  engine::Analytics::Client().LogEvent("e", {});  // no crash, nothing written
  engine::Analytics::UseFile((dir / "x").string());
  engine::Analytics::Client().LogEvent("e", {{"k", 1}});
  engine::Analytics::SetClient(nullptr);
  EXPECT_EQ(ReadLines(dir / "x" / "analytics.jsonl"),
            (std::vector<std::string>{R"({"event":"e","params":{"k":1}})"}));
}

}  // namespace
