#pragma once
// A breakable prop (a barrel, a vase): hits wear its health down with a hurt reaction, and the
// last one breaks it into debris.
#include "core/ICanTakeDamage.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

class SmartDamageObject : public engine::Component, public ICanTakeDamage {
 public:
  bool canBeHit = true;
  engine::Ref<engine::SceneObject> HurtEffect;
  engine::Ref<engine::SceneObject> DestroyEffect;
  float health = 50.0f;
  float currentHealth = 0.0f;
  Clip hurtSound;
  Clip deadSound;
  bool isDead = false;

  static void DeclareFields(engine::Fields<SmartDamageObject>& f);

  void OnFirstFrame() override { currentHealth = health; }
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
  void HitEvent();
  void Destroy();
};

}  // namespace game
