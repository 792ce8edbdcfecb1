/*
 * Checks that a timeline of input, written by hand as JSON or recorded from live events, drives
 * Input to the expected state frame by frame. Scripts or events go into the shared Input, the
 * world steps one frame, and Snapshot turns the state into a line of text to compare. Other tests
 * cover how InputScript reads its JSON: bad entries are logged with their place while good ones
 * are kept. Input is reached through a static Get and outlives a test, so the fixture resets it
 * before and after each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/testing/InputEvents.h"
#include "engine/testing/World.h"

using namespace engine;
using engine::testing::FingerEvent;
using engine::testing::KeyEvent;
using engine::testing::MouseButtonEvent;
using engine::testing::MouseMoveEvent;
using engine::testing::PadButtonEvent;

namespace {

std::filesystem::path TempPath(const std::string& name) {
  // The process id keeps test processes that run at the same time from writing to each other's
  // files.
  return std::filesystem::temp_directory_path() / ("sb_input_" + std::to_string(::getpid()) + "_" + name);
}

// Everything a frame's code can read of the input, as one line.
std::string Snapshot() {
  // Keys come in enum order, not in the order they were pressed, with h for held, p for pressed
  // and r for released. Space going down gives "Spacehp ", and a frame without keys or pointers
  // gives an empty line. The trailing blank after each item is part of the expected texts.
  const Input& in = Input::Get();
  std::ostringstream s;
  for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
    Key k = static_cast<Key>(i);
    if (in.IsHeld(k) || in.WasPressed(k) || in.WasReleased(k))
      s << KeyName(k) << (in.IsHeld(k) ? "h" : "") << (in.WasPressed(k) ? "p" : "")
        << (in.WasReleased(k) ? "r" : "") << " ";
  }
  for (const Pointer& p : in.pointers())
    s << "#" << p.id << "(" << p.position.x << "," << p.position.y << ")" << (p.held ? "h" : "")
      << (p.pressed ? "p" : "") << (p.released ? "r" : "") << " ";
  return s.str();
}

class InputScriptTest : public ::testing::Test {
 protected:
  InputScriptTest() { in.Reset(); }
  ~InputScriptTest() override { in.Reset(); }
  // Steps before it reads, so element 0 is the first frame after the call, which is frame 0 of a
  // script started just before.
  std::vector<std::string> Run(int frames) {
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
      world.Step();
      out.push_back(Snapshot());
    }
    return out;
  }
  engine::testing::World world;
  Input& in = Input::Get();
};

TEST_F(InputScriptTest, ReplaysKeyEdgesFrameByFrame) {
  in.PlayScript(InputScript::FromJson(Json::parse(R"({"frames": [
      {"frame": 1, "down": ["Space"]},
      {"frame": 3, "up": ["Space"], "down": ["LeftArrow"]},
      {"frame": 4, "down": ["Z"], "up": ["Z"]},
      {"frame": 5, "down": ["LeftArrow"], "up": ["LeftArrow"]}]})"),
                                      "t.json"));
  // Whether a key was held before decides how an entry with both "down" and "up" is read. Z was up
  // in frame 4, so it goes down and up again: pressed and released, not held. LeftArrow was held
  // in frame 5, so it goes up and down again: both edges, and still held.
  std::vector<std::string> expected = {"",                     // 0
                                       "Spacehp ",             // 1
                                       "Spaceh ",              // 2
                                       "Spacer LeftArrowhp ",  // 3
                                       "Zpr LeftArrowh ",      // 4: Z tapped
                                       "LeftArrowhpr ",        // 5: pressed again
                                       "LeftArrowh "};         // 6: still held after the end
  EXPECT_EQ(Run(7), expected);
  // The script counts as finished although LeftArrow is still down. StopScript lets go of it, and
  // the release shows as a normal edge in the next frame.
  EXPECT_TRUE(in.scriptFinished());
  in.StopScript();
  world.Step();
  EXPECT_TRUE(in.WasReleased(Key::LeftArrow));
}

TEST_F(InputScriptTest, FrameZeroIsTheFrameAfterTheStart) {
  // Starts the script from inside a running frame, the third. That frame's input is already
  // settled, so script frame 0 falls on the fourth step and K is not yet held after Step(3).
  struct Starter : Component {
    int frame = 0;
    void OnFrame() override {
      if (++frame == 3)
        Input::Get().PlayScript(
            InputScript::FromJson(Json::parse(R"({"frames": [{"frame": 0, "down": ["K"]}]})"), "t"));
    }
  };
  world.Create("s").Add<Starter>();
  world.Step(3);
  EXPECT_FALSE(in.IsHeld(Key::K));
  world.Step();
  EXPECT_TRUE(in.WasPressed(Key::K));
}

TEST_F(InputScriptTest, ReplaysPointers) {
  // Pointer 0 has no "down", so it only hovers and stays. Pointer 1 is released in frame 2 without
  // coordinates, keeps its last place (120,60) for that frame and is gone in frame 3. The lines
  // list pointers by id although the entry gives id 1 first.
  in.PlayScript(InputScript::FromJson(Json::parse(R"({"frames": [
      {"frame": 0, "pointers": [{"id": 1, "x": 100, "y": 50, "down": true}, {"id": 0, "x": 5, "y": 5}]},
      {"frame": 1, "pointer": {"id": 1, "x": 120, "y": 60}},
      {"frame": 2, "pointer": {"id": 1, "up": true}}]})"),
                                      "t.json"));
  std::vector<std::string> expected = {"#0(5,5) #1(100,50)hp ", "#0(5,5) #1(120,60)h ",
                                       "#0(5,5) #1(120,60)r ", "#0(5,5) "};
  EXPECT_EQ(Run(4), expected);
}

TEST_F(InputScriptTest, BadEntriesAreReportedWithTheirPlaceAndTheRestPlays) {
  // Five entries have a fault and lose only the faulty part: "Jump" is unknown, but B in the same
  // list still goes down in frame 1. The "up" of frame 4 is text and not a list, so it has no
  // effect and B is released in frame 5 instead.
  auto s = InputScript::FromJson(Json::parse(R"({"frames": [
      {"frame": -1, "down": ["A"]},
      {"frame": 1, "down": ["Jump", "B"]},
      {"frame": 2, "pointer": {"x": 1, "y": 2, "down": true}},
      {"frame": 3, "pointer": {"id": 2, "down": true}},
      {"frame": 4, "up": "B"},
      {"frame": 5, "up": ["B"]}]})"),
                                 "demo.json");
  EXPECT_EQ(world.logs().Count("demo.json: /frames/0/frame"), 1);
  EXPECT_EQ(world.logs().Count("demo.json: /frames/1/down/0: unknown key \"Jump\""), 1);
  EXPECT_EQ(world.logs().Count("demo.json: /frames/2/pointer"), 1);
  EXPECT_EQ(world.logs().Count("demo.json: /frames/3/pointer"), 1);
  EXPECT_EQ(world.logs().Count("demo.json: /frames/4/up"), 1);
  in.PlayScript(std::move(s));
  auto frames = Run(6);
  EXPECT_EQ(frames[1], "Bhp ");
  EXPECT_EQ(frames[5], "Br ");
}

// The order of entries in the file does not matter: entries of one frame merge in file order.
TEST_F(InputScriptTest, EntriesInAnyOrderLoadAsInFrameOrder) {
  const char* inOrder = R"({"frames": [
      {"frame": 1, "down": ["A"]},
      {"frame": 3, "down": ["B", "A"], "up": ["A"]},
      {"frame": 7, "pointer": {"id": 1, "x": 5, "y": 6, "down": true}},
      {"frame": 8, "pointer": {"id": 1, "up": true}},
      {"frame": 9, "up": ["B"]}]})";
  // In the second order, frame 3 is spread over three entries and names B twice, which must still
  // merge to down B, A and up A. In the third, entries that carry no input must leave no frame
  // behind.
  const struct {
    const char* name;
    const char* text;
  } orders[] = {
      {"reversed", R"({"frames": [
          {"frame": 9, "up": ["B"]},
          {"frame": 8, "pointer": {"id": 1, "up": true}},
          {"frame": 7, "pointer": {"id": 1, "x": 5, "y": 6, "down": true}},
          {"frame": 3, "down": ["B", "A"], "up": ["A"]},
          {"frame": 1, "down": ["A"]}]})"},
      {"shuffled, one frame split", R"({"frames": [
          {"frame": 8, "pointer": {"id": 1, "up": true}},
          {"frame": 3, "down": ["B"]},
          {"frame": 1, "down": ["A"]},
          {"frame": 9, "up": ["B"]},
          {"frame": 3, "down": ["A", "B"]},
          {"frame": 7, "pointer": {"id": 1, "x": 5, "y": 6, "down": true}},
          {"frame": 3, "up": ["A"]}]})"},
      {"empty entries between", R"({"frames": [
          {"frame": 9, "up": ["B"]}, {"frame": 2}, {"frame": 1, "down": ["A"]},
          {"frame": 3, "down": ["B", "A"], "up": ["A"]}, {"frame": 4, "down": []},
          {"frame": 8, "pointer": {"id": 1, "up": true}},
          {"frame": 7, "pointer": {"id": 1, "x": 5, "y": 6, "down": true}}]})"},
  };
  // Comparing the written form covers keys, pointers and their order within a frame in one step.
  const Json want = InputScript::FromJson(Json::parse(inOrder), "a.json").ToJson();
  for (const auto& o : orders) {
    SCOPED_TRACE(o.name);
    InputScript s = InputScript::FromJson(Json::parse(o.text), "b.json");
    EXPECT_EQ(s.ToJson(), want);
    ASSERT_EQ(s.frames.size(), 5u);
    // Strictly rising numbers also prove that no frame number occurs twice after merging.
    for (size_t i = 1; i < s.frames.size(); ++i) EXPECT_LT(s.frames[i - 1].frame, s.frames[i].frame);
  }
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 0);
}

TEST_F(InputScriptTest, ManyBadEntriesNameTheFirstFewAndCountTheRest) {
  Json frames = Json::array();
  // The frame numbers fall from 500 to 1, and one of the bad entries shares frame 3 with the good
  // entry added below. That good entry has to survive as the only frame.
  for (int i = 0; i < 500; ++i) frames.push_back({{"frame", 500 - i}, {"down", {"NoSuchKey"}}});
  frames.push_back({{"frame", 3}, {"down", {"A"}}});
  InputScript s = InputScript::FromJson(Json{{"frames", frames}}, "noisy.json");
  // Twenty problems are named one by one and one line sums up the others: 20 + 1 = 21 lines, 500 -
  // 20 = 480 left over.
  EXPECT_EQ(world.logs().Count("noisy.json"), 21);
  EXPECT_EQ(world.logs().Count("noisy.json: 480 more problem(s)"), 1);
  ASSERT_EQ(s.frames.size(), 1u);
  EXPECT_EQ(s.frames[0].frame, 3);
}

TEST_F(InputScriptTest, AMissingOrMalformedFileIsOneLineAndPlaysNothing) {
  EXPECT_FALSE(in.PlayScript("/nonexistent/dir/demo.json"));
  EXPECT_EQ(world.logs().Count("/nonexistent/dir/demo.json"), 1);
  auto p = TempPath("broken.json");
  std::ofstream(p) << "{\"frames\": [";
  EXPECT_FALSE(in.PlayScript(p.string()));
  EXPECT_EQ(world.logs().Count(p.string()), 1);
  EXPECT_FALSE(in.scriptPlaying());
  std::filesystem::remove(p);
}

TEST_F(InputScriptTest, ARecordedSessionReplaysTheSameFrames) {
  // A session: keys with a tap and a quick re-press, a controller, the mouse and two fingers.
  std::vector<std::function<void()>> session(24);
  // Chains a new event behind those already set for the frame, so a down and an up sent to one
  // frame arrive in that order. The earlier function is captured by value because its slot is
  // overwritten by the new one.
  auto send = [&](int frame, SDL_Event e) {
    auto prev = session[static_cast<size_t>(frame)];
    session[static_cast<size_t>(frame)] = [prev, e] {
      if (prev) prev();
      Input::Get().HandleEvent(e);
    };
  };
  send(1, KeyEvent(Key::RightArrow, true));
  send(3, KeyEvent(Key::Space, true));
  send(3, KeyEvent(Key::Space, false));
  send(5, KeyEvent(Key::RightArrow, false));
  send(5, KeyEvent(Key::RightArrow, true));
  send(6, PadButtonEvent(1, SDL_CONTROLLER_BUTTON_A, true));
  send(8, PadButtonEvent(1, SDL_CONTROLLER_BUTTON_A, false));
  send(9, MouseMoveEvent(300, 200));
  send(10, MouseButtonEvent(310, 205, true));
  send(11, MouseMoveEvent(320, 210));
  send(12, MouseButtonEvent(320, 210, false));
  send(13, FingerEvent(SDL_FINGERDOWN, 40, 0.25f, 0.5f));
  send(14, FingerEvent(SDL_FINGERDOWN, 41, 0.75f, 0.5f));
  send(15, FingerEvent(SDL_FINGERMOTION, 40, 0.3f, 0.5f));
  send(16, FingerEvent(SDL_FINGERUP, 40, 0.3f, 0.5f));
  send(17, FingerEvent(SDL_FINGERDOWN, 42, 0.1f, 0.1f));
  send(17, FingerEvent(SDL_FINGERUP, 42, 0.1f, 0.1f));
  send(19, FingerEvent(SDL_FINGERUP, 41, 0.75f, 0.5f));
  send(20, KeyEvent(Key::RightArrow, false));

  world.Step(2);  // the recording starts later than the world
  auto file = TempPath("session.json");
  in.StartRecording(file.string());
  std::vector<std::string> live;
  // Events go in before the step, so the frame being stepped sees them. Slots without an event
  // still step and are compared, which covers held keys and the quiet frames at the end.
  for (auto& f : session) {
    if (f) f();
    world.Step();
    live.push_back(Snapshot());
  }
  ASSERT_TRUE(in.StopRecording());

  // Clears what the session left behind, then moves the world on, so the replay starts at a
  // different world frame than the recording did. It can only match if recorded frames count from
  // the start of the recording.
  in.Reset();
  world.Step(5);
  ASSERT_TRUE(in.PlayScript(file.string()));
  std::vector<std::string> replay = Run(static_cast<int>(session.size()));
  EXPECT_EQ(replay, live);
  // Guards against two equal but empty runs: Space is tapped in frame 3 only, so the two lines
  // must differ.
  EXPECT_NE(live[3], live[4]);  // the session did something
  std::filesystem::remove(file);
}

TEST_F(InputScriptTest, SeedAndLevelRoundTripThroughTheFileAndTheRecorder) {
  struct Case {
    std::optional<uint64_t> seed;
    std::optional<int> level;
  };
  // An absent value must stay distinct from seed 0. The largest seed and 2^53 + 1 have no exact
  // double, so a seed that passed through a floating-point number would come back changed.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt}, {0u, std::nullopt}, {std::nullopt, 1}, {0x5C0117B0u, 12},
      {UINT64_MAX, INT32_MAX},  // above 2^53: kept exact
      {(1ull << 53) + 1, 3}};
  auto file = TempPath("seeded.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "seed " << (c.seed ? std::to_string(*c.seed) : "none") << ", level "
                                      << (c.level ? std::to_string(*c.level) : "none"));
    in.StartRecording(file.string(), c.seed, c.level);
    in.HandleEvent(KeyEvent(Key::D, true));
    // The second step has no new input and must not add an entry, hence the single frame expected
    // below.
    world.Step(2);
    ASSERT_TRUE(in.StopRecording());
    auto loaded = InputScript::Load(file.string());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->seed, c.seed);
    EXPECT_EQ(loaded->level, c.level);
    ASSERT_EQ(loaded->frames.size(), 1u);  // the frames are as before
    EXPECT_EQ(loaded->frames[0].down, std::vector<Key>{Key::D});
    // Absent fields stay out of the file, so older timelines and new ones read alike.
    Json j = loaded->ToJson();
    EXPECT_EQ(j.contains("seed"), c.seed.has_value());
    EXPECT_EQ(j.contains("level"), c.level.has_value());
    // Goes through text once more, so the numbers are tested as written and parsed and not just as
    // held in memory.
    InputScript again = InputScript::FromJson(Json::parse(j.dump()), "again");
    EXPECT_EQ(again.seed, c.seed);
    EXPECT_EQ(again.level, c.level);
    in.Reset();
  }
  EXPECT_EQ(world.logs().Count("again"), 0);
  std::filesystem::remove(file);
}

TEST_F(InputScriptTest, BadSeedsAndLevelsAreReportedAndLeftOut) {
  struct Case {
    const char* json;
    const char* place;
  };
  // A seed must be a whole number from 0 up, a level one from 1 up that fits an int. 4294967296 is
  // 2^32 and would turn into 0 if it were cut to 32 bits.
  const std::vector<Case> cases = {{R"("seed": -1)", "/seed"},    {R"("seed": 1.5)", "/seed"},
                                   {R"("seed": "12")", "/seed"},  {R"("seed": null)", "/seed"},
                                   {R"("seed": [7])", "/seed"},   {R"("level": 0)", "/level"},
                                   {R"("level": -3)", "/level"},  {R"("level": 2.5)", "/level"},
                                   {R"("level": "2")", "/level"}, {R"("level": 4294967296)", "/level"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    world.logs().Clear();
    auto s = InputScript::FromJson(
        Json::parse(std::string("{") + c.json + R"(, "frames": [{"frame": 2, "down": ["A"]}]})"), "rec.json");
    EXPECT_EQ(world.logs().Count(std::string("rec.json: ") + c.place), 1);
    // With the count above, this means the bad value is the only thing reported.
    EXPECT_EQ(world.logs().Count("rec.json"), 1);
    EXPECT_FALSE(s.seed.has_value());
    EXPECT_FALSE(s.level.has_value());
    ASSERT_EQ(s.frames.size(), 1u);  // the rest of the timeline still plays
    EXPECT_EQ(s.frames[0].frame, 2);
  }
}

TEST_F(InputScriptTest, ALongRecordingIsOnDiskBeforeItStops) {
  auto file = TempPath("long.json");
  in.StartRecording(file.string());
  in.HandleEvent(KeyEvent(Key::D, true));
  world.Step(601);
  // Read while the recording is still running, so the key press can only come from a save made
  // during the steps.
  auto onDisk = InputScript::Load(file.string());  // the session has not ended
  ASSERT_TRUE(onDisk.has_value());
  ASSERT_FALSE(onDisk->frames.empty());
  EXPECT_EQ(onDisk->frames[0].down, std::vector<Key>{Key::D});
  ASSERT_TRUE(in.StopRecording());
  std::filesystem::remove(file);
}

TEST_F(InputScriptTest, RecordingToAnUnwritablePlaceSaysSo) {
  in.StartRecording("/nonexistent/dir/rec.json");
  in.HandleEvent(KeyEvent(Key::A, true));
  world.Step();
  // The failure comes back here, as the test gets no result from StartRecording.
  EXPECT_FALSE(in.StopRecording());
  EXPECT_EQ(world.logs().Count("/nonexistent/dir/rec.json"), 2);  // started, then could not write
}

}  // namespace
