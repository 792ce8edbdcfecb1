#pragma once
// Version numbers as the update offers compare them: dotted whole numbers ("1.4.2"), compared part
// by part with missing parts counting as 0 ("1.4" = "1.4.0" < "1.10"). Independent of the
// system's number format. A text that is not dotted whole numbers has no order: the caller offers
// no update for it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class VersionNumber {
 public:
  // The game's own version, from the build.
  static constexpr const char* kBuild = SB_GAME_VERSION;

  static std::optional<std::vector<long>> Parse(std::string_view text);
  // Whether `a` is below `b`; nothing when either does not parse.
  static std::optional<bool> Less(std::string_view a, std::string_view b);
  // A version the document gives as a number (1.5) as dotted text ("1.5"); empty for a negative or
  // non-finite number.
  static std::string FromNumber(float v);
};

}  // namespace game
