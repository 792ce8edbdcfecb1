#pragma once
// A snail that hides in its shell one hit short of death. In the shell it stands still; a hit
// there kills it, and left alone it shakes and comes out whole after timeBackToAlive seconds.
#include "enemies/EnemyAI.h"

namespace engine {
class Animator;
}

namespace game {

class MonsterSnail : public EnemyAI {
 public:
  engine::Ref<engine::Animator> anim;  // its own when not set
  float timeBackToAlive = 3.0f;

  static void DeclareFields(engine::Fields<MonsterSnail>& f);

  void Start() override;
  void HitEvent() override;
  void Dead() override;
  void OnRespawn() override;

 private:
  engine::Routine BackToAlive();
  void SetHitBool(bool v);
};

}  // namespace game
