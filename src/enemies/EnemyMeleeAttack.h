#pragma once
// A walker's close swing: whether the rate allows the next one, whether the hero is within reach
// in front, and the hit itself, opened by the swing animation.
#include <vector>

#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class EnemyMeleeAttack : public engine::Component {
 public:
  engine::LayerMask targetPlayer;
  engine::Ref<engine::SceneObject> checkPoint;  // this object when not set
  engine::Ref<engine::SceneObject> meleePoint;  // this object when not set
  float detectDistance = 1.0f;
  float meleeRate = 1.0f;
  float lastShoot = 0.0f;
  engine::Ref<engine::SceneObject> MeleeObj;  // the weapon, shown only on melee enemies
  float meleeAttackZone = 0.7f;
  int meleeDamage = 20;
  std::vector<Clip> soundAttacks;

  static void DeclareFields(engine::Fields<EnemyMeleeAttack>& f);
  static void DeclareMethods(engine::Methods<EnemyMeleeAttack>& m);

  bool isAttacking() const { return isAttacking_; }

  bool AllowAction() const;
  bool CheckPlayer(bool isFacingRight) const;
  void Action();
  void Check4Hit();
  void EndCheck4Hit();
  void EndAttack() { isAttacking_ = false; }

 private:
  bool isAttacking_ = false;
};

}  // namespace game
