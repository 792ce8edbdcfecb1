/*
 * Keeps two process-wide tables, layer names by index and a list of tags, each filled with its
 * defaults on first use. Lookups and setters reach them through the same two accessors, so a
 * change shows at once to every caller.
 */
#include "engine/core/Layers.h"

#include <algorithm>

namespace engine {

namespace {
std::array<std::string, 32> DefaultNames() {
  std::array<std::string, 32> n;
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  return n;
}
std::vector<std::string> DefaultTags() {
  return {"Untagged", "Player", "MainCamera", "Respawn", "Finish", "EditorOnly", "GameController"};
}
}  // namespace

std::array<std::string, 32>& Layers::Names() {
  static std::array<std::string, 32> names = DefaultNames();
  return names;
}

std::vector<std::string>& Layers::TagList() {
  static std::vector<std::string> tags = DefaultTags();
  return tags;
}

int Layers::Index(const std::string& name) {
  auto& n = Names();
  // Unnamed slots are skipped, so an empty name gives -1 rather than slot 3. If two slots share a
  // name, the lower index wins.
  for (int i = 0; i < 32; ++i)
    if (!n[i].empty() && n[i] == name) return i;
  return -1;
}

const std::string& Layers::Name(int index) {
  static const std::string empty;
  if (index < 0 || index >= 32) return empty;
  return Names()[index];
}

void Layers::SetName(int index, std::string name) {
  if (index >= 0 && index < 32) Names()[index] = std::move(name);
}

void Layers::Reset() {
  Names() = DefaultNames();
  TagList() = DefaultTags();
}

bool Layers::IsTag(const std::string& tag) {
  auto& t = TagList();
  return std::find(t.begin(), t.end(), tag) != t.end();
}

void Layers::SetTags(std::vector<std::string> tags) {
  TagList() = std::move(tags);
}
// Returns the live list, so a held reference sees later SetTags and Reset calls.
const std::vector<std::string>& Layers::Tags() {
  return TagList();
}

}  // namespace engine
