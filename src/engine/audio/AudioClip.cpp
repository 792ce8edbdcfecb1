/*
 * Turns sound files or samples made in code into 16-bit clips. Load looks in the cache, resolves
 * the path, picks a decoder by extension and caches the clip only on success, so a failed path is
 * tried and logged again at the next call. WAV files are decoded by SDL alone, while other formats
 * need the open mixer device. The cache shares ownership of its clips, which keeps them alive
 * until ClearCache even when no source uses them.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
  return cache;
}

// Counts from 1. Each constructed clip takes a new number, and the mixer builds its chunk keys
// from it.
uint64_t NextSerial() {
  static uint64_t next = 0;
  return ++next;
}

// Converts any SDL audio buffer to signed 16-bit at the same rate and channel count.
bool ToS16(const Uint8* data, Uint32 len, SDL_AudioFormat fmt, int channels, int rate,
           std::vector<int16_t>& out) {
  // Already in the target format: two bytes make one sample, so 8 bytes become 4 samples.
  if (fmt == AUDIO_S16SYS) {
    out.assign(reinterpret_cast<const int16_t*>(data), reinterpret_cast<const int16_t*>(data) + len / 2);
    return true;
  }
  SDL_AudioStream* s = SDL_NewAudioStream(fmt, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                                          static_cast<Uint8>(channels), rate);
  if (!s) return false;
  // The flush makes the stream release what it still holds back for conversion; without it the end
  // of the sound could be missing.
  bool ok = SDL_AudioStreamPut(s, data, static_cast<int>(len)) == 0 && SDL_AudioStreamFlush(s) == 0;
  if (ok) {
    out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(s)) / 2);
    int got = SDL_AudioStreamGet(s, out.data(), static_cast<int>(out.size() * 2));
    ok = got >= 0;
    if (ok) out.resize(static_cast<size_t>(got) / 2);
  }
  SDL_FreeAudioStream(s);
  return ok;
}

bool DecodeWav(const std::string& file, AudioClip& clip, std::string& error) {
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &buf, &len)) {
    error = SDL_GetError();
    return false;
  }
  bool ok = spec.channels >= 1 && spec.channels <= 8 && spec.freq > 0 &&
            ToS16(buf, len, spec.format, spec.channels, spec.freq, clip.samples);
  // Freed before the result is checked, so a failed conversion does not leak the buffer.
  SDL_FreeWAV(buf);
  if (!ok) {
    error = "unsupported sample format";
    return false;
  }
  clip.frequency = spec.freq;
  clip.channels = spec.channels;
  return true;
}

// Formats other than WAV go through SDL_mixer, which needs the open device; the chunk then holds
// the device's format.
bool DecodeWithMixer(const std::string& file, AudioClip& clip, std::string& error) {
  int freq = 0, channels = 0;
  Uint16 fmt = 0;
  // Mix_QuerySpec returns 0 while no device is open, and Mix_LoadWAV needs an open device to know
  // which format to convert to.
  if (Mix_QuerySpec(&freq, &fmt, &channels) == 0) {
    error = "only WAV files can be read while the game runs without an audio device";
    return false;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) {
    error = Mix_GetError();
    return false;
  }
  bool ok = ToS16(chunk->abuf, chunk->alen, fmt, channels, freq, clip.samples);
  Mix_FreeChunk(chunk);
  if (!ok) {
    error = "unsupported sample format";
    return false;
  }
  clip.frequency = freq;
  clip.channels = channels;
  return true;
}

std::string Lower(std::string s) {
  // The cast matters because tolower is undefined for negative char values other than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

AudioClip::AudioClip() : serial_(NextSerial()) {}

float AudioClip::length() const {
  // Counts frames, not samples: 44100 stereo samples at 22050 Hz are 22050 frames, which last 1
  // second.
  return frequency > 0 ? static_cast<float>(frameCount()) / static_cast<float>(frequency) : 0.0f;
}

std::string AudioClip::ResolvePath(const std::string& path) {
  std::filesystem::path p(path);
  if (p.is_absolute()) return path;
  return (std::filesystem::path(SB_ASSETS_DIR) / p).string();
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  // The key is the path exactly as asked for, so "audio/jump" and "audio/jump.wav" become two
  // separate clips even if they name the same file.
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;

  std::string file = ResolvePath(path);
  std::error_code ec;
  // Anything after the last dot counts as an extension, so "jump.v2" is not tried with ".wav". If
  // neither ending exists, the bare name falls through to the check below and is logged as not
  // found.
  if (std::filesystem::path(file).extension().empty()) {
    for (const char* ext : {".wav", ".ogg"})
      if (std::filesystem::exists(file + ext, ec)) {
        file += ext;
        break;
      }
  }
  if (!std::filesystem::is_regular_file(file, ec)) {
    log::Error("Sound file {} not found (asked for \"{}\")", file, path);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->assetPath = path;
  clip->name = std::filesystem::path(file).stem().string();
  std::string error;
  bool ok = Lower(std::filesystem::path(file).extension().string()) == ".wav"
                ? DecodeWav(file, *clip, error)
                : DecodeWithMixer(file, *clip, error);
  if (!ok) {
    log::Error("Cannot read sound file {}: {}", file, error);
    return nullptr;
  }
  if (clip->samples.empty()) log::Warn("Sound file {} holds no samples", file);
  cache[path] = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int frequency, int channels) {
  auto clip = std::make_shared<AudioClip>();
  // Copied here because the next line moves the string out of `name`.
  clip->assetPath = name;
  clip->name = std::move(name);
  clip->samples = std::move(samples);
  clip->frequency = frequency > 0 ? frequency : 22050;
  clip->channels = channels >= 1 ? channels : 1;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, float seconds, int frequency) {
  // Adding 0.5 rounds to the nearest frame: 0.5 s at 11025 Hz is 5512.5 and becomes 5513. Zero or
  // negative lengths give an empty clip.
  size_t n = seconds > 0.0f ? static_cast<size_t>(seconds * static_cast<float>(frequency) + 0.5f) : 0;
  return FromSamples(std::move(name), std::vector<int16_t>(n, 0), frequency, 1);
}

// Clips still held elsewhere live on; loading the same path again then makes a new clip with a new
// serial.
void AudioClip::ClearCache() {
  Cache().clear();
}

}  // namespace engine
