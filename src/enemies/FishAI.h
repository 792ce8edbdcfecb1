#pragma once
// A fish that swims the way its animation moves it. Any hit kills it: its effect, its sound, its
// drop, and it is gone — once, however many hits land in the same frame.
#include "core/ICanTakeDamage.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class FishAI : public engine::Component, public ICanTakeDamage {
 public:
  engine::Ref<engine::SceneObject> DestroyEffect;
  Clip deadSound;
  float deadSoundVolume = 0.5f;

  static void DeclareFields(engine::Fields<FishAI>& f);

  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
  bool isDead() const { return isDead_; }

 private:
  bool isDead_ = false;
};

}  // namespace game
