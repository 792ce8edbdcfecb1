#pragma once
// The speed boots: walking into them makes the hero run `mulSpeed` times as fast for `time`
// seconds, with an afterimage trail when `allowShadowEffect` is on.
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class SpeedItem : public engine::Component {
 public:
  float mulSpeed = 1.5f;
  float time = 10.0f;
  engine::Ref<engine::SceneObject> Effect;
  Clip sound;
  bool allowShadowEffect = true;
  float soundVolume = 0.5f;

  static void DeclareFields(engine::Fields<SpeedItem>& f) {
    f("mulSpeed", &SpeedItem::mulSpeed);
    f("time", &SpeedItem::time);
    f("Effect", &SpeedItem::Effect);
    f("sound", &SpeedItem::sound);
    f("allowShadowEffect", &SpeedItem::allowShadowEffect);
    f("soundVolume", &SpeedItem::soundVolume);
  }

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool taken_ = false;
};

}  // namespace game
