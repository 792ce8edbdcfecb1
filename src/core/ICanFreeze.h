#pragma once
// Frozen by an attack.
namespace engine {
class SceneObject;
}

namespace game {

class ICanFreeze {
 public:
  virtual ~ICanFreeze() = default;
  virtual void Freeze(engine::SceneObject* instigator) = 0;
};

}  // namespace game
