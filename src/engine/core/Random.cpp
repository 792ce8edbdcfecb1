/*
 * Draws every value from one shared generator with a fixed default seed, so the same calls in the
 * same order repeat their results, and an added draw shifts all later ones.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 gen(kDefaultSeed);
  return gen;
}

void Random::Seed(uint64_t seed) {
  Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range returns its lower bound without using up a draw.
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int64_t> d(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
  return static_cast<int>(d(Generator()));
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  if (max == min) return min;
  std::uniform_real_distribution<double> d(0.0, 1.0);
  float v = min + static_cast<float>(d(Generator())) * (max - min);
  return std::clamp(v, min, max);
}

float Random::Value() {
  return Range(0.0f, 1.0f);
}

vec2 Random::InsideUnitCircle() {
  float angle = Range(0.0f, 2.0f * kPi);
  // The square root spreads points evenly by area; a plain radius would crowd them at the centre.
  float r = std::sqrt(Value());
  return {std::cos(angle) * r, std::sin(angle) * r};
}

bool Random::Chance(float probability) {
  return Value() < probability;
}

}  // namespace engine
