#pragma once
// A walker that is its own bomb. Once armed it watches for the hero within checkRadius; when the
// hero comes that close it stops, blinks and beeps for delayBlowUp seconds, then a mine goes off in
// its place and the bomber is gone. A bomber killed before that goes off the same way.
#include "core/SoundManager.h"
#include "enemies/EnemyAttackContracts.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
}

namespace game {

class Enemy;

class EnemyBomberAttack : public engine::Component, public IEnemyBomberAttack {
 public:
  engine::LayerMask targetPlayer;
  engine::Ref<engine::SceneObject> checkPoint;  // this object when not set
  float checkRadius = 2.0f;
  engine::Ref<engine::SceneObject> enemyBomb;  // a mine template
  int damageMax = 100;
  float damageRadius = 5.0f;
  bool allowCheckTarget = false;
  float delayBlowUp = 1.0f;
  Clip soundActiveBomb;  // the beep, looped while it blinks
  bool isBlowingUp = false;
  bool isBlewUp = false;
  engine::Ref<Enemy> ownerEnemy;

  static void DeclareFields(engine::Fields<EnemyBomberAttack>& f);
  static void DeclareMethods(engine::Methods<EnemyBomberAttack>& m);

  void OnCreate() override;
  void OnFrame() override;

  void Attack() override;
  void BlowUp() override;

 private:
  engine::Routine Priming();
};

}  // namespace game
