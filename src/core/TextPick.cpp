/*
 * Draws evenly spread indices from one generator shared by all calls.
 */
#include "core/TextPick.h"

#include <chrono>

namespace game {

std::mt19937& TextPick::Generator() {
  static std::mt19937 generator(
      static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return generator;
}

size_t TextPick::Index(size_t n) {
  // Returning early also keeps n - 1 from wrapping at 0.
  if (n <= 1) return 0;
  std::uniform_int_distribution<size_t> pick(0, n - 1);
  return pick(Generator());
}

}  // namespace game
