/*
 * Turns layer names into positions in one shared list, which the renderer uses as its first
 * sorting key.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::vector<std::string> Defaults() {
  return {"Background", "Parallax",  "Ground",     "Default", "Item",       "Enemy",
          "Player",     "IgnoreAll", "HidingZone", "Effect",  "Foreground", "Top"};
}
std::vector<std::string>& List() {
  static std::vector<std::string> l = Defaults();
  return l;
}
std::set<std::string>& Reported() {
  static std::set<std::string> r;
  return r;
}
}  // namespace

// A list without "Default" gets it at the front, farthest back, so Order() has its fallback.
// Forgetting the reported names lets them be warned about again under the new list.
void SortingLayers::Set(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  List() = std::move(names);
  Reported().clear();
}

const std::vector<std::string>& SortingLayers::Names() {
  return List();
}

int SortingLayers::Order(const std::string& name) {
  const auto& l = List();
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] == name) return static_cast<int>(i);
  // insert() succeeds only for a new name, which limits the warning to one.
  if (Reported().insert(name).second) log::Warn("Unknown sorting layer \"{}\", drawn as \"Default\"", name);
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] == "Default") return static_cast<int>(i);
  return 0;
}

void SortingLayers::Reset() {
  List() = Defaults();
  Reported().clear();
}

}  // namespace engine
