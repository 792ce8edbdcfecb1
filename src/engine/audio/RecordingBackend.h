#pragma once
// An output with no device: it keeps a log of every play and follows each voice in real time, so
// tests can ask what was played, how loud, on which side, and whether it still plays.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingBackend : public AudioBackend {
 public:
  // The log keeps the most recent plays; older ones are dropped past this many.
  static constexpr size_t kMaxPlays = 65536;

  struct PlayRecord {
    int voice = 0;
    std::string clip;   // clip name ("jump")
    std::string path;   // asset path
    float gain = 0.0f;  // level when it started
    float pan = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    int64_t frame = 0;  // engine frame it started in
  };
  struct Voice {
    int id = 0;
    std::string clip;
    float gain = 0.0f;  // current level
    float pan = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    double elapsed = 0.0;   // real seconds since it started
    double duration = 0.0;  // clip length / pitch
  };

  const char* name() const override { return "recording"; }
  int Play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params) override;
  void Set(int voice, float gain, float pan) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void StopAll() override;
  void Update(float realDelta) override;

  const std::vector<PlayRecord>& plays() const { return plays_; }
  int CountPlays(std::string_view clip) const;
  const PlayRecord* LastPlay() const { return plays_.empty() ? nullptr : &plays_.back(); }
  // A voice that still plays, or null.
  const Voice* voice(int id) const;
  std::vector<const Voice*> playingVoices() const;
  void Clear();

 private:
  std::vector<PlayRecord> plays_;
  std::unordered_map<int, Voice> voices_;
  int nextVoice_ = 0;
};

}  // namespace engine
