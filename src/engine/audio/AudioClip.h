#pragma once
// A sound loaded from `assets/audio` (WAV, or OGG and the other formats SDL_mixer decodes while the
// mixer is open). The samples are kept as signed 16-bit PCM at the file's own rate and channel
// count; each output backend makes what it plays from them (the mixer converts and resamples them
// once per pitch it is asked for).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr const char* kAssetKind = "audio";
  std::string assetPath;  // as data names it ("audio/jump.wav")
  std::string name;       // file name without folder and extension ("jump")

  int frequency = 22050;  // samples per second and channel
  int channels = 1;       // 1 mono, 2 stereo (interleaved)
  std::vector<int16_t> samples;

  // Length in seconds at pitch 1.
  float length() const;
  int frameCount() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  uint64_t serial() const { return serial_; }

  // Loads (once per path) a clip; `path` is relative to the assets folder or absolute. A name
  // without extension tries ".wav", then ".ogg". Logs one line naming the file and returns null
  // when it is missing or cannot be decoded.
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  // A clip made in code (tests, generated effects).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples,
                                                int frequency = 22050, int channels = 1);
  // A silent clip of the given length (tests that only care about timing).
  static std::shared_ptr<AudioClip> Silence(std::string name, float seconds, int frequency = 22050);
  static void ClearCache();
  static std::string ResolvePath(const std::string& path);

  AudioClip();

 private:
  uint64_t serial_ = 0;
};

}  // namespace engine
