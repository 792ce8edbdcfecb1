#pragma once
// A training dummy for the practice scenes: it takes every hit, shows and counts it, and when its
// health runs out it stands up again full after resetDelay seconds.
#include <cstdint>

#include "core/ICanTakeDamage.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace game {

class PracticeTarget : public engine::Component, public ICanTakeDamage {
 public:
  int maxHealth = 500;
  int health = 500;
  float resetDelay = 1.0f;
  engine::Ref<engine::SceneObject> hitEffect;
  Clip soundHit;
  float soundHitVolume = 0.5f;
  // What it has taken since it was placed.
  int hitCount = 0;
  int64_t totalDamage = 0;
  engine::Ref<engine::SceneObject> lastInstigator;
  engine::vec2 lastForce{0.0f};

  static void DeclareFields(engine::Fields<PracticeTarget>& f);
  static void DeclareMethods(engine::Methods<PracticeTarget>& m);

  void OnCreate() override;
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
  void StandUp();
  bool isDown() const { return health <= 0; }
};

}  // namespace game
