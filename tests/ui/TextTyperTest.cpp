// The letter typer: what the widget shows on the way to the full text, and how long it takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "engine/ui/Text.h"
#include "ui/TextTyper.h"

namespace {

// Whether `s` is whole UTF-8: every lead byte followed by the continuation bytes it announces.
bool ValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// An opened '<' in the text never waits for its '>' (half a tag on screen).
bool NoHalfTag(const std::string& s) {
  const size_t open = s.rfind('<');
  return open == std::string::npos || s.find('>', open) != std::string::npos;
}

struct Case {
  const char* name;
  std::string message;
  int letters;  // visible letters, one pause each
};

class TextTyperTest : public ::testing::TestWithParam<Case> {
 protected:
  engine::testing::World world;

  game::TextTyper& Typer(float pause) {
    auto& o = world.Create("Caption");
    o.Add<engine::Text>();
    auto& t = o.Add<game::TextTyper>();
    t.letterPause = pause;
    return t;
  }

  // Every text the widget showed, frame by frame, until the typer is done.
  std::vector<std::string> Shown(game::TextTyper& t, int maxFrames = 600) {
    std::vector<std::string> seen;
    for (int i = 0; i < maxFrames && !t.IsDone(); ++i) {
      world.Step();
      const std::string& now = t.object().Get<engine::Text>()->text;
      if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    return seen;
  }
};

TEST_P(TextTyperTest, TypesToTheWholeTextThroughWholeLettersAndTags) {
  const Case& c = GetParam();
  auto& t = Typer(0.01f);
  t.Init(c.message);
  const std::vector<std::string> seen = Shown(t);
  ASSERT_TRUE(t.IsDone());
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), c.message);
  for (const std::string& s : seen) {
    EXPECT_TRUE(ValidUtf8(s)) << c.name << ": broken text \"" << s << "\"";
    EXPECT_EQ(c.message.compare(0, s.size(), s), 0)
        << c.name << ": \"" << s << "\" is not where the message starts";
    if (c.message.find(" < ") == std::string::npos) {
      EXPECT_TRUE(NoHalfTag(s)) << c.name << ": \"" << s << "\"";
    }
  }
  EXPECT_TRUE(world.logs().Contains("Done"));
}

TEST_P(TextTyperTest, EachVisibleLetterWaitsOnePause) {
  const Case& c = GetParam();
  int letters = 0;
  for (const auto& step : game::TextTyper::Split(c.message)) letters += step.letter ? 1 : 0;
  EXPECT_EQ(letters, c.letters);

  auto& t = Typer(0.1f);
  t.Init(c.message);
  world.Step();  // the first frame starts typing
  const float total = 0.1f * static_cast<float>(c.letters);
  world.StepSeconds(total - 0.1f);
  EXPECT_FALSE(t.IsDone()) << c.name << ": done before its last pause";
  world.StepSeconds(0.15f);
  EXPECT_TRUE(t.IsDone()) << c.name;
  EXPECT_EQ(t.object().Get<engine::Text>()->text, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, TextTyperTest,
    ::testing::Values(Case{"ascii", "Hello", 5}, Case{"accent", "caf\xC3\xA9!", 5},
                      Case{"lone_accent", "\xC3\xA9", 1}, Case{"bold", "<b>x</b>", 1},
                      Case{"colour_and_size", "a<color=#FF0000>bc</color><size=30>d</size>", 4},
                      Case{"three_byte", "\xE2\x86\x92 go", 4}, Case{"plain_less_than", "1 < 2", 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextTyperSplit, BrokenBytesStillMoveOnOneAtATime) {
  // A lead byte without its continuation, then a stray continuation byte.
  const auto steps = game::TextTyper::Split(std::string("a\xC3") + "b\x80");
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[1].piece, "\xC3");
  EXPECT_EQ(steps[2].piece, "b");
}

TEST(TextTyperStart, TypesTheWidgetsOwnTextWhenGivenNone) {
  engine::testing::World world;
  auto& o = world.Create("Caption");
  o.Add<engine::Text>().text = "Hi there";
  auto& t = o.Add<game::TextTyper>();
  world.Step();
  EXPECT_EQ(o.Get<engine::Text>()->text, "H");
  ASSERT_TRUE(world.StepUntil([&] { return t.IsDone(); }, 100));
  EXPECT_EQ(o.Get<engine::Text>()->text, "Hi there");

  // A new message starts over from an empty widget.
  t.Reset("Yo");
  EXPECT_EQ(o.Get<engine::Text>()->text, "Y");
  ASSERT_TRUE(world.StepUntil([&] { return t.IsDone(); }, 100));
  EXPECT_EQ(o.Get<engine::Text>()->text, "Yo");
}

}  // namespace
