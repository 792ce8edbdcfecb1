#pragma once
// Something the hero can stand on and that wants to know: springs, bridges, crumbling platforms,
// pressure switches. The hero calls it on every grounded frame with itself as the instigator; the
// receiver decides what a repeated call means.
namespace engine {
class SceneObject;
}

namespace game {

class IStandOnEvent {
 public:
  virtual ~IStandOnEvent() = default;
  virtual void StandOnEvent(engine::SceneObject* instigator) = 0;
};

}  // namespace game
