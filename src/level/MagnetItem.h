#pragma once
// The magnet power-up: walking into it switches the hero's magnet field on for `timeUse` seconds.
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class MagnetItem : public engine::Component {
 public:
  float timeUse = 10.0f;
  engine::Ref<engine::SceneObject> Effect;
  Clip sound;
  float soundVolume = 0.5f;

  static void DeclareFields(engine::Fields<MagnetItem>& f) {
    f("timeUse", &MagnetItem::timeUse);
    f("Effect", &MagnetItem::Effect);
    f("sound", &MagnetItem::sound);
    f("soundVolume", &MagnetItem::soundVolume);
  }

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool taken_ = false;
};

}  // namespace game
