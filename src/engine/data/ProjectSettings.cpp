/*
 * Holds the project settings, starting from built-in defaults and overwriting them key by key from
 * JSON. Get builds the single instance, loads the file and applies it; Load finds and parses a
 * file, and LoadJson checks each key, keeping what is valid and logging the rest. Layers are read
 * ahead of the other keys because collision pairs are looked up by layer name. Loading changes
 * only this object: layer names and tags reach Layers when Apply runs, so a later Load needs its
 * own Apply.
 */
#include "engine/data/ProjectSettings.h"

#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/data/AssetFiles.h"

namespace engine {

// Only a JSON true counts; a missing flag, 1 or "true" in quotes gives false.
bool SceneEntry::practice() const {
  auto it = properties.find("practice");
  return it != properties.end() && it->is_boolean() && it->get<bool>();
}

ProjectSettings& ProjectSettings::Get() {
  // Load's result can be ignored: the constructor has set the defaults, and Apply publishes
  // whatever is in place. The instance is never deleted, so references to it stay valid.
  static ProjectSettings* s = [] {
    auto* p = new ProjectSettings();
    p->Load();
    p->Apply();
    return p;
  }();
  return *s;
}

ProjectSettings::ProjectSettings() {
  Reset();
}

void ProjectSettings::Reset() {
  layers = {};
  layers[0] = "Default";
  layers[1] = "TransparentFX";
  layers[2] = "Ignore Raycast";
  layers[4] = "Water";
  layers[5] = "UI";
  tags = {"Untagged", "Player", "MainCamera", "Respawn", "Finish", "EditorOnly", "GameController"};
  sortingLayers = {"Default"};
  gravity = {0.0f, -9.81f};
  referenceResolution = {1280.0f, 720.0f};
  scenes.clear();
  // All bits set: each layer collides with all 32, itself and unnamed ones included.
  collide_.fill(0xFFFFFFFFu);
}

bool ProjectSettings::LayersCollide(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (collide_[a] >> b) & 1u;
}

// Both rows are written to keep the matrix symmetric, so CollisionMask can hand out a single row.
// Ignoring 8 and 9 in a full matrix clears bit 9 of row 8, leaving 0xFFFFFDFF, and bit 8 of row 9.
void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  if (collide) {
    collide_[a] |= 1u << b;
    collide_[b] |= 1u << a;
  } else {
    collide_[a] &= ~(1u << b);
    collide_[b] &= ~(1u << a);
  }
}

uint32_t ProjectSettings::CollisionMask(int layer) const {
  return layer >= 0 && layer < 32 ? collide_[layer] : 0u;
}

int ProjectSettings::LayerIndex(std::string_view name) const {
  // Unnamed slots are skipped, so an empty name gives -1 and not the first free layer.
  for (int i = 0; i < 32; ++i)
    if (!layers[i].empty() && layers[i] == name) return i;
  return -1;
}

int ProjectSettings::SortingLayerIndex(std::string_view name) const {
  for (size_t i = 0; i < sortingLayers.size(); ++i)
    if (sortingLayers[i] == name) return static_cast<int>(i);
  return -1;
}

const SceneEntry* ProjectSettings::SceneByName(std::string_view name) const {
  for (auto& s : scenes)
    if (s.name == name) return &s;
  return nullptr;
}

const SceneEntry* ProjectSettings::SceneByIndex(int index) const {
  return index >= 0 && index < static_cast<int>(scenes.size()) ? &scenes[index] : nullptr;
}

void ProjectSettings::Apply() const {
  for (int i = 0; i < 32; ++i) Layers::SetName(i, layers[i]);
  Layers::SetTags(tags);
}

bool ProjectSettings::Load(const std::string& file) {
  std::string path = AssetFiles::Resolve(file);
  auto j = AssetFiles::LoadJson(path);
  if (!j) return false;
  return LoadJson(*j, path);
}

namespace {
bool ReadNames(const Json& j, std::vector<std::string>& out, FieldContext& ctx) {
  if (!j.is_array()) {
    ctx.Warn("expected a list of names");
    return false;
  }
  // Collected aside, so `out` changes only when the value is a list; entries that are not strings
  // are logged and skipped.
  std::vector<std::string> names;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_string()) {
      ctx.path.push_back(std::to_string(i));
      ctx.Warn("expected a name");
      ctx.path.pop_back();
      continue;
    }
    names.push_back(j[i].get<std::string>());
  }
  out = std::move(names);
  return true;
}
}  // namespace

