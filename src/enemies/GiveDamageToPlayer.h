#pragma once
// A zone that hurts and pushes the hero while the hero stays in it, at most once every rateDamage
// seconds. A stompable owner takes damageOnHead instead when the hero comes down on it from above
// its head point, and the hero bounces off.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

class GiveDamageToPlayer : public engine::Component {
 public:
  bool isDestroyWhenHitPlayer = false;
  engine::Ref<engine::SceneObject> DestroyFx;
  int DamageToPlayer = 35;  // 0: no contact damage
  float rateDamage = 0.2f;
  engine::vec2 pushPlayerBack{8.0f, 5.0f};
  float nextDamage = 0.0f;  // game time of the last hit
  bool canBeKillOnHead = false;
  engine::vec2 pushPlayerBeJumpOn{0.0f, 6.0f};
  int damageOnHead = 0;
  engine::Ref<engine::SceneObject> headPoint;  // this zone's own height when not set

  static void DeclareFields(engine::Fields<GiveDamageToPlayer>& f);

  void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace game
