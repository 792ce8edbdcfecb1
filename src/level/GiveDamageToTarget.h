#pragma once
// A damage volume (spikes, lava, a blade's edge): whatever stays in its trigger on the target
// layers is hurt, again every `damageRate` seconds while `repeatDamage`. One set to `FallTo`
// spares a hero on the way up; a push throws the hero away from it.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider;
}

namespace game {

enum class DEALDAMAGETOPLAYER { Contact = 0, FallTo = 1 };

class GiveDamageToTarget : public engine::Component {
 public:
  DEALDAMAGETOPLAYER deadDamageToPlayer = DEALDAMAGETOPLAYER::Contact;
  engine::Ref<engine::SceneObject> Owner;  // none: the volume's own object
  int Damage = 20;
  engine::LayerMask targetLayer;
  engine::vec2 pushTargetForce{0.0f};
  bool repeatDamage = true;
  float damageRate = 0.1f;
  bool isWorked = false;

  static void DeclareFields(engine::Fields<GiveDamageToTarget>& f);

  void OnEnable() override { isWorked = false; }
  void OnTriggerStay(engine::Collider& other) override;

  // The push given to a hero at `heroX` moving up or down at `heroVelocityY`.
  engine::vec2 PushFor(float heroX, float heroVelocityY) const;

 private:
  engine::Routine DamageCo(engine::Ref<engine::Collider> other);
};

}  // namespace game
