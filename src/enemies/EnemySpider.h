#pragma once
// A spider on its thread: it drops from where it hangs to localDownPoint below, waits, climbs back
// and waits again, for good — from the start, or once its probe first sees the hero. The thread is
// drawn from the hanging point to the spider. Dead, it falls off its thread, through everything,
// and is gone.
#include "core/ICanTakeDamage.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class LineRenderer;
class SceneObject;
}  // namespace engine

namespace game {

class CheckTargetHelper;
class HealthBarEnemyNew;

class EnemySpider : public engine::Component, public ICanTakeDamage {
 public:
  enum class AttackType : int32_t { Auto = 0, DetectPlayer = 1 };

  // The fall of a dead spider: its pull and its first hop.
  static constexpr float kDeadGravityScale = 2.0f;
  static constexpr float kDeadHop = 5.0f;

  AttackType attackType = AttackType::Auto;
  float speedDown = 5.0f;
  float speedUp = 2.0f;
  float waitAtBottom = 1.0f;
  float waitAtTop = 0.5f;
  engine::Ref<engine::SceneObject> DestroyEffect;
  float destroyTime = 1.5f;
  int health = 50;
  int currentHealth = 0;
  engine::vec2 healthBarOffset{0.0f, 1.5f};
  engine::Ref<HealthBarEnemyNew> healthBar;
  engine::vec2 localUpPoint{0.0f, 0.0f};
  engine::vec2 localDownPoint{0.0f, -3.0f};
  Clip soundAttack;
  Clip soundHit;
  Clip soundDie;
  engine::vec3 upPoint{0.0f};
  engine::vec3 downPoint{0.0f};
  engine::Ref<engine::LineRenderer> lineRen;  // its own when not set
  engine::Ref<CheckTargetHelper> checkTargetHelper;
  bool isMoving = false;
  bool isDead = false;

  static void DeclareFields(engine::Fields<EnemySpider>& f);

  void OnEnable() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;

  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;

 private:
  engine::Routine Drop();
  void StartDrop();
  void DrawThread();
  bool started_ = false;  // the hanging and bottom points are known
  int maxHealth_ = 1;
  float fallSpeed_ = 0.0f;
};

}  // namespace game
