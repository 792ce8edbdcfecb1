#pragma once
// Loaders of assets referenced from data by path (sprites, clips, animation controllers,
// materials...). Each module registers a loader for its asset type:
//   AssetLoaders::Register<Sprite>([](const std::string& path) { return LoadSprite(path); });
// A field `std::shared_ptr<Sprite> sprite;` then reads "sprites/hero.png#idle_0" from a prefab.
// Loaded assets are kept by type and path, so every reference to one path shares one asset.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class AssetLoaders {
 public:
  using Loader = std::function<std::shared_ptr<void>(const std::string& path)>;

  template <class T>
  static void Register(std::function<std::shared_ptr<T>(const std::string&)> load) {
    Register(typeid(T),
             [load = std::move(load)](const std::string& p) -> std::shared_ptr<void> { return load(p); });
  }
  static void Register(const std::type_info& type, Loader load);
  static void Unregister(const std::type_info& type);
  static bool Has(const std::type_info& type);

  // The asset of that type at that path, loaded on first use; null when there is no loader for
  // the type (`*noLoader` set) or the loader fails. Failures are not remembered, so a fixed file
  // loads on the next try.
  static std::shared_ptr<void> Load(const std::type_info& type, const std::string& path,
                                    bool* noLoader = nullptr);
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return std::static_pointer_cast<T>(Load(typeid(T), path));
  }

  // Forgets every loaded asset (assets still referenced stay alive with their users).
  static void ClearCache();
};

}  // namespace engine
