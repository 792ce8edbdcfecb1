/*
 * Checks that each Key converts to a name and an SDL scancode and back without loss, that chosen
 * names and scancodes stay fixed, and that unknown input gives None or a failed lookup. The round
 * trip covers the whole enum, and the table pins the exact spellings which data relies on.
 */
#include "engine/input/Key.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Fields.h"

using engine::Key;

namespace {

TEST(Key, NamesAndScancodesRoundTrip) {
  std::set<std::string> names;
  std::set<int> scancodes;
  // Starts at 1 to leave out None, which has no scancode, and stops before Count, so a key added
  // in between is covered without touching this test.
  for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
    Key k = static_cast<Key>(i);
    std::string name = engine::KeyName(k);
    EXPECT_TRUE(names.insert(name).second) << "name used twice: " << name;
    // Starts as None so that a lookup which returns true without writing its result is caught.
    Key back = Key::None;
    ASSERT_TRUE(engine::KeyFromName(name, back)) << name;
    EXPECT_EQ(back, k);
    SDL_Scancode sc = engine::ToScancode(k);
    EXPECT_NE(sc, SDL_SCANCODE_UNKNOWN) << name;
    EXPECT_TRUE(scancodes.insert(sc).second) << "scancode used twice: " << name;
    EXPECT_EQ(engine::FromScancode(sc), k) << name;
  }
}

TEST(Key, DataNames) {
  struct Case {
    const char* name;
    Key key;
    SDL_Scancode sc;
  } cases[] = {
      {"A", Key::A, SDL_SCANCODE_A},
      {"Space", Key::Space, SDL_SCANCODE_SPACE},
      {"LeftArrow", Key::LeftArrow, SDL_SCANCODE_LEFT},
      {"Escape", Key::Escape, SDL_SCANCODE_ESCAPE},
      {"F3", Key::F3, SDL_SCANCODE_F3},
      {"Digit0", Key::Digit0, SDL_SCANCODE_0},
      {"LeftShift", Key::LeftShift, SDL_SCANCODE_LSHIFT},
      {"RightControl", Key::RightControl, SDL_SCANCODE_RCTRL},
      {"Return", Key::Return, SDL_SCANCODE_RETURN},
      {"KeypadEnter", Key::KeypadEnter, SDL_SCANCODE_KP_ENTER},
  };
  // Called before the first Parse, which goes through the engine's general enum names instead of
  // KeyFromName.
  engine::RegisterKeyNames();
  for (const Case& c : cases) {
    Key k = Key::None;
    EXPECT_TRUE(engine::EnumNames<Key>::Parse(c.name, k)) << c.name;
    EXPECT_EQ(k, c.key) << c.name;
    EXPECT_EQ(engine::ToScancode(c.key), c.sc) << c.name;
  }
}

TEST(Key, UnknownInputsGiveNone) {
  // Starts as a real key to show that a failed lookup leaves the caller's value alone.
  Key k = Key::A;
  EXPECT_FALSE(engine::KeyFromName("space", k));  // names are case-sensitive, as data spells them
  EXPECT_FALSE(engine::KeyFromName("", k));
  EXPECT_EQ(k, Key::A);
  EXPECT_STREQ(engine::KeyName(Key::None), "None");
  EXPECT_STREQ(engine::KeyName(static_cast<Key>(5000)), "None");
  EXPECT_STREQ(engine::KeyName(static_cast<Key>(-3)), "None");
  EXPECT_EQ(engine::ToScancode(Key::None), SDL_SCANCODE_UNKNOWN);
  EXPECT_EQ(engine::ToScancode(static_cast<Key>(5000)), SDL_SCANCODE_UNKNOWN);
  EXPECT_EQ(engine::FromScancode(SDL_SCANCODE_UNKNOWN), Key::None);
  // A real SDL scancode that no Key stands for, unlike the next two, which lie just below and
  // above SDL's range.
  EXPECT_EQ(engine::FromScancode(SDL_SCANCODE_AUDIOMUTE), Key::None);
  EXPECT_EQ(engine::FromScancode(static_cast<SDL_Scancode>(-1)), Key::None);
  EXPECT_EQ(engine::FromScancode(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES + 4)), Key::None);
}

}  // namespace
