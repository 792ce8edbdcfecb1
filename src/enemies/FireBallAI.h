#pragma once
// A fireball leaping out of lava: its picture points down while it falls and up while it rises.
// Only a dart puts it out (when it can be killed by darts at all); swords and blasts pass it by.
#include "core/ICanTakeDamage.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

class FireBallAI : public engine::Component, public ICanTakeDamage {
 public:
  bool isKillByProjectile = true;
  float oldY = 0.0f;

  static void DeclareFields(engine::Fields<FireBallAI>& f);

  void OnEnable() override;
  void OnLateFrame() override;
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
};

}  // namespace game
