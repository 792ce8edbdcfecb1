/*
 * Plays one main sound and overlapping one-shots by holding voice ids of the current backend. Play
 * and PlayOnce compute the levels, start a voice and register the source with Audio, which then
 * calls Refresh once a frame. Refresh drops ended voices and passes on new levels until none is
 * left. An id of 0 means no voice, and ids must be forgotten when the backend changes.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"

namespace engine {

void AudioSource::DeclareFields(Fields<AudioSource>& f) {
  f("clip", &AudioSource::clip);
  f("volume", &AudioSource::volume);
  f("pitch", &AudioSource::pitch);
  f("loop", &AudioSource::loop);
  f("mute", &AudioSource::mute);
  f("playOnEnable", &AudioSource::playOnEnable);
  f("positional", &AudioSource::positional);
  f("minDistance", &AudioSource::minDistance);
  f("maxDistance", &AudioSource::maxDistance);
}

// Multiplies global volume, source volume, `scale` and distance: 0.5 * 0.8 * 1 gives 0.4, and a
// distance factor of 0.5 makes it 0.2. `scale` has no upper limit of its own, so a one-shot may be
// lifted above its source's volume; only the final product is held to 1.
void AudioSource::Levels(float scale, float& gain, float& pan) const {
  Audio& a = Audio::Get();
  pan = 0.0f;
  gain = (mute || a.muted()) ? 0.0f : a.volume() * std::clamp(volume, 0.0f, 1.0f) * std::max(scale, 0.0f);
  if (positional) {
    float g = 1.0f;
    a.Spatialize(transform().position(), minDistance, maxDistance, g, pan);
    gain *= g;
  }
  gain = std::clamp(gain, 0.0f, 1.0f);
}

void AudioSource::Play() {
  AudioBackend& b = Audio::Get().backend();
  // The old sound stops even when the checks below then prevent a new one from starting.
  if (main_.id) b.Stop(main_.id);
  main_ = {};
  if (!clip || !isActiveAndEnabled()) return;
  VoiceParams p;
  Levels(1.0f, p.gain, p.pan);
  p.pitch = std::clamp(pitch, 0.1f, 3.0f);
  p.loop = loop;
  main_.id = b.Play(clip, p);
  if (main_.id) Audio::Get().Track(this);
}

void AudioSource::Stop() {
  AudioBackend& b = Audio::Get().backend();
  if (main_.id) b.Stop(main_.id);
  for (auto& v : oneShots_) b.Stop(v.id);
  main_ = {};
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  return main_.id != 0 && Audio::Get().backend().IsPlaying(main_.id);
}

void AudioSource::PlayOnce(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  if (!c || !isActiveAndEnabled()) return;
  VoiceParams p;
  Levels(volumeScale, p.gain, p.pan);
  p.pitch = std::clamp(pitch, 0.1f, 3.0f);
  p.oneShot = true;
  int id = Audio::Get().backend().Play(c, p);
  if (!id) return;
  // The scale is kept with the id because Refresh works the level out anew each frame.
  oneShots_.push_back({id, volumeScale});
  Audio::Get().Track(this);
}

int AudioSource::playingOneShots() const {
  AudioBackend& b = Audio::Get().backend();
  return static_cast<int>(
      std::count_if(oneShots_.begin(), oneShots_.end(), [&](const Voice& v) { return b.IsPlaying(v.id); }));
}

bool AudioSource::Refresh() {
  AudioBackend& b = Audio::Get().backend();
  float gain = 0.0f, pan = 0.0f;
  if (main_.id) {
    if (b.IsPlaying(main_.id)) {
      Levels(1.0f, gain, pan);
      b.Set(main_.id, gain, pan);
    } else {
      main_ = {};
    }
  }
  // Ended voices go first, so the loop below sets levels only on one-shots that still play.
  oneShots_.erase(
      std::remove_if(oneShots_.begin(), oneShots_.end(), [&](const Voice& v) { return !b.IsPlaying(v.id); }),
      oneShots_.end());
  for (auto& v : oneShots_) {
    Levels(v.scale, gain, pan);
    b.Set(v.id, gain, pan);
  }
  return main_.id != 0 || !oneShots_.empty();
}

// Clears the ids without stopping anything, as Audio silences the backend itself. An old id kept
// past the change could match an unrelated voice in the next backend.
void AudioSource::ForgetVoices() {
  main_ = {};
  oneShots_.clear();
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace engine
