/*
 * Plays clips on SDL_mixer channels. Play gets a chunk converted to the device format and the
 * wanted pitch, starts it on a free channel and gives that run a new voice id. Two tables link
 * voices and channels in both directions, and ChannelOf trusts a link only when both agree, since
 * channels are reused and ids are not. Update clears ended voices and now and then frees chunks
 * whose clip is gone. Open must succeed before Play can start anything.
 */
#include "engine/audio/MixerBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr float kPitchStep = 0.05f;
constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 3.0f;
}  // namespace

MixerBackend::~MixerBackend() {
  Close();
}

bool MixerBackend::Open(std::string& error) {
  if (open_) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    // Remembers that the audio subsystem was started here, so that Close does not shut down one
    // that other code started.
    subsystem_ = true;
  }
  // No format changes allowed: SDL converts to the device, and our chunks are made for this format.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    error = Mix_GetError();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    return false;
  }
  Uint16 fmt = 0;
  // Reads back the format actually in use; ChunkFor converts to this rate and channel count.
  Mix_QuerySpec(&freq_, &fmt, &channels_);
  Mix_AllocateChannels(kChannels);
  channelVoice_.assign(kChannels, 0);
  open_ = true;
  return true;
}

void MixerBackend::Close() {
  if (!open_) return;
  // Playback must end before the chunks are freed, and the chunks are freed while the mixer is
  // still open.
  Mix_HaltChannel(-1);
  for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
  chunks_.clear();
  voiceChannel_.clear();
  channelVoice_.clear();
  Mix_CloseAudio();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
  open_ = false;
}

Mix_Chunk* MixerBackend::ChunkFor(const std::shared_ptr<AudioClip>& clip, float pitch) {
  // Pitches are rounded to steps of 0.05 so that near-equal pitches share a chunk: 1.52 becomes
  // step 30, played as 1.5. The limits give steps 2 to 60, which stay below 256 and so cannot run
  // into the next serial's keys.
  int step = static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) / kPitchStep));
  uint64_t key = clip->serial() * 256u + static_cast<uint64_t>(step);
  if (auto it = chunks_.find(key); it != chunks_.end()) {
    // A copied clip carries the same serial, so the key alone does not prove a match. On a
    // mismatch the old chunk is replaced, and Mix_FreeChunk halts channels still playing it.
    if (it->second.clip.lock() == clip) return it->second.chunk;
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }
  if (clip->samples.empty()) return nullptr;
  // Reading the clip as if it were recorded faster raises its pitch and shortens it.
  int srcRate = std::max(1, static_cast<int>(std::lround(clip->frequency * step * kPitchStep)));
  // At step 30 a 22050 Hz clip is declared as 33075 Hz. One second of it then fills 29400 frames
  // at 44100 Hz, about 0.67 s, and sounds higher.
  SDL_AudioStream* s = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip->channels), srcRate,
                                          AUDIO_S16SYS, static_cast<Uint8>(channels_), freq_);
  if (!s) {
    log::Error("Cannot convert sound {}: {}", clip->name, SDL_GetError());
    return nullptr;
  }
  Mix_Chunk* chunk = nullptr;
  if (SDL_AudioStreamPut(s, clip->samples.data(), static_cast<int>(clip->samples.size() * sizeof(int16_t))) ==
          0 &&
      SDL_AudioStreamFlush(s) == 0) {
    int avail = SDL_AudioStreamAvailable(s);
    auto* buf = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(std::max(avail, 4))));
    int got = buf ? SDL_AudioStreamGet(s, buf, avail) : -1;
    if (got > 0) {
      chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
      // Marks the buffer as owned by the chunk, so Mix_FreeChunk releases it too; this is why both
      // come from SDL_malloc.
      chunk->allocated = 1;
      chunk->abuf = buf;
      chunk->alen = static_cast<Uint32>(got);
      chunk->volume = MIX_MAX_VOLUME;
    } else {
      SDL_free(buf);
    }
  }
  SDL_FreeAudioStream(s);
  if (!chunk) {
    log::Error("Cannot convert sound {}", clip->name);
    return nullptr;
  }
  // Only a weak reference to the clip is kept, so this table does not keep clips alive and
  // PurgeUnused can tell when one is gone.
  chunks_[key] = {clip, chunk};
  return chunk;
}

