#pragma once
// Captures every sound played while it exists (header only: include it from test programs that
// link the audio module). It switches the game's output to a fresh recording and sets the global
// volume, mute and listener back to their start values.
#include <string_view>

#include "engine/audio/Audio.h"

namespace engine::testing {

class SoundCapture {
 public:
  SoundCapture() : rec_(Audio::Get().UseRecording()) {
    Audio::Get().SetVolume(1.0f);
    Audio::Get().SetMuted(false);
    Audio::Get().SetListenerPosition({0, 0, 0});
  }
  ~SoundCapture() { Audio::Get().UseRecording(); }
  SoundCapture(const SoundCapture&) = delete;
  SoundCapture& operator=(const SoundCapture&) = delete;

  RecordingBackend& recording() { return rec_; }
  const std::vector<RecordingBackend::PlayRecord>& plays() const { return rec_.plays(); }
  int Count(std::string_view clip) const { return rec_.CountPlays(clip); }
  const RecordingBackend::PlayRecord* last() const { return rec_.LastPlay(); }

 private:
  RecordingBackend& rec_;
};

}  // namespace engine::testing
