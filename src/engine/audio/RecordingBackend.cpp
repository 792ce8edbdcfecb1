/*
 * Each Play adds an entry to a log and, when the clip has a length, a voice in a map keyed by id.
 * Update advances the voices and drops finished ones, so presence in the map is what "playing"
 * means. The log outlives the voices, which lets queries look back after a sound has ended.
 */
#include "engine/audio/RecordingBackend.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

// Ids count up from 1, leaving 0 to mean that nothing was played.
int RecordingBackend::Play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& p) {
  if (!clip) return 0;
  int id = ++nextVoice_;
  // A full log loses its oldest 32768 entries in one go, so the costly shift is rare.
  if (plays_.size() >= kMaxPlays) plays_.erase(plays_.begin(), plays_.begin() + kMaxPlays / 2);
  plays_.push_back(
      {id, clip->name, clip->assetPath, p.gain, p.pan, p.pitch, p.loop, p.oneShot, Time::frameCount()});
  Voice v;
  v.id = id;
  v.clip = clip->name;
  v.gain = p.gain;
  v.pan = p.pan;
  v.pitch = p.pitch;
  v.loop = p.loop;
  v.oneShot = p.oneShot;
  // A 2 second clip at pitch 2 lasts 1 second.
  v.duration = p.pitch > 0.0f ? clip->length() / p.pitch : clip->length();
  // An empty clip that does not loop is over at once; an empty loop would never be heard either.
  if (v.duration <= 0.0) return id;
  voices_[id] = std::move(v);
  return id;
}

void RecordingBackend::Set(int id, float gain, float pan) {
  if (auto it = voices_.find(id); it != voices_.end()) {
    it->second.gain = gain;
    it->second.pan = pan;
  }
}

void RecordingBackend::Stop(int id) {
  voices_.erase(id);
}

bool RecordingBackend::IsPlaying(int id) const {
  return voices_.count(id) != 0;
}

void RecordingBackend::StopAll() {
  voices_.clear();
}

void RecordingBackend::Update(float realDelta) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    v.elapsed += realDelta;
    if (!v.loop && v.elapsed >= v.duration)
      it = voices_.erase(it);
    else
      ++it;
  }
}

int RecordingBackend::CountPlays(std::string_view clip) const {
  return static_cast<int>(
      std::count_if(plays_.begin(), plays_.end(), [&](const PlayRecord& p) { return p.clip == clip; }));
}

const RecordingBackend::Voice* RecordingBackend::voice(int id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

std::vector<const RecordingBackend::Voice*> RecordingBackend::playingVoices() const {
  std::vector<const Voice*> out;
  for (auto& [id, v] : voices_) out.push_back(&v);
  // Map order is unspecified; sorting by id gives start order.
  std::sort(out.begin(), out.end(), [](const Voice* a, const Voice* b) { return a->id < b->id; });
  return out;
}

// The id counter runs on, so old ids are not reused.
void RecordingBackend::Clear() {
  plays_.clear();
  voices_.clear();
}

}  // namespace engine