int MixerBackend::Play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& p) {
  if (!open_ || !clip) return 0;
  Mix_Chunk* chunk = ChunkFor(clip, p.pitch);
  if (!chunk) return 0;
  int ch = Mix_PlayChannel(-1, chunk, p.loop ? -1 : 0);
  if (ch < 0) {
    // No channel was free: the number is doubled up to kMaxChannels and the start is tried once
    // more.
    int n = static_cast<int>(channelVoice_.size());
    if (n >= kMaxChannels) return 0;  // every channel busy: this one is dropped
    n = std::min(n * 2, kMaxChannels);
    Mix_AllocateChannels(n);
    channelVoice_.resize(static_cast<size_t>(n), 0);
    ch = Mix_PlayChannel(-1, chunk, p.loop ? -1 : 0);
    if (ch < 0) return 0;
  }
  if (ch >= static_cast<int>(channelVoice_.size())) channelVoice_.resize(static_cast<size_t>(ch) + 1, 0);
  // The channel's last voice may have ended since the last Update. Its entry goes now, or it would
  // stay in the table for as long as the new sound plays.
  if (int old = channelVoice_[static_cast<size_t>(ch)]) voiceChannel_.erase(old);
  int id = ++nextVoice_;
  channelVoice_[static_cast<size_t>(ch)] = id;
  voiceChannel_[id] = ch;
  // A channel keeps the volume of its previous sound, so the levels are set for each new voice.
  Apply(ch, p.gain, p.pan);
  return id;
}

// Returns -1 for voices that were stopped, forgotten or replaced on their channel, which makes Set
// and Stop harmless for old ids.
int MixerBackend::ChannelOf(int voice) const {
  auto it = voiceChannel_.find(voice);
  if (it == voiceChannel_.end()) return -1;
  int ch = it->second;
  if (ch < 0 || ch >= static_cast<int>(channelVoice_.size()) ||
      channelVoice_[static_cast<size_t>(ch)] != voice)
    return -1;
  return ch;
}

void MixerBackend::Apply(int ch, float gain, float pan) {
  Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  // Balance: the far side fades, the near side stays at full level.
  pan = std::clamp(pan, -1.0f, 1.0f);
  // Pan 0.5 gives left 128 and right 255; pan 0 gives 255 on both sides.
  auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
  auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
  Mix_SetPanning(ch, left, right);
}

void MixerBackend::Set(int voice, float gain, float pan) {
  int ch = ChannelOf(voice);
  if (ch >= 0) Apply(ch, gain, pan);
}

void MixerBackend::Stop(int voice) {
  int ch = ChannelOf(voice);
  if (ch >= 0) {
    Mix_HaltChannel(ch);
    channelVoice_[static_cast<size_t>(ch)] = 0;
  }
  voiceChannel_.erase(voice);
}

bool MixerBackend::IsPlaying(int voice) const {
  int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerBackend::StopAll() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  std::fill(channelVoice_.begin(), channelVoice_.end(), 0);
  voiceChannel_.clear();
}

void MixerBackend::Update(float realDelta) {
  if (!open_) return;
  // Forget voices that have ended.
  for (auto it = voiceChannel_.begin(); it != voiceChannel_.end();) {
    int ch = it->second;
    if (!Mix_Playing(ch)) {
      channelVoice_[static_cast<size_t>(ch)] = 0;
      it = voiceChannel_.erase(it);
    } else {
      ++it;
    }
  }
  sincePurge_ += realDelta;
  // Purging scans the channels for each orphaned chunk, so it runs about every 5 seconds of real
  // time instead of each frame.
  if (sincePurge_ >= 5.0f) {
    sincePurge_ = 0.0f;
    PurgeUnused();
  }
}

void MixerBackend::PurgeUnused() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (!it->second.clip.expired()) {
      ++it;
      continue;
    }
    // The clip may be gone while its sound still plays. Freeing the chunk now would cut that sound
    // off, so it waits for a later purge.
    bool busy = false;
    for (int ch = 0; ch < static_cast<int>(channelVoice_.size()) && !busy; ++ch)
      busy = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk;
    if (busy) {
      ++it;
      continue;
    }
    Mix_FreeChunk(it->second.chunk);
    it = chunks_.erase(it);
  }
}

}  // namespace engine
