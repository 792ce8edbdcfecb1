#pragma once
// A scene file (assets/scenes/*.scene.json) being read:
//   {"name": "MainMenu", "objects": [ <object>, ... ]}
// Objects use the prefab format (see ObjectReader). The objects are first built as templates,
// a few at a time when loading in the background, and then copied into the active scene in file
// order; the copies' creation callbacks run once every object of the file exists and every
// reference is in place.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/data/LoadContext.h"

namespace engine {

class ObjectReader;
class SceneObject;

class SceneBuild {
 public:
  explicit SceneBuild(std::string file);
  ~SceneBuild();
  SceneBuild(const SceneBuild&) = delete;
  SceneBuild& operator=(const SceneBuild&) = delete;

  // Reads the file (resolved against the assets folder). False, logged, when it cannot be read or
  // parsed; the build then makes an empty scene.
  bool Open();
  // Same, from text; `file` only names it.
  bool OpenText(std::string_view text);
  // Builds up to `maxObjects` more top-level objects; true once all are built and resolved.
  bool Step(int maxObjects = 1 << 30);
  bool built() const { return resolved_; }
  // Share of the work done, 0 to 1.
  float fraction() const;
  size_t objectCount() const;
  // Copies the objects into the active scene (finishing the build first). Returns the number of
  // top-level objects made.
  int Instantiate();

  const std::string& file() const { return file_; }

 private:
  void Take(Json j);
  std::string file_;
  std::optional<Json> json_;
  const Json* objects_ = nullptr;
  LoadContext ctx_;
  std::unique_ptr<ObjectReader> reader_;
  Ref<SceneObject> container_;
  size_t next_ = 0;
  bool resolved_ = false;
  bool opened_ = false;
};

}  // namespace engine
