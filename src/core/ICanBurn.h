#pragma once
// Set on fire: `damage` health points are taken every frame while burning.
namespace engine {
class SceneObject;
}

namespace game {

class ICanBurn {
 public:
  virtual ~ICanBurn() = default;
  virtual void Burning(float damage, engine::SceneObject* instigator) = 0;
};

}  // namespace game
