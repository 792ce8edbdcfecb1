#pragma once
// The one way the game opens an address outside itself (terms, privacy, contact, store page,
// promotions): the system browser through SDL_OpenURL, never a shell. Only http and https
// addresses with a host are opened; anything else is refused with one log line. Tests put a
// handler of their own in place of the browser.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AddressOpener {
 public:
  // Hands the address to the browser. False when it was refused or the system could not open it
  // (both logged).
  static bool Open(std::string_view address);
  // "http://host..." or "https://host..." (scheme in any case), no spaces or control characters.
  static bool IsAllowed(std::string_view address);
  // Replaces the browser (tests); an empty handler restores it.
  static void SetHandler(std::function<bool(const std::string&)> handler);
};

}  // namespace engine
