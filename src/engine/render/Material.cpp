/*
 * Reads materials from JSON files and keeps them in a cache, so that callers asking for the same
 * path share one object.
 */
#include "engine/render/Material.h"

#include <fstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
std::unordered_map<std::string, std::shared_ptr<Material>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<Material>> c;
  return c;
}
}  // namespace

std::shared_ptr<Material> Material::Load(const std::string& path) {
  auto& cache = Cache();
  // The key is the path as given, before ResolvePath; failed loads are not stored, so the next
  // call tries the file again.
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string full = Texture::ResolvePath(path);
  std::ifstream in(full);
  if (!in) {
    log::Error("{}: material not found", full);
    return nullptr;
  }
  Json j = Json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    log::Error("{}: material is not valid JSON", full);
    return nullptr;
  }
  auto m = std::make_shared<Material>();
  FieldContext ctx;
  ctx.file = full;
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> out;
    Fields<Material> f(out);
    Material::DeclareFields(f);
    return out;
  }();
  ReadFields(m.get(), fields, j, ctx);
  m->assetPath = path;
  cache[path] = m;
  return m;
}

void Material::ClearCache() {
  // Materials still held elsewhere live on, but the next Load of their path makes a new object.
  Cache().clear();
}

}  // namespace engine
