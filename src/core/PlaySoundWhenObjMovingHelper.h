#pragma once
// A sound heard only while its object moves near the hero: a looping player whose volume is
// checked ten times a second.
#include "core/SoundManager.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"

namespace game {

class PlaySoundWhenObjMovingHelper : public engine::Component {
 public:
  float volume = 0.6f;
  Clip movingSound;
  float playDistancePlayer = 6.0f;
  engine::Ref<engine::AudioSource> soundScr;  // made on the first frame
  engine::vec3 lastPos{0.0f};

  static void DeclareFields(engine::Fields<PlaySoundWhenObjMovingHelper>& f) {
    f("volume", &PlaySoundWhenObjMovingHelper::volume);
    f("movingSound", &PlaySoundWhenObjMovingHelper::movingSound);
    f("playDistancePlayer", &PlaySoundWhenObjMovingHelper::playDistancePlayer);
  }
  static void DeclareMethods(engine::Methods<PlaySoundWhenObjMovingHelper>& m) {
    m("CheckingMoving", &PlaySoundWhenObjMovingHelper::CheckingMoving);
  }
  void OnFirstFrame() override;
  void CheckingMoving();
};

}  // namespace game
