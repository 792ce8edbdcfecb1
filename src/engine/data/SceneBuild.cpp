/*
 * Reads a scene file into a template container and copies that into the world. Open or OpenText
 * parses and calls Take, which sets up the container and reader; Step builds objects under the
 * container and, after the last one, resolves references; Instantiate finishes any remaining steps
 * and clones the result. A file that fails to parse becomes an empty object, so the later calls
 * still work and make nothing.
 */
#include "engine/data/SceneBuild.h"

#include "engine/core/Runtime.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/DataComponents.h"
#include "engine/data/ObjectReader.h"

namespace engine {

SceneBuild::SceneBuild(std::string file) : file_(std::move(file)), ctx_(file_) {}

SceneBuild::~SceneBuild() {
  reader_.reset();
  if (SceneObject* c = container_.get()) Runtime::Get().Destroy(*c);
}

bool SceneBuild::Open() {
  std::string path = AssetFiles::Resolve(file_);
  std::string text;
  opened_ = true;
  if (!AssetFiles::ReadText(path, text)) {
    ctx_.Warn("cannot read file");
    Take(Json::object());
    return false;
  }
  return OpenText(text);
}

bool SceneBuild::OpenText(std::string_view text) {
  opened_ = true;
  auto j = AssetFiles::ParseJson(text, file_);
  Take(j ? std::move(*j) : Json::object());
  return j.has_value();
}

void SceneBuild::Take(Json j) {
  RegisterDataComponents();
  // `objects_` will point into `json_`, so the document has to stay in place until the last object
  // is built.
  json_ = std::move(j);
  container_ = &Runtime::Get().CreateTemplate("<scene>");
  reader_ = std::make_unique<ObjectReader>(ctx_);
  objects_ = nullptr;
  if (!json_->is_object()) {
    ctx_.Warn("a scene file is an object with \"objects\"");
    return;
  }
  for (auto it = json_->begin(); it != json_->end(); ++it) {
    if (it.key() == "objects") {
      if (it.value().is_array())
        objects_ = &it.value();
      else {
        ctx_.path = {"objects"};
        ctx_.Warn("\"objects\" takes a list");
        ctx_.path.clear();
      }
    } else if (it.key() != "name") {
      ctx_.path = {it.key()};
      ctx_.Warn("unknown key \"" + it.key() + "\"");
      ctx_.path.clear();
    }
  }
}

size_t SceneBuild::objectCount() const {
  return objects_ ? objects_->size() : 0;
}

bool SceneBuild::Step(int maxObjects) {
  if (!opened_) Open();
  if (resolved_) return true;
  SceneObject* container = container_.get();
  if (!container) return resolved_ = true;  // the world was reset under us
  size_t n = objectCount();
  for (int i = 0; i < maxObjects && next_ < n; ++i, ++next_) {
    ctx_.path = {"objects", std::to_string(next_)};
    reader_->Build((*objects_)[next_], container);
    ctx_.path.clear();
  }
  // Reaching the end and resolving happen in the same call: five objects at two per call take
  // three calls, four take two.
  if (next_ < n) return false;
  ctx_.roots.clear();
  for (Transform* t : container->transform().children()) ctx_.roots.push_back(&t->object());
  ctx_.ResolveDeferred();
  resolved_ = true;
  return true;
}

float SceneBuild::fraction() const {
  if (resolved_) return 1.0f;
  size_t n = objectCount();
  // Building counts for 95 percent and resolving for the rest: 10 of 20 objects give 0.475.
  return n == 0 ? 0.0f : 0.95f * static_cast<float>(next_) / static_cast<float>(n);
}

int SceneBuild::Instantiate() {
  Step();
  SceneObject* container = container_.get();
  if (!container) return 0;
  Runtime& rt = Runtime::Get();
  // One copy of the whole file keeps references between its top-level objects; its children then
  // become the scene's roots and come alive in file order.
  SceneObject& copy = rt.Clone(*container, vec3(0.0f), quat(1, 0, 0, 0), nullptr, false);
  // Active flags are noted and each root switched off before it is detached, so none is switched
  // back on until all are roots. Refs are held because waking one object may destroy a later one.
  std::vector<std::pair<Ref<SceneObject>, bool>> roots;
  auto children = copy.transform().children();
  for (Transform* t : children) {
    SceneObject& o = t->object();
    roots.emplace_back(&o, o.activeSelf());
    o.SetActive(false);
    o.SetParentObject(nullptr, false);
  }
  for (auto& [r, active] : roots)
    if (SceneObject* o = r.get())
      if (active) o->SetActive(true);
  // Only the emptied container is left to destroy.
  rt.Destroy(copy);
  return static_cast<int>(roots.size());
}

}  // namespace engine
