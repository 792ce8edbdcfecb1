#pragma once
// The game's sound output: which backend plays (the SDL mixer device or a recording), the global
// volume and mute, and the listener that positional sources are heard from (the camera). As an
// engine system it brings every playing source up to date once a frame, after the late frame
// update, so volume, mute and position changes of the frame are heard.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

class AudioSource;
class AudioListener;

class Audio : public System {
 public:
  // The one instance; it joins the runtime's frame when first used.
  static Audio& Get();

  // Picks the output at start: the mixer device unless `silent` (--mute, --headless). A machine
  // without an audio device is no error: the game runs silent and says so once.
  void Start(bool silent);
  // A fresh recording output (tests): every play from now on is logged in `recording()`.
  RecordingBackend& UseRecording();
  // Stops every sound and closes the device (before SDL_Quit).
  void Shutdown();

  AudioBackend& backend() { return *backend_; }
  RecordingBackend* recording() { return recording_; }
  bool hasDevice() const { return device_; }

  float volume() const { return volume_; }
  void SetVolume(float v);
  bool muted() const { return muted_; }
  void SetMuted(bool m) { muted_ = m; }

  // Where positional sources are heard from. An enabled `AudioListener` (on the camera) sets it
  // every frame; without one it stays where it was last set.
  vec3 listenerPosition() const { return listener_; }
  void SetListenerPosition(vec3 p) { listener_ = p; }

  // Gain factor (0..1) and pan (-1..1) of a positional sound at `position`. The distance is taken
  // in the x/y plane (the camera stands back along z): full level within `minDistance`, falling
  // linearly to silence at `maxDistance`; the pan follows the horizontal offset, fully to one
  // side at `maxDistance`.
  void Spatialize(vec3 position, float minDistance, float maxDistance, float& gain, float& pan) const;

  // Internal: sources with voices and listeners sign up here.
  void Track(AudioSource* s);
  void AddListener(AudioListener* l);
  void RemoveListener(AudioListener* l);

  void Render() override;
  int order() const override { return 900; }

 private:
  Audio();
  ~Audio() override;
  void SetBackend(std::unique_ptr<AudioBackend> b, RecordingBackend* rec, bool device);

  std::unique_ptr<AudioBackend> backend_;
  RecordingBackend* recording_ = nullptr;
  bool device_ = false;
  float volume_ = 1.0f;
  bool muted_ = false;
  vec3 listener_{0.0f};
  std::vector<Ref<AudioSource>> tracked_;
  std::vector<Ref<AudioListener>> listeners_;
};

}  // namespace engine
