#pragma once
// A piece of a broken block: thrown out spinning, solid after a moment, fading out at the end.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class RigidBody;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BlockDestroyEffect : public engine::Component {
 public:
  engine::vec2 forceMin{-3.0f, 4.0f};
  engine::vec2 forceMax{3.0f, 8.0f};
  float torqueMin = 100.0f;
  float torqueMax = 1000.0f;
  float timeToLive = 2.0f;
  float alpha = 1.0f;
  float delayToCollision = 0.1f;
  engine::Ref<engine::RigidBody> rig;
  engine::Ref<engine::Collider> col;
  engine::Ref<engine::SpriteRenderer> sprite;

  static void DeclareFields(engine::Fields<BlockDestroyEffect>& f);

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Color color_{1.0f, 1.0f, 1.0f, 1.0f};
  bool gone_ = false;
};

}  // namespace game
