#pragma once
// A summoner's call: a minion is set on the ground a little ahead of it, at most numberMinionMax
// alive at a time, with a pause of delayCallMin..delayCallMax seconds between calls. Where no ground
// lies below the chosen spot the call tries again a moment later, a bounded number of times.
#include <vector>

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

class EnemyCallMinion : public engine::Component, public IEnemyCallMinion {
 public:
  // Seconds between two tries of a call that found no ground, and the most tries of one call.
  static constexpr float kRetryDelay = 0.1f;
  static constexpr int kMaxTries = 10;
  // Length of the ray that looks for ground below the chosen spot, from one unit above the caller.
  static constexpr float kGroundRay = 10.0f;

  engine::Ref<engine::SceneObject> minion;
  engine::LayerMask layerAsGround;
  float delayCallMin = 3.0f;
  float delayCallMax = 6.0f;
  float distanceMin = 1.0f;
  float distanceMax = 3.0f;
  int numberMinionMax = 3;
  float lastCallTime = 0.0f;
  bool isSpawning = false;
  float delaySpawn = 0.0f;
  std::vector<engine::Ref<engine::SceneObject>> listEnemy;

  static void DeclareFields(engine::Fields<EnemyCallMinion>& f);

  void OnFirstFrame() override;

  int numberEnemyLive() const;
  bool CanCallMinion() override;
  void CallMinion(bool isFacingRight) override;

 private:
  engine::Routine Call(bool isFacingRight);
  void DrawDelay();
};

}  // namespace game
