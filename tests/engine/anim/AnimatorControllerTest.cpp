/*
 * Checks how an animator controller is read from JSON, both from text in memory and from files on
 * disk. A table of faulty entries shows that one bad part costs a single warning and is dropped
 * while the rest loads, whereas an unreadable file or one without states yields no controller at
 * all. A last test covers clip lengths and clips that share a name. Each test creates a World
 * before loading, because the log lines it checks are read from there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/AnimatorController.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

// The second argument stands in for a file path: nothing is opened, but the name appears at the
// start of each warning, where the table test looks for it.
std::shared_ptr<AnimatorController> Parse(const char* text) {
  return AnimatorController::FromJson(Json::parse(text), "test.controller.json");
}

// One faulty document and its expected outcome. transitionsLeft adds up the ordinary and the
// any-state transitions that survive, so one number serves for entries in either list.
struct BadEntry {
  const char* name;
  const char* json;
  const char* place;  // where the log line must point
  size_t transitionsLeft;
};

class BadEntries : public ::testing::TestWithParam<BadEntry> {};

// Each bad entry is one warning naming the file and its place; the rest of the file still loads.
TEST_P(BadEntries, AreReportedWithTheirPlaceAndLeftOut) {
  engine::testing::World w;
  auto c = Parse(GetParam().json);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(w.logs().Count(std::string("test.controller.json: ") + GetParam().place), 1) << GetParam().name;
  // The line above finds the expected warning; this one shows that it is the only one, so a
  // dropped entry must not set off further warnings.
  EXPECT_EQ(w.logs().CountAtLeast(log::Level::Warn), 1) << GetParam().name;
  EXPECT_EQ(c->transitions.size() + c->anyState.size(), GetParam().transitionsLeft);
  EXPECT_GE(c->FindState("B"), 0);
}

// Raw pieces of JSON that the compiler joins with the neighbouring string literals, so each case
// supplies its own commas and braces. Every case must keep a state B, since the test looks it up
// afterwards.
#define STATES R"("states": [{"name": "A"}, {"name": "B"}])"
#define PARAMS \
  R"("parameters": [{"name": "go", "type": "bool"}, {"name": "hit", "type": "trigger"}, {"name": "v", "type": "float"}])"

// Only the first case keeps a transition: its entry 0 aims at the absent C and goes, while entry 1
// to B stays. The name of each case becomes part of the test's name, so it may hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, BadEntries,
    ::testing::Values(
        BadEntry{
            "UnknownTargetState",
            "{" PARAMS ", " STATES
            R"(, "transitions": [{"from": "A", "to": "C", "exitTime": 1}, {"from": "A", "to": "B", "exitTime": 1}]})",
            "/transitions/0/to", 1},
        BadEntry{
            "UnknownParameter",
            "{" PARAMS ", " STATES
            R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "run", "is": true}]}]})",
            "/transitions/0/conditions/0/parameter", 0},
        BadEntry{
            "OperatorNotForTheType",
            "{" PARAMS ", " STATES
            R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "v", "equals": 1}]}]})",
            "/transitions/0/conditions/0", 0},
        BadEntry{"TriggerWithOperator",
                 "{" PARAMS ", " STATES
                 R"(, "anyState": [{"to": "B", "conditions": [{"parameter": "hit", "is": true}]}]})",
                 "/anyState/0/conditions/0", 0},
        BadEntry{"NeitherConditionsNorExitTime",
                 "{" PARAMS ", " STATES R"(, "transitions": [{"from": "A", "to": "B"}]})", "/transitions/0",
                 0},
        BadEntry{"ExitTimeNotANumber",
                 "{" PARAMS ", " STATES R"(, "transitions": [{"from": "A", "to": "B", "exitTime": "end"}]})",
                 "/transitions/0/exitTime", 0},
        BadEntry{"UnknownParameterType", R"({"parameters": [{"name": "x", "type": "vector"}], )" STATES "}",
                 "/parameters/0/type", 0},
        BadEntry{"StateNamesAMissingClip", R"({"states": [{"name": "A", "clip": "nope"}, {"name": "B"}]})",
                 "/states/0/clip", 0},
        BadEntry{"EventWithoutMethod",
                 R"({"clips": [{"name": "c", "frames": ["a"], "events": [{"time": 0}]}], )" STATES "}",
                 "/clips/0/events/0", 0},
        BadEntry{
            "TrackKeyWithWrongValue",
            R"({"clips": [{"name": "c", "frames": ["a"], "tracks": [{"property": "position", "keys": [{"time": 0, "value": 3}]}]}], )" STATES
            "}",
            "/clips/0/tracks/0/keys/0", 0},
        BadEntry{"DefaultStateMissing", R"({"defaultState": "Z", )" STATES "}", "/defaultState", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimatorControllerFile, MissingOrMalformedFilesGiveOneLineAndNoController) {
  engine::testing::World w;
  EXPECT_EQ(AnimatorController::Load("anim/none_such.controller.json"), nullptr);
  EXPECT_EQ(w.logs().Count("none_such.controller.json"), 1);

  // The process id keeps test runs going on at the same time from writing to each other's file.
  auto p =
      std::filesystem::temp_directory_path() / ("sb_bad_" + std::to_string(::getpid()) + ".controller.json");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load reads it. Each later write opens the same path again and replaces the old
  // content.
  std::ofstream(p) << "{\"states\": [";
  EXPECT_EQ(AnimatorController::Load(p.string()), nullptr);
  EXPECT_EQ(w.logs().Count(p.filename().string()), 1);
  std::ofstream(p) << R"({"states": []})";
  EXPECT_EQ(AnimatorController::Load(p.string()), nullptr);
  EXPECT_EQ(w.logs().Count("the controller has no state"), 1);
  // Loading the same path after two failures shows that a failed result is not remembered.
  std::ofstream(p) << R"({"states": [{"name": "Idle"}]})";  // put right: loads now
  auto c = AnimatorController::Load(p.string());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->assetPath, p.string());
  std::filesystem::remove(p);
}

TEST(AnimatorControllerFile, ClipLengthIsFramesOverFpsUnlessAuthored) {
  engine::testing::World w;
  auto c = Parse(R"({"clips": [{"name": "a", "fps": 8, "frames": ["1", "2", "3", "4"]},
                              {"name": "b", "fps": 8, "frames": ["1"], "length": 0.75},
                              {"name": "a", "fps": 1, "frames": ["1"]}],
                   "states": [{"name": "S", "clip": "a"}]})");
  ASSERT_NE(c, nullptr);
  // Four frames at 8 a second give 4 / 8 = 0.5 s. Clip b would come to 1 / 8 = 0.125 s, but its
  // written length of 0.75 wins.
  EXPECT_FLOAT_EQ(c->clips[0].length, 0.5f);
  EXPECT_FLOAT_EQ(c->clips[1].length, 0.75f);
  EXPECT_EQ(c->FindClip("a"), 0);  // the first of that name
  // The state names its clip, and the link is kept as an index; with two clips called a it must
  // agree with FindClip and give 0, not 2.
  EXPECT_EQ(c->states[0].clip, 0);
}

}  // namespace
