#pragma once
// Music and the non-positional sound effects of a scene, through two players of its own: a
// looping music player and an effects player for overlapping one-shots. Every scene has one;
// Instance is the last one created. The sound and music switches act on it by setting the effects
// volume (0 or 1) and the music volume (0 or musicsGameVolume). While a scene has no manager
// every operation does nothing (and the volume reads are 0), so a stray sound never stops a game.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

using Clip = std::shared_ptr<engine::AudioClip>;

class SoundManager : public engine::Component {
 public:
  static engine::Ref<SoundManager> Instance;

  Clip beginSoundInMainMenu;
  Clip musicsMenu;
  float musicMenuVolume = 0.5f;
  Clip musicWorldChoose;
  Clip musicLevelChoose;
  Clip musicsGame;
  float musicsGameVolume = 0.5f;
  Clip musicFinishPanel;
  Clip soundPurchased;
  Clip soundUpgrade;
  Clip soundNotEnoughCoin;
  Clip soundClick;
  Clip soundGamefinish;
  Clip soundGameover;
  Clip soundCheckpoint;
  float soundCheckpointVolume = 0.5f;
  Clip soundTimeLess;
  float soundTimeLessVolume = 0.5f;
  Clip soundTimeUp;
  float soundTimeUpVolume = 0.5f;

  engine::Ref<engine::AudioSource> musicAudio;  // made on creation
  engine::Ref<engine::AudioSource> soundFx;     // made on creation

  static void DeclareFields(engine::Fields<SoundManager>& f);
  void OnCreate() override;

  // The music player's and the effects player's volumes.
  static float MusicVolume();
  static void SetMusicVolume(float v);
  static float SoundVolume();
  static void SetSoundVolume(float v);

  // The one play step: on the music player the clip becomes its clip and starts from the
  // beginning at the player's own volume (a volume given is not used); on any other player the
  // clip plays once on top, at SoundVolume() x volume. No clip: nothing.
  static void PlaySound(const Clip& clip, engine::AudioSource* audioOut);
  static void PlaySound(const Clip& clip, engine::AudioSource* audioOut, float volume);

  static void PlaySfx(const Clip& clip);
  static void PlaySfx(const Clip& clip, float volume);
  // One clip of the list, picked at random; nothing without a manager or with an empty list.
  static void PlaySfx(const std::vector<Clip>& clips);
  static void PlaySfx(const std::vector<Clip>& clips, float volume);

  // Sets looping and starts the clip on the music player; nothing without a manager.
  static void PlayMusic(const Clip& clip, bool loop);
  // Starts the clip on the music player at the player's own volume (`volume` is not used).
  static void PlayMusic(const Clip& clip, float volume);
  static void PlayGameMusic();
  // Starts the music's clip again from its beginning.
  static void ResetMusic();
  // Mutes or unmutes the music; muted music keeps running.
  static void PauseMusic(bool isPause);
  static void Click();

  // The sound and music switches, as the settings buttons and every scene's menus apply them.
  static void ApplySoundSwitch(bool on);
  static void ApplyMusicSwitch(bool on);
  // What a scene's menus do when they start: a switch that is off silences its player.
  static void ApplyStartSwitches();
  // The finish panel's music: the music player is unmuted (the finish muted it) and plays
  // musicFinishPanel once, at musicsGameVolume, or stays silent while the music switch is off.
  static void PlayFinishPanelMusic();
};

}  // namespace game
