#pragma once
// A bird that patrols like a walker (usually without gravity, so through the air) until the hero
// enters its watch zone; then it flies straight at the hero. Dead, it drops out of the sky.
#include <string>

#include "enemies/EnemyAI.h"

namespace engine {
class Animator;
}

namespace game {

class BirdAI : public EnemyAI {
 public:
  // Pull on a dead bird, and the hop it gives when it dies.
  static constexpr float kDeadGravity = 35.0f;
  static constexpr float kDeadHop = 7.0f;

  bool chasePlayer = true;
  float chaseSpeed = 3.0f;
  float offsetPlayerY = 0.5f;
  float finishDistance = 0.5f;
  engine::Ref<engine::Animator> animator;  // its own when not set
  std::string hitEventName = "n/a";
  std::string deadEventName = "n/a";
  float _directionFace = 1.0f;

  static void DeclareFields(engine::Fields<BirdAI>& f);

  bool isChasing() const { return isChasing_; }
  void SetChasing(bool v) { isChasing_ = v; }

  void Start() override;
  void LateUpdate() override;
  void HitEvent() override;
  void Dead() override;
  void OnRespawn() override;

 private:
  bool isChasing_ = false;
};

}  // namespace game
