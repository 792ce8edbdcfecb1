#pragma once
// A looping positional sound: the audio player on the same object (set up in data for
// positional playback) plays loop3DSound from the first frame on.
#include "core/SoundManager.h"

namespace game {

class Sound3DObject : public engine::Component {
 public:
  Clip loop3DSound;
  engine::Ref<engine::AudioSource> ascr;

  static void DeclareFields(engine::Fields<Sound3DObject>& f) {
    f("loop3DSound", &Sound3DObject::loop3DSound);
  }
  void OnFirstFrame() override;
};

}  // namespace game
