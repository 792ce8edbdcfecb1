#pragma once
// One animation: a sequence of sprite frames at a frame rate, optional transform tracks (local
// position, rotation about z, scale of the object or of a child by path) and events at authored
// times that call a named method on the components of the animated object.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace engine {

struct Sprite;

struct AnimationFrame {
  std::string name;                // frame name in the atlas
  std::shared_ptr<Sprite> sprite;  // null when the clip names no atlas or the frame is missing
};

struct AnimationKey {
  float time = 0.0f;
  vec3 value{0.0f};  // rotation keys use x (degrees)
};

enum class TrackProperty { Position, Rotation, Scale };

struct AnimationTrack {
  std::string path;  // "" = the animated object, else a descendant ("Body/Sword")
  TrackProperty property = TrackProperty::Position;
  int dimensions = 2;              // 2: x and y only (z kept), 3: x, y and z
  std::vector<AnimationKey> keys;  // sorted by time
  // The value at `t`: linear between keys, held before the first and after the last.
  vec3 Sample(float t) const;
};

struct AnimationEvent {
  float time = 0.0f;
  std::string method;
  Value arg;
};

struct AnimationClip {
  std::string name;
  float fps = 12.0f;
  float length = 0.0f;  // seconds; frames / fps unless authored
  std::vector<AnimationFrame> frames;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time, within [0, length]

  // Index of the frame shown at `t` seconds into the clip (t within [0, length]).
  int FrameAt(float t) const;
};

}  // namespace engine
