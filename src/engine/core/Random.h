#pragma once
// The one seedable random generator of the game (`--seed`; tests seed it).
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  // The seed the generator starts from when nothing seeds it.
  static constexpr uint64_t kDefaultSeed = 0x5C0117B0u;

  static void Seed(uint64_t seed);
  // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [min, max].
  static float Range(float min, float max);
  static float Value();  // [0, 1]
  static vec2 InsideUnitCircle();
  static bool Chance(float probability);
  static std::mt19937_64& Generator();
};

}  // namespace engine
