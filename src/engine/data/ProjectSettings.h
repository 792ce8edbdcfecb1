#pragma once
// Project-wide settings from assets/settings/project.json: the 32 physics layers, tags, sorting
// layers, which layers collide, gravity, the scenes of the build and the canvas reference size.
//   {
//     "layers": ["Default", "TransparentFX", ...],        // up to 32 names, index = layer
//     "tags": ["Untagged", "Player", ...],
//     "sortingLayers": ["Background", "Default", ...],   // drawn in this order
//     "layerCollisions": {"ignore": [["Enemy", "Enemy"], ...]},  // every other pair collides
//     "gravity": [0, -9.81],
//     "referenceResolution": [1280, 720],
//     "scenes": [{"name": "MainMenu", "file": "scenes/MainMenu.scene.json", ...flags}]
//   }
// A scene entry's other keys are the scene's own flags (Scene::properties), such as "practice":
// true for the practice scenes, which do not count attempts.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace engine {

struct SceneEntry {
  int buildIndex = -1;
  std::string name;
  std::string file;  // relative to the assets folder
  Json properties = Json::object();
  bool practice() const;
};

class ProjectSettings {
 public:
  // The settings, read from the assets folder on first use (and applied to engine::Layers).
  static ProjectSettings& Get();

  // Reads a settings file; problems are logged and the rest is kept. False when nothing could be
  // read (the built-in defaults stay).
  bool Load(const std::string& file = "settings/project.json");
  bool LoadJson(const Json& j, const std::string& label);
  // Writes layer names and tags into engine::Layers.
  void Apply() const;
  // Back to the built-in defaults.
  void Reset();

  std::array<std::string, 32> layers;
  std::vector<std::string> tags;
  std::vector<std::string> sortingLayers;
  vec2 gravity{0.0f, -9.81f};
  vec2 referenceResolution{1280.0f, 720.0f};
  std::vector<SceneEntry> scenes;  // index = build index

  // The collision matrix: whether colliders on layers a and b touch.
  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);
  // The layers that layer `layer` collides with.
  uint32_t CollisionMask(int layer) const;

  int LayerIndex(std::string_view name) const;
  int SortingLayerIndex(std::string_view name) const;  // -1 when unknown
  const SceneEntry* SceneByName(std::string_view name) const;
  const SceneEntry* SceneByIndex(int index) const;

 private:
  ProjectSettings();
  std::array<uint32_t, 32> collide_{};
};

}  // namespace engine
