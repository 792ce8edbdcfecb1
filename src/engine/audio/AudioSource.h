#pragma once
// A sound player on a scene object: one main clip (music, a looping engine hum) and any number of
// overlapping one-shots. Volume, mute and position are followed while sounds play; a muted source
// keeps its sounds running silently. A positional source is heard louder and to the side by its
// distance to the listener (the camera). Disabling the source or its object stops its sounds.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  // Playback rate and pitch together (0.1..3); applies to sounds started after it is set.
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnEnable = false;
  bool positional = false;
  float minDistance = 1.0f;   // full level within this distance of the listener
  float maxDistance = 20.0f;  // silent beyond

  static void DeclareFields(Fields<AudioSource>& f);

  // Starts `clip` from its beginning (stopping the main sound if it plays).
  void Play();
  void Restart() { Play(); }
  // Stops the main sound and every one-shot of this source.
  void Stop();
  // True while the main sound plays (one-shots do not count).
  bool isPlaying() const;
  // Plays `c` once on top of everything else at volume × `volumeScale`.
  void PlayOnce(const std::shared_ptr<AudioClip>& c, float volumeScale = 1.0f);
  // One-shots of this source that still play.
  int playingOneShots() const;
  // Voice id of the main sound in the backend (0 when it does not play), for tests and tools.
  int mainVoice() const { return isPlaying() ? main_.id : 0; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Internal, from `Audio`: brings the levels up to date; false once nothing plays.
  bool Refresh();
  void ForgetVoices();

 private:
  struct Voice {
    int id = 0;
    float scale = 1.0f;
  };
  void Levels(float scale, float& gain, float& pan) const;
  Voice main_;
  std::vector<Voice> oneShots_;
};

}  // namespace engine
