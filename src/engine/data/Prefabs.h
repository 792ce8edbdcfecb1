#pragma once
// Prefabs: files assets/prefabs/<name>.prefab.json holding one object (see ObjectReader), loaded
// once into an engine template and copied with Runtime::Clone. A prefab may use other prefabs; a
// prefab that ends up inside itself is reported and left out rather than loaded forever.
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {

class SceneObject;

class Prefabs {
 public:
  // The template of prefab `name` ("fx/Explosion" -> prefabs/fx/Explosion.prefab.json), loaded on
  // first use; null when there is no such prefab (logged only for a file that cannot be read).
  static SceneObject* Get(std::string_view name);
  // True when a prefab of that name is defined or its file exists.
  static bool Exists(std::string_view name);
  // A prefab file by path (cached by path).
  static SceneObject* LoadFile(const std::string& path);
  // Builds a template from prefab text or JSON (not cached). `label` names it in log lines.
  static SceneObject* FromText(std::string_view text, const std::string& label);
  static SceneObject* FromJson(const Json& j, const std::string& label);

  // An in-memory prefab of that name, used before any file (tools and tests).
  static void Define(std::string name, Json j);
  // Forgets definitions and loaded templates (the templates themselves go with Runtime::Reset).
  static void Clear();

  static std::string FileOf(std::string_view name);
};

}  // namespace engine
