/*
 * Holds the current output backend and updates the playing sources once a frame. A source that
 * starts a voice calls Track; Render then settles the listener position, updates the backend and
 * refreshes the tracked sources, keeping those that still have a voice. Later changes of output go
 * through SetBackend, because a voice id means something only to the backend that gave it out. A
 * recording backend stands in when no device is used, so callers of backend() still get an object.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerBackend.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

Audio& Audio::Get() {
  static Audio audio;
  return audio;
}

Audio::Audio() {
  auto rec = std::make_unique<RecordingBackend>();
  recording_ = rec.get();
  backend_ = std::move(rec);
  Runtime::Get().AddSystem(this);
}

Audio::~Audio() {
  // At exit: sources may be gone already, so only the output is closed.
  Runtime::Get().RemoveSystem(this);
  backend_.reset();
}

// `rec` is either `b` itself, seen as a recording, or null. It is not owned and points into the
// backend that `backend_` keeps alive.
void Audio::SetBackend(std::unique_ptr<AudioBackend> b, RecordingBackend* rec, bool device) {
  // Voices belong to the old backend: sources forget them.
  for (auto& r : tracked_)
    if (AudioSource* s = r.get()) s->ForgetVoices();
  tracked_.clear();
  if (backend_) backend_->StopAll();
  backend_ = std::move(b);
  recording_ = rec;
  device_ = device;
}

void Audio::Start(bool silent) {
  if (silent) {
    log::Info("Sound is off: plays are recorded, not heard");
    UseRecording();
    return;
  }
  auto mixer = std::make_unique<MixerBackend>();
  std::string error;
  if (!mixer->Open(error)) {
    log::Info("No audio device ({}): the game runs silent", error);
    UseRecording();
    return;
  }
  SetBackend(std::move(mixer), nullptr, true);
}

RecordingBackend& Audio::UseRecording() {
  auto rec = std::make_unique<RecordingBackend>();
  RecordingBackend& ref = *rec;
  SetBackend(std::move(rec), &ref, false);
  return ref;
}

void Audio::Shutdown() {
  for (auto& r : tracked_)
    if (AudioSource* s = r.get()) s->ForgetVoices();
  tracked_.clear();
  if (device_) {
    // A recording takes the place of the device, so backend() stays usable for calls that come
    // after the shutdown.
    auto rec = std::make_unique<RecordingBackend>();
    RecordingBackend* p = rec.get();
    SetBackend(std::move(rec), p, false);  // the mixer closes as it is destroyed
  } else if (backend_) {
    backend_->StopAll();
  }
}

void Audio::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
}

void Audio::Spatialize(vec3 position, float minDistance, float maxDistance, float& gain, float& pan) const {
  vec2 d(position.x - listener_.x, position.y - listener_.y);
  float dist = glm::length(d);
  minDistance = std::max(0.0f, minDistance);
  // The small gap keeps the divisions below from dividing by zero. With limits 1 and 20, a sound
  // 10.5 to the right gets gain 1 - 9.5 / 19 = 0.5 and pan 10.5 / 20 = 0.525.
  maxDistance = std::max(maxDistance, minDistance + 1e-4f);
  if (dist <= minDistance)
    gain = 1.0f;
  else if (dist >= maxDistance)
    gain = 0.0f;
  else
    gain = 1.0f - (dist - minDistance) / (maxDistance - minDistance);
  pan = std::clamp(d.x / maxDistance, -1.0f, 1.0f);
}

void Audio::Track(AudioSource* s) {
  for (auto& r : tracked_)
    if (r.get() == s) return;
  tracked_.emplace_back(s);
}

void Audio::AddListener(AudioListener* l) {
  // Removing it first avoids a duplicate and puts a re-enabled listener at the end, where Render
  // looks first.
  RemoveListener(l);
  listeners_.emplace_back(l);
}

void Audio::RemoveListener(AudioListener* l) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [&](const Ref<AudioListener>& r) { return !r || r.get() == l; }),
                   listeners_.end());
}

void Audio::Render() {
  // The most recently enabled listener wins.
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
    if (AudioListener* l = it->get()) {
      listener_ = l->transform().position();
      break;
    }
  backend_->Update(Time::unscaledDeltaTime());
  // The list is rebuilt from a copy: destroyed sources and those whose Refresh returns false drop
  // out until they call Track again.
  auto sources = tracked_;
  tracked_.clear();
  for (auto& r : sources) {
    AudioSource* s = r.get();
    if (s && s->Refresh()) tracked_.push_back(r);
  }
}

}  // namespace engine
