/*
 * Turns price texts into numbers and a pair of them into a discount, handing back an empty
 * optional for input it cannot use.
 */
#include "ui/ShopPrices.h"

#include <charconv>
#include <cmath>

namespace game::shop {

std::optional<double> ParseDecimal(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double v = 0.0;
  // Fixed format takes no exponent, so "1e3" stops at the "e" and fails the end check below.
  auto res = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> DiscountPercent(std::string_view oldPrice, std::string_view newPrice) {
  auto o = ParseDecimal(oldPrice);
  auto n = ParseDecimal(newPrice);
  if (!o || !n || *o <= 0.0 || *n < 0.0) return std::nullopt;
  // From 4.99 to 1.99 the ratio is 39.88, rounded to 40, so the result is 60; a dearer new price
  // gives a negative number.
  return 100 - static_cast<int>(std::lround(*n * 100.0 / *o));
}

}  // namespace game::shop
