#pragma once
// A fish that waits below a chasm and leaps at the hero when its detector sees the hero come:
// it turns along its attack direction and, after a short wait, is thrown along it by the physics.
// Our fish leaps head first along its own left side. Any hit kills it: its sound, the drop, the
// points, its effect; its body stops, its colliders go off and it is removed shortly after, so a
// dead fish neither hurts nor keeps a wave waiting.
#include "core/ICanTakeDamage.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class RigidBody;
class SceneObject;
}  // namespace engine

namespace game {

class MonsterFish : public engine::Component, public ICanTakeDamage {
 public:
  // How long a hit fish stays before it is removed.
  static constexpr float kRemoveDelay = 1.0f;

  engine::vec2 Attackdirection{0.0f, 1.0f};
  float AttackForce = 600.0f;
  float delayAttack = 0.2f;
  Clip soundAttack;
  Clip soundDead;
  engine::Ref<engine::SceneObject> deadFx;
  int scoreRewarded = 0;
  engine::Ref<engine::RigidBody> rig;
  float rotation = 0.0f;  // the turn about the view axis that points the fish's head along its attack

  static void DeclareFields(engine::Fields<MonsterFish>& f);
  static void DeclareMethods(engine::Methods<MonsterFish>& m);

  void OnFirstFrame() override;

  // The leap, called by the detector when the hero comes near. A fish leaps once.
  void Attack();
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
  void DestroyObject();
  bool isAttacking() const { return attacked_; }
  bool isDead() const { return isDead_; }

 private:
  engine::Routine Leap();
  bool started_ = false;
  bool attacked_ = false;
  bool isDead_ = false;
};

// The trigger zone that sends its fish leaping when the hero enters it.
class MonsterFishDetect : public engine::Component {
 public:
  engine::Ref<MonsterFish> monsterFish;

  static void DeclareFields(engine::Fields<MonsterFishDetect>& f);

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
