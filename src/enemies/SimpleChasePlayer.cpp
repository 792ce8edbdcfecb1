/*
 * Drives a there-and-back run along x, with isMovingBack choosing the leg and InPlay gating
 * movement and sound. OnEnable starts the show-up and the engine, OnFrame moves and detects both
 * ends, and reaching home deactivates the object. IOnRespawn resets the run. Both ends are fixed
 * in OnCreate, so the route does not change later.
 */
#include "enemies/SimpleChasePlayer.h"

#include "core/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Fade.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

using engine::vec3;

namespace {
bool InPlay() {
  GameManager* gm = GameManager::Instance.get();
  return gm && gm->State == GameState::Playing;
}
}  // namespace

void SimpleChasePlayer::DeclareFields(engine::Fields<SimpleChasePlayer>& f) {
  f("speed", &SimpleChasePlayer::speed);
  f("soundShowUp", &SimpleChasePlayer::soundShowUp);
  f("image", &SimpleChasePlayer::image);
  f("endPoint", &SimpleChasePlayer::endPoint);
  f("sound", &SimpleChasePlayer::sound);
}

void SimpleChasePlayer::OnCreate() {
  if (!image) image = Get<engine::SpriteRenderer>();
  originalPos = transform().position();
  // Taken once: an end point among its children would run along with it.
  endPos = endPoint ? endPoint->transform().position() : originalPos;
  engine::AudioSource* existing = Get<engine::AudioSource>();
  engine::AudioSource& audio = existing ? *existing : object().Add<engine::AudioSource>();
  audio.clip = sound;
  audio.loop = true;
  // Silent until OnFrame raises it during play.
  audio.volume = 0.0f;
  EngineAudio = &audio;
}

void SimpleChasePlayer::OnEnable() {
  if (!InPlay()) return;
  if (engine::SpriteRenderer* s = image.get()) {
    s->color = s->color.WithAlpha(0.0f);
    engine::Fade::Alpha(*s, 1.0f, 0.2f);
  }
  SoundManager::PlaySfx(soundShowUp);
  if (!isMovingBack) EngineOn(true);
}

float SimpleChasePlayer::Heading() const {
  // The sign of the outward leg; multiplying by it lets the same arrival tests serve routes to the
  // left and to the right.
  return endPos.x >= originalPos.x ? 1.0f : -1.0f;
}

void SimpleChasePlayer::EngineOn(bool on) {
  engine::AudioSource* audio = EngineAudio.get();
  if (!audio) return;
  // A loop already running is left alone, so repeated calls do not restart the sound.
  if (on && !audio->isPlaying() && audio->clip) audio->Play();
  if (!on) audio->Stop();
}

void SimpleChasePlayer::OnFrame() {
  engine::AudioSource* audio = EngineAudio.get();
  if (!InPlay()) {
    // Muted rather than stopped, so the loop needs no restart when play resumes.
    if (audio) audio->volume = 0.0f;
    return;
  }
  if (audio) audio->volume = kEngineVolume;
  const float heading = Heading();
  vec3 p = transform().position();
  p.x += (isMovingBack ? -heading : heading) * speed * engine::Time::deltaTime();
  transform().SetPosition(p);
  // Measured along the way it goes, so a long frame that carries it past the point still counts.
  if (!isMovingBack) {
    // From 0 to 20, x = 19.6 leaves 0.4 and turns back; from 0 to -20, x = -19.6 gives -0.4 * -1 =
    // 0.4 as well. Going past makes the value negative, which also passes.
    if ((endPos.x - p.x) * heading <= kArriveDistance) {
      isMovingBack = true;
      EngineOn(false);
    }
  } else if ((p.x - originalPos.x) * heading <= kArriveDistance) {
    object().SetActive(false);
  }
}

void SimpleChasePlayer::IOnRespawn() {
  transform().SetPosition(originalPos);
  // Cleared before the object is switched on, because OnEnable starts the engine only on the
  // outward leg.
  isMovingBack = false;
  object().SetActive(true);
  // Covers an object that was already active and an OnEnable that returned early outside play.
  EngineOn(true);
}

}  // namespace game