// Keys that are absent keep their present values, since nothing is reset first. The result is true
// for any object, even one whose every value was refused.
bool ProjectSettings::LoadJson(const Json& j, const std::string& label) {
  FieldContext ctx;
  ctx.file = label;
  if (!j.is_object()) {
    ctx.Warn("the settings are an object");
    return false;
  }
  // Layers first: the collision matrix names them.
  if (auto l = j.find("layers"); l != j.end()) {
    ctx.path = {"layers"};
    std::vector<std::string> names;
    if (ReadNames(*l, names, ctx)) {
      if (names.size() > 32) ctx.Warn("there are 32 layers; the rest are left out");
      // The list replaces the old names entirely; slots past its end become unnamed.
      layers = {};
      for (size_t i = 0; i < names.size() && i < 32; ++i) layers[i] = names[i];
      // The lowest slot keeps a repeated name: with A, B, A slot 2 is compared with slot 0 and
      // cleared. The slot itself remains, without a name.
      for (int i = 0; i < 32; ++i)
        for (int k = 0; k < i; ++k)
          if (!layers[i].empty() && layers[i] == layers[k]) {
            ctx.path = {"layers", std::to_string(i)};
            ctx.Warn("layer name \"" + layers[i] + "\" is used twice");
            layers[i].clear();
            break;
          }
    }
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    ctx.path = {key};
    if (key == "layers") continue;
    if (key == "tags") {
      std::vector<std::string> t;
      if (ReadNames(v, t, ctx)) {
        if (std::find(t.begin(), t.end(), "Untagged") == t.end()) t.insert(t.begin(), "Untagged");
        tags = std::move(t);
      }
    } else if (key == "sortingLayers") {
      std::vector<std::string> s;
      if (ReadNames(v, s, ctx)) {
        // "Default" must exist, but unlike "Untagged", which goes to the front, it is added last
        // and so sorts after the listed layers.
        if (std::find(s.begin(), s.end(), "Default") == s.end()) s.push_back("Default");
        sortingLayers = std::move(s);
      }
    } else if (key == "gravity") {
      if (!FieldTraits<vec2>::Read(gravity, v, ctx)) ctx.Warn("\"gravity\" takes [x, y]");
    } else if (key == "referenceResolution") {
      // Read into a copy, because [0, 720] is a readable pair but must not replace the old size.
      vec2 r = referenceResolution;
      if (!FieldTraits<vec2>::Read(r, v, ctx) || r.x <= 0 || r.y <= 0)
        ctx.Warn("\"referenceResolution\" takes [width, height]");
      else
        referenceResolution = r;
    } else if (key == "layerCollisions") {
      // Starts over from all pairs colliding, so pairs ignored by an earlier load do not linger.
      collide_.fill(0xFFFFFFFFu);
      if (!v.is_object()) {
        ctx.Warn("\"layerCollisions\" takes an object with \"ignore\"");
        continue;
      }
      for (auto c = v.begin(); c != v.end(); ++c) {
        ctx.path = {key, c.key()};
        if (c.key() != "ignore") {
          ctx.Warn("unknown key \"" + c.key() + "\"");
          continue;
        }
        if (!c->is_array()) {
          ctx.Warn("\"ignore\" takes a list of layer pairs");
          continue;
        }
        for (size_t i = 0; i < c->size(); ++i) {
          ctx.path = {key, "ignore", std::to_string(i)};
          const Json& pair = (*c)[i];
          if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            ctx.Warn("a pair is two layer names");
            continue;
          }
          int a = LayerIndex(pair[0].get<std::string>()), b = LayerIndex(pair[1].get<std::string>());
          if (a < 0 || b < 0) {
            ctx.Warn("unknown layer \"" + pair[a < 0 ? 0 : 1].get<std::string>() + "\"");
            continue;
          }
          SetLayersCollide(a, b, false);
        }
      }
    } else if (key == "scenes") {
      if (!v.is_array()) {
        ctx.Warn("\"scenes\" takes a list");
        continue;
      }
      scenes.clear();
      for (size_t i = 0; i < v.size(); ++i) {
        ctx.path = {key, std::to_string(i)};
        const Json& e = v[i];
        // An entry is pushed for each element, bad ones too, so scenes[i] has build index i, as
        // SceneByIndex expects.
        SceneEntry s;
        s.buildIndex = static_cast<int>(i);
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
            !e["file"].is_string()) {
          ctx.Warn("a scene has a \"name\" and a \"file\"");
          s.name = "<missing " + std::to_string(i) + ">";  // keeps the later build indices
        } else {
          s.name = e["name"].get<std::string>();
          s.file = e["file"].get<std::string>();
          if (!AssetFiles::InGameFolders(s.file, ctx.file)) {
            ctx.Warn("scene file \"" + s.file + "\" lies outside the game's folders; refused");
            s.file.clear();
          }
          for (auto p = e.begin(); p != e.end(); ++p)
            if (p.key() != "name" && p.key() != "file") s.properties[p.key()] = p.value();
          // Asked before the push, or the scene would find itself. Both duplicates stay, and
          // SceneByName returns the first.
          if (SceneByName(s.name)) ctx.Warn("two scenes are named \"" + s.name + "\"");
        }
        scenes.push_back(std::move(s));
      }
    } else {
      ctx.Warn("unknown key \"" + key + "\"");
    }
  }
  return true;
}

}  // namespace engine
