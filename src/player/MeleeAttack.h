#pragma once
// The hero's sword: a combo of up to `combo` swings. Each press advances the combo; the swing
// animations call back PlaySoundAttack, Check4Hit and ComboEnd at their authored moments. A hit
// damages what is in the circle around MeleePoint (the first damageable thing, or all of them),
// shakes the screen and shows an effect; an enemy shot caught in the circle is sent back.
#include <vector>

#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class MeleeAttack : public engine::Component {
 public:
  engine::LayerMask CollisionMask;
  bool multiDamage = false;
  int damageToGive = 0;
  int extraDamage = 0;
  engine::vec2 pushObject{0.0f};
  engine::Ref<engine::SceneObject> MeleePoint;
  float areaSize = 0.5f;
  Clip soundCombo1;
  Clip soundCombo2;
  engine::Ref<engine::SceneObject> hitEffect;
  int combo = 2;
  bool playEarthQuakeOnHit = true;
  float _eqTime = 0.1f;
  float _eqSpeed = 60.0f;
  float _eqSize = 1.5f;
  int currentCombo = 0;

  static void DeclareFields(engine::Fields<MeleeAttack>& f);
  static void DeclareMethods(engine::Methods<MeleeAttack>& m);

  void OnFirstFrame() override;

  // Advances the combo; nothing while the last swing is playing.
  void Attack();
  void Check4Hit();
  void PlaySoundAttack(int comboNumber);
  void ComboEnd();

  // The sword's damage with the bought upgrade, never wrapping.
  int SwingDamage() const;

 private:
  std::vector<engine::Collider*> hits_;
};

}  // namespace game
