#pragma once
// The SDL_mixer device: 16-bit stereo at 44.1 kHz on 64 channels, grown up to 256 when every
// channel is busy, so one-shots overlap freely.
//
// Pitch: SDL_mixer plays chunks at one fixed rate, so a pitched voice plays a copy of the clip
// resampled by SDL's audio stream (the clip is read as if recorded at rate × pitch). Copies are
// made once per clip and pitch step of 0.05 and kept while the clip lives. The pitch of a voice is
// fixed when it starts.
#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixerBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 64;
  static constexpr int kMaxChannels = 256;

  MixerBackend() = default;
  ~MixerBackend() override;
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  // Opens the device; false with `error` set when there is none.
  bool Open(std::string& error);
  void Close();

  const char* name() const override { return "mixer"; }
  int Play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params) override;
  void Set(int voice, float gain, float pan) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void StopAll() override;
  void Update(float realDelta) override;

 private:
  struct Cached {
    std::weak_ptr<AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip, float pitch);
  int ChannelOf(int voice) const;
  void Apply(int channel, float gain, float pan);
  void PurgeUnused();

  bool open_ = false;
  bool subsystem_ = false;
  int freq_ = 44100;
  int channels_ = 2;
  std::vector<int> channelVoice_;  // voice id now on each mixer channel
  std::unordered_map<int, int> voiceChannel_;
  std::unordered_map<uint64_t, Cached> chunks_;  // key: clip serial × 256 + pitch step
  int nextVoice_ = 0;
  float sincePurge_ = 0.0f;
};

}  // namespace engine
