/*
 * Plays music and effects through two audio players that OnCreate adds to the manager's object.
 * The static methods find the current manager through Manager() and do nothing when it returns
 * null. The play calls end in PlaySound, which decides by the player it is given whether the clip
 * replaces the music or sounds once on top. The sound and music switches change only the two
 * players' volumes, while pausing uses the separate mute setting.
 */
#include "core/SoundManager.h"

#include "core/GlobalValue.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace game {

engine::Ref<SoundManager> SoundManager::Instance;

void SoundManager::DeclareFields(engine::Fields<SoundManager>& f) {
  f("beginSoundInMainMenu", &SoundManager::beginSoundInMainMenu);
  f("musicsMenu", &SoundManager::musicsMenu);
  f("musicMenuVolume", &SoundManager::musicMenuVolume);
  f("musicWorldChoose", &SoundManager::musicWorldChoose);
  f("musicLevelChoose", &SoundManager::musicLevelChoose);
  f("musicsGame", &SoundManager::musicsGame);
  f("musicsGameVolume", &SoundManager::musicsGameVolume);
  f("musicFinishPanel", &SoundManager::musicFinishPanel);
  f("soundPurchased", &SoundManager::soundPurchased);
  f("soundUpgrade", &SoundManager::soundUpgrade);
  f("soundNotEnoughCoin", &SoundManager::soundNotEnoughCoin);
  f("soundClick", &SoundManager::soundClick);
  f("soundGamefinish", &SoundManager::soundGamefinish);
  f("soundGameover", &SoundManager::soundGameover);
  f("soundCheckpoint", &SoundManager::soundCheckpoint);
  f("soundCheckpointVolume", &SoundManager::soundCheckpointVolume);
  f("soundTimeLess", &SoundManager::soundTimeLess);
  f("soundTimeLessVolume", &SoundManager::soundTimeLessVolume);
  f("soundTimeUp", &SoundManager::soundTimeUp);
  f("soundTimeUpVolume", &SoundManager::soundTimeUpVolume);
}

void SoundManager::OnCreate() {
  // A later scene's manager takes over here, so the static calls act on the newest one.
  Instance = this;
  auto& music = object().Add<engine::AudioSource>();
  music.loop = true;
  music.volume = 0.5f;
  musicAudio = &music;
  soundFx = &object().Add<engine::AudioSource>();
}

namespace {
// The scene's manager with both players; null without one. Operations made while a scene has no
// manager do nothing, so a level object's sound never takes the game down.
SoundManager* Manager() {
  // Instance is set before OnCreate adds the players, so both are tested as well as the manager.
  SoundManager* m = SoundManager::Instance.get();
  return m && m->musicAudio && m->soundFx ? m : nullptr;
}
}  // namespace

float SoundManager::MusicVolume() {
  SoundManager* m = Manager();
  return m ? m->musicAudio->volume : 0.0f;
}
void SoundManager::SetMusicVolume(float v) {
  if (SoundManager* m = Manager()) m->musicAudio->volume = v;
}
float SoundManager::SoundVolume() {
  SoundManager* m = Manager();
  return m ? m->soundFx->volume : 0.0f;
}
void SoundManager::SetSoundVolume(float v) {
  if (SoundManager* m = Manager()) m->soundFx->volume = v;
}

void SoundManager::PlaySound(const Clip& clip, engine::AudioSource* audioOut) {
  PlaySound(clip, audioOut, 1.0f);
}

void SoundManager::PlaySound(const Clip& clip, engine::AudioSource* audioOut, float volume) {
  if (!clip || !audioOut) return;
  SoundManager* m = Manager();
  // The player's identity picks the path. Only the manager's own music player has its clip
  // replaced; without a manager every player takes the one-shot path at full effects volume.
  if (m && audioOut == m->musicAudio.get()) {
    audioOut->clip = clip;
    audioOut->Play();
    return;
  }
  // The one-shot is scaled by the player's own volume too, so effects volume 0 silences it.
  float fx = m ? m->soundFx->volume : 1.0f;
  // With the sound switch off fx is 0, so a clip asked for at 0.5 gets 0 x 0.5 = 0.
  audioOut->PlayOnce(clip, fx * volume);
}

void SoundManager::PlaySfx(const Clip& clip) {
  if (SoundManager* m = Manager()) PlaySound(clip, m->soundFx.get());
}
void SoundManager::PlaySfx(const Clip& clip, float volume) {
  if (SoundManager* m = Manager()) PlaySound(clip, m->soundFx.get(), volume);
}

void SoundManager::PlaySfx(const std::vector<Clip>& clips) {
  SoundManager* m = Manager();
  // The list must be tested before the draw, because an empty one has no valid index.
  if (!m || clips.empty()) return;
  PlaySound(clips[engine::Random::Range(0, static_cast<int>(clips.size()))], m->soundFx.get());
}
void SoundManager::PlaySfx(const std::vector<Clip>& clips, float volume) {
  SoundManager* m = Manager();
  if (!m || clips.empty()) return;
  PlaySound(clips[engine::Random::Range(0, static_cast<int>(clips.size()))], m->soundFx.get(), volume);
}

void SoundManager::PlayMusic(const Clip& clip, bool loop) {
  SoundManager* m = Manager();
  if (!m) return;
  // Looping belongs to the player, not to the clip, and stays as set here until the next call with
  // a bool.
  m->musicAudio->loop = loop;
  PlaySound(clip, m->musicAudio.get());
}
void SoundManager::PlayMusic(const Clip& clip, float volume) {
  if (SoundManager* m = Manager()) PlaySound(clip, m->musicAudio.get(), volume);
}
void SoundManager::PlayGameMusic() {
  if (SoundManager* m = Manager()) PlayMusic(m->musicsGame, m->musicsGameVolume);
}
void SoundManager::ResetMusic() {
  SoundManager* m = Manager();
  if (!m) return;
  m->musicAudio->Stop();
  m->musicAudio->Play();
}
void SoundManager::PauseMusic(bool isPause) {
  // Mute leaves the volume alone, so the level chosen by the music switch is still there after
  // unmuting.
  if (SoundManager* m = Manager()) m->musicAudio->mute = isPause;
}
void SoundManager::Click() {
  if (SoundManager* m = Manager()) PlaySfx(m->soundClick, 1.0f);
}

void SoundManager::ApplySoundSwitch(bool on) {
  SetSoundVolume(on ? 1.0f : 0.0f);
}
void SoundManager::ApplyMusicSwitch(bool on) {
  // On means musicsGameVolume, not 1: with its default the music returns at 0.5.
  if (SoundManager* m = Manager()) SetMusicVolume(on ? m->musicsGameVolume : 0.0f);
}

void SoundManager::ApplyStartSwitches() {
  // Only switches that are off act here; one that is on leaves the volume the player already has.
  if (!GlobalValue::isSound) SetSoundVolume(0.0f);
  if (!GlobalValue::isMusic) SetMusicVolume(0.0f);
}

void SoundManager::PlayFinishPanelMusic() {
  SoundManager* m = Manager();
  if (!m) return;
  PauseMusic(false);
  // The volume has to be set separately, because starting a clip on the music player does not
  // change it. Looping is turned off by the call below, so the clip ends by itself.
  ApplyMusicSwitch(GlobalValue::isMusic);
  PlayMusic(m->musicFinishPanel, false);
}

}  // namespace game
