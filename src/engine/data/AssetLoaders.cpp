/*
 * Keeps one process-wide table of loaders by type and one cache of loaded assets by type and path
 * text. Load answers from the cache first and runs a loader only on a miss, so a type must be
 * registered before its first load.
 */
#include "engine/data/AssetLoaders.h"

#include <map>
#include <unordered_map>

namespace engine {

namespace {
struct Registry {
  std::unordered_map<std::type_index, AssetLoaders::Loader> loaders;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
};
Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

// Replaces an earlier loader of the type but leaves its cached assets, which Load keeps returning
// until ClearCache or Unregister.
void AssetLoaders::Register(const std::type_info& type, Loader load) {
  Reg().loaders[type] = std::move(load);
}

void AssetLoaders::Unregister(const std::type_info& type) {
  auto& r = Reg();
  r.loaders.erase(type);
  for (auto it = r.cache.begin(); it != r.cache.end();)
    it = it->first.first == std::type_index(type) ? r.cache.erase(it) : std::next(it);
}

bool AssetLoaders::Has(const std::type_info& type) {
  return Reg().loaders.count(type) != 0;
}

std::shared_ptr<void> AssetLoaders::Load(const std::type_info& type, const std::string& path,
                                         bool* noLoader) {
  auto& r = Reg();
  if (noLoader) *noLoader = false;
  // The path is compared as written, so "a.png" and "./a.png" are loaded and kept separately.
  auto key = std::make_pair(std::type_index(type), path);
  if (auto it = r.cache.find(key); it != r.cache.end()) return it->second;
  auto l = r.loaders.find(type);
  if (l == r.loaders.end()) {
    if (noLoader) *noLoader = true;
    return nullptr;
  }
  Loader load = l->second;  // the loader may register others while it runs
  std::shared_ptr<void> asset = load(path);
  if (asset) r.cache[key] = asset;
  return asset;
}

void AssetLoaders::ClearCache() {
  Reg().cache.clear();
}

}  // namespace engine
