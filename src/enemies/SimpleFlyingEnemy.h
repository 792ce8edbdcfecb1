#pragma once
// A flyer that sweeps back and forth between minX left and maxX right of where it starts, bobbing
// between minY below and maxY above, facing the way it flies. It hurts the hero it touches, at most
// once every rateDamage seconds; dead, it touches nothing and leaves as its die behaviour says.
#include <vector>

#include "core/ICanTakeDamage.h"
#include "core/IListener.h"
#include "core/SoundManager.h"
#include "enemies/EnemyEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class Controller2D;
class HealthBarEnemyNew;

class SimpleFlyingEnemy : public engine::Component, public ICanTakeDamage, public IListener {
 public:
  // Seconds a body lies before it is removed; distance at which the bob turns.
  static constexpr float kRemoveDelay = 1.0f;
  static constexpr float kTurnDistanceY = 0.1f;

  DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
  float minX = 3.0f, maxX = 3.0f, minY = 3.0f, maxY = 3.0f;
  float speedY = 3.0f;
  float speedX = 5.0f;
  bool isMovingRight = false;
  bool isMovingTop = false;
  int health = 100;
  int currentHealth = 0;
  engine::vec2 healthBarOffset{0.0f, 1.5f};
  engine::Ref<engine::SceneObject> DestroyEffect;
  float targetRight = 0.0f, targetLeft = 0.0f, targetTop = 0.0f, targetBottom = 0.0f;
  Clip soundHit;
  Clip soundDead;
  engine::Ref<HealthBarEnemyNew> healthBar;
  engine::vec3 velocity{0.0f};
  engine::Ref<Controller2D> controller;
  bool isPlaying = true;
  bool isDead = false;
  int makeDamage = 30;
  float rateDamage = 0.2f;
  float nextDamage = 0.0f;
  bool isStop = false;

  static void DeclareFields(engine::Fields<SimpleFlyingEnemy>& f);
  static void DeclareMethods(engine::Methods<SimpleFlyingEnemy>& m);

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerStay(engine::Collider& other) override;

  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;
  void DestroyObject();

 private:
  int maxHealth_ = 1;
};

}  // namespace game
