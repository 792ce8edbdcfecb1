#pragma once
// A looping sound heard while the hero is near its object, checked ten times a second.
#include "core/SoundManager.h"
#include "engine/core/Methods.h"

namespace game {

class PlaySoundWhenPlayerInRange : public engine::Component {
 public:
  float volume = 0.6f;
  Clip movingSound;
  float playDistancePlayer = 6.0f;
  engine::Ref<engine::AudioSource> soundScr;  // made on the first frame

  static void DeclareFields(engine::Fields<PlaySoundWhenPlayerInRange>& f) {
    f("volume", &PlaySoundWhenPlayerInRange::volume);
    f("movingSound", &PlaySoundWhenPlayerInRange::movingSound);
    f("playDistancePlayer", &PlaySoundWhenPlayerInRange::playDistancePlayer);
  }
  static void DeclareMethods(engine::Methods<PlaySoundWhenPlayerInRange>& m) {
    m("CheckingPlayer", &PlaySoundWhenPlayerInRange::CheckingPlayer);
  }
  void OnFirstFrame() override;
  void CheckingPlayer();
};

}  // namespace game
