/*
 * Checks the parser that splits marked-up text into runs of one style, and the UTF-8 decoder for
 * the characters. Parsed runs are flattened into one readable string, so a table row can hold
 * input and expected result side by side. Tags that cannot be understood must survive as visible
 * text.
 */
#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"

using namespace engine;

namespace {

// Writes each run as its text, then b, size and colour where set, so an unset style leaves no
// mark. Alpha is not written.
std::string Describe(const std::vector<TextRun>& runs) {
  std::string out;
  for (auto& r : runs) {
    out += "[" + r.text;
    if (r.bold) out += "|b";
    if (r.size) out += "|" + std::to_string(r.size);
    if (r.color) {
      char buf[16];
      // Adding 0.5 before the cut to int rounds to the nearest byte, so a channel stored slightly
      // below its value still prints right.
      std::snprintf(buf, sizeof buf, "|%02x%02x%02x", int(r.color->r * 255 + 0.5f),
                    int(r.color->g * 255 + 0.5f), int(r.color->b * 255 + 0.5f));
      out += buf;
    }
    out += "]";
  }
  return out;
}

TEST(RichText, ParsesTheSubsetAndLeavesTheRestAsWritten) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"plain", "[plain]"},
      {"3 <color=#ff0000>Lives</color>", "[3 ][Lives|ff0000]"},
      {"<b>bold</b> then", "[bold|b][ then]"},
      {"<size=40>big</size>", "[big|40]"},
      {"<color=red><b>x</b>y</color>", "[x|b|ff0000][y|ff0000]"},
      {"<b><color=#00ff0080>a</color>b</b>", "[a|b|00ff00][b|b]"},
      {"<color=#zzz>x</color>", "[<color=#zzz>x</color>]"},  // bad colour: shown as written
      {"a < b > c", "[a < b > c]"},
      {"</b>x", "[</b>x]"},     // nothing to close
      {"<b>open", "[open|b]"},  // never closed
      {"<size=abc>x", "[<size=abc>x]"},
      {"<i>x</i>", "[<i>x</i>]"},  // not in the subset
      {"<b>a<size=10>b</b>c</size>", "[a|b][b|b|10][c|10]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(RichText::Parse(c.in)), c.out) << c.in;
}

TEST(RichText, PlainModeKeepsTags) {
  // The false switches markup off, so the tags stay in a single unstyled run.
  EXPECT_EQ(Describe(RichText::Parse("<b>x</b>", false)), "[<b>x</b>]");
  EXPECT_EQ(RichText::Strip("<color=#ffffff>5</color>/<b>6</b>"), "5/6");
}

TEST(RichText, ColourWithAlpha) {
  auto runs = RichText::Parse("<color=#11223380>x</color>");
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_TRUE(runs[0].color);
  // The last two digits are alpha: 0x80 is 128 of 255.
  EXPECT_NEAR(runs[0].color->a, 128 / 255.0f, 1e-4);
}

TEST(Utf8, DecodesAndReplacesBadBytes) {
  EXPECT_EQ(DecodeUtf8("a\xc3\xa9"), (std::vector<uint32_t>{'a', 0xE9}));
  EXPECT_EQ(DecodeUtf8("\xe2\x82\xac"), (std::vector<uint32_t>{0x20AC}));
  // The literal is split because a hex escape takes every hex digit that follows, and the letter a
  // is one.
  EXPECT_EQ(DecodeUtf8("\xff"
                       "a"),
            (std::vector<uint32_t>{0xFFFD, 'a'}));
  // A three-byte character cut short gives one replacement for each byte left.
  EXPECT_EQ(DecodeUtf8("\xe2\x82"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));
}

}  // namespace
