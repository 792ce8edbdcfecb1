#pragma once
// A patrolling walker that shows its hits and its death through its animator's triggers (a
// trigger named "n/a" is not sent).
#include <string>

#include "enemies/EnemyAI.h"

namespace engine {
class Animator;
}

namespace game {

class MonsterSimpleAI : public EnemyAI {
 public:
  engine::Ref<engine::Animator> animator;  // its own when not set
  std::string hitEventName = "n/a";
  std::string deadEventName = "n/a";

  static void DeclareFields(engine::Fields<MonsterSimpleAI>& f);

  void Start() override;
  void HitEvent() override;
  void Dead() override;
  void OnRespawn() override;
};

// Sends an animator trigger unless it is named "n/a" or the animator is missing.
void SendAnimTrigger(engine::Animator* animator, const std::string& name);

}  // namespace game
