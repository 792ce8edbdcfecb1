#pragma once
// Prices and amounts the shop reads from the tuning document, read the same way in every
// locale: texts such as "1.99" or "50" are parsed with '.' as the decimal mark whatever the
// machine's settings say.
#include <optional>
#include <string_view>

namespace game::shop {

// The text as a decimal number; nothing when it is not one (empty, letters, trailing junk).
std::optional<double> ParseDecimal(std::string_view text);
// The discount in whole percent from an old to a new price, 100 - round(new * 100 / old);
// nothing when a price does not parse or the old one is not above 0.
std::optional<int> DiscountPercent(std::string_view oldPrice, std::string_view newPrice);

}  // namespace game::shop
