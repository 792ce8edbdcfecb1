#pragma once
// The desert golem: a boss that stands where it was put, turns to face the hero and, once the
// fight has started, throws stones at him on a random rhythm. It keeps its own health (the tuning
// document does not scale it) and shows the floating enemy bar. As the level's boss its death
// finishes the level; otherwise it dies like a strong enemy, drops its loot and goes 2 s later.
#include <cstdint>
#include <memory>

#include "core/ICanTakeDamage.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class RigidBody;
class SceneObject;
class Sprite;
class SpriteRenderer;
struct Material;
}  // namespace engine

namespace game {

class HealthBarEnemyNew;

class BOSS_2 : public engine::Component, public ICanTakeDamage {
 public:
  bool isBoss = false;
  engine::Ref<engine::Animator> anim;
  int health = 500;
  int currentHealth = 0;
  Clip deadSound;
  Clip throwSound;
  Clip hurtSound;
  engine::vec2 healthBarOffset{0.0f, 1.5f};
  engine::Ref<HealthBarEnemyNew> healthBar;
  engine::Ref<engine::SceneObject> deadFX;
  engine::Ref<engine::SceneObject> Stone;
  engine::Ref<engine::SceneObject> attackPoint;
  float MinAttackTime = 2.0f;
  float MaxAttackTime = 4.0f;
  bool isDead = false;
  engine::Ref<engine::RigidBody> rig;
  std::shared_ptr<engine::Material> objMat;
  float blinking = 1.5f;
  bool isBlinking = false;
  engine::Ref<engine::SpriteRenderer> characterImage;
  std::shared_ptr<engine::Material> whiteMaterial;
  // The portrait on the screen-wide boss bar, when the level has one and this is its boss.
  std::shared_ptr<engine::Sprite> bossIcon;

  static void DeclareFields(engine::Fields<BOSS_2>& f);
  static void DeclareMethods(engine::Methods<BOSS_2>& m);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  // Starts the throwing; later calls change nothing.
  void Play();
  // The release frame of the throw: one stone from the attack point. A dead golem throws none.
  void ThrowStone();
  void DisableBoss();
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;

  bool isPlaying() const { return playing_; }
  bool isThrowing() const { return static_cast<bool>(attackRoutine_); }
  // Health left over full health, within [0, 1]; 0 for a boss designed with no health.
  float HealthFraction() const;

 private:
  engine::Routine AttackCo(float delay);
  void StartAttack();
  void ShowBossBar();
  bool started_ = false;  // the common start has run
  bool playing_ = false;
  engine::RoutineHandle attackRoutine_;
};

}  // namespace game
