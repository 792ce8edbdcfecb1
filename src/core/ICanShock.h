#pragma once
// Shocked: `damage` health points are taken every frame while the shock lasts.
namespace engine {
class SceneObject;
}

namespace game {

class ICanShock {
 public:
  virtual ~ICanShock() = default;
  virtual void Shoking(float damage, engine::SceneObject* instigator) = 0;
};

}  // namespace game
