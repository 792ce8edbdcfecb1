/*
 * Parses dotted version texts into numbers, orders two of them and writes a float as such a text.
 */
#include "core/VersionNumber.h"

#include <charconv>
#include <cmath>

namespace game {

std::optional<std::vector<long>> VersionNumber::Parse(std::string_view text) {
  std::vector<long> parts;
  if (text.empty()) return std::nullopt;
  size_t start = 0;
  while (true) {
    size_t dot = text.find('.', start);
    std::string_view part =
        text.substr(start, dot == std::string_view::npos ? text.size() - start : dot - start);
    // Nine digits give at most 999999999, which fits a 32-bit long. An empty part rejects "1..2"
    // and "1.".
    if (part.empty() || part.size() > 9) return std::nullopt;
    long value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part must be used up, or "4b" would pass as 4; from_chars also accepts a minus
    // sign.
    if (ec != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
    parts.push_back(value);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts;
}

std::optional<bool> VersionNumber::Less(std::string_view a, std::string_view b) {
  auto pa = Parse(a);
  auto pb = Parse(b);
  if (!pa || !pb) return std::nullopt;
  size_t n = std::max(pa->size(), pb->size());
  for (size_t i = 0; i < n; ++i) {
    // For "1.4" and "1.4.1" the third pair is 0 and 1, so the first is less.
    long x = i < pa->size() ? (*pa)[i] : 0;
    long y = i < pb->size() ? (*pb)[i] : 0;
    if (x != y) return x < y;
  }
  return false;
}

std::string VersionNumber::FromNumber(float v) {
  if (!std::isfinite(v) || v < 0) return {};
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (res.ec != std::errc()) return {};
  return std::string(buf, res.ptr);
}

}  // namespace game
