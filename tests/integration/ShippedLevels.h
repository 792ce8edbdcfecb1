#pragma once
// The levels the game ships: level N's map is levels/level_NN.tmj, for N = 1, 2, ... as long as
// the maps exist.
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

inline std::vector<int> Levels() {
  std::vector<int> out;
  for (int n = 1; engine::AssetFiles::Exists(MapPath(n)); ++n) out.push_back(n);
  return out;
}

}  // namespace shipped
