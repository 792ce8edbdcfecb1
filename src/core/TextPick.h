#pragma once
// Picks one of the document's rotating texts (a promotion, a reminder). It has a generator of its
// own, seeded from the clock: the game's generator, which --seed and the level timelines rely on,
// is never drawn from or reseeded here.
#include <cstddef>
#include <random>

namespace game {

class TextPick {
 public:
  // An index in [0, n - 1]; 0 when n is 0.
  static size_t Index(size_t n);
  static std::mt19937& Generator();
};

}  // namespace game
