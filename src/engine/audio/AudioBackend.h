#pragma once
// Where sounds go: the SDL mixer device, or a recording that keeps every play (tests, --mute,
// headless runs, machines without an audio device). A voice is one playing sound; its id is never
// reused within a backend.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

struct VoiceParams {
  float gain = 1.0f;   // 0..1, everything included (global volume, source volume, distance)
  float pan = 0.0f;    // -1 left .. 0 centre .. 1 right
  float pitch = 1.0f;  // playback rate; fixed when the voice starts
  bool loop = false;
  bool oneShot = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Starts a voice and returns its id, or 0 when nothing could be played.
  virtual int Play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params) = 0;
  // Changes the level and the pan of a playing voice.
  virtual void Set(int voice, float gain, float pan) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void StopAll() = 0;
  // Once a frame, with the real time that has passed.
  virtual void Update(float /*realDelta*/) {}
};

}  // namespace engine
