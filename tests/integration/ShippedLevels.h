#pragma once
// The levels the game ships: level N's map is levels/level_NN.tmj. The worlds are built one
// level at a time, so the numbers may have gaps (1, 10, 11, 20, 21 ...).
#include <cstdio>
#include <string>
#include <vector>

#include "engine/data/AssetFiles.h"

namespace shipped {

inline std::string TwoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}
inline std::string MapPath(int n) {
  return "levels/level_" + TwoDigits(n) + ".tmj";
}
inline std::string TimelinePath(int n) {
  return "levels/replays/level_" + TwoDigits(n) + ".input.json";
}

// The timeline that collects all three scrolls of level N before it finishes.
inline std::string ScrollsTimelinePath(int n) {
  return "levels/replays/level_" + TwoDigits(n) + ".scrolls.input.json";
}

// Level numbers are looked for up to this one (the level map shows fewer).
constexpr int kHighestLevelNumber = 99;

inline std::vector<int> Levels() {
  std::vector<int> out;
  for (int n = 1; n <= kHighestLevelNumber; ++n)
    if (engine::AssetFiles::Exists(MapPath(n))) out.push_back(n);
  return out;
}

// The shipped level after level N, or 0 after the last one.
inline int NextLevel(int n) {
  for (int next : Levels())
    if (next > n) return next;
  return 0;
}

}  // namespace shipped
