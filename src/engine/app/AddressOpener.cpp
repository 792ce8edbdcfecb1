/*
 * Checks an address against a narrow http/https form, then passes it to the handler if one is set,
 * or else to SDL_OpenURL. A refused address reaches neither.
 */
#include "engine/app/AddressOpener.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::function<bool(const std::string&)>& Handler() {
  static std::function<bool(const std::string&)> h;
  return h;
}

// Only `s` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// The refused address as it may be logged: printable, and not endless.
std::string Printable(std::string_view s) {
  std::string out;
  // The cast matters: a negative char passed to std::isprint is undefined behaviour.
  for (char c : s.substr(0, 120)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  if (s.size() > 120) out += "...";
  return out;
}

}  // namespace

bool AddressOpener::IsAllowed(std::string_view address) {
  size_t rest = 0;
  if (StartsWithNoCase(address, "https://"))
    rest = 8;
  else if (StartsWithNoCase(address, "http://"))
    rest = 7;
  else
    return false;
  if (rest >= address.size() || address[rest] == '/') return false;  // no host
  for (char c : address)
    if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') return false;
  return true;
}

bool AddressOpener::Open(std::string_view address) {
  if (!IsAllowed(address)) {
    log::Warn("Address not opened (only http and https addresses are): \"{}\"", Printable(address));
    return false;
  }
  // A string_view need not end in a null, which SDL_OpenURL's C string must.
  std::string a(address);
  if (Handler()) return Handler()(a);
  if (SDL_OpenURL(a.c_str()) != 0) {
    log::Warn("Could not open {}: {}", Printable(a), SDL_GetError());
    return false;
  }
  return true;
}

void AddressOpener::SetHandler(std::function<bool(const std::string&)> handler) {
  Handler() = std::move(handler);
}

}  // namespace engine
