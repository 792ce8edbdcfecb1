#pragma once
// A timeline of keys and pointers by frame, for tests, demos (--input FILE) and recordings
// (--record FILE). Frame 0 is the first frame after the timeline starts playing or recording.
//
// {"frames": [
//   {"frame": 10, "down": ["Space", "RightArrow"]},
//   {"frame": 14, "up": ["Space"]},
//   {"frame": 20, "pointers": [{"id": 1, "x": 640, "y": 360, "down": true}]},
//   {"frame": 21, "pointer": {"id": 1, "x": 700, "y": 360}},
//   {"frame": 25, "pointer": {"id": 1, "up": true}}]}
//
// Keys go by their data names (engine/input/Key.h). A key listed under both "down" and "up" in
// one frame is tapped (down, then up) when it was not held, and pressed again (up, then down)
// when it was. A pointer entry with "down" presses pointer `id` at (x, y), one with "up" lifts it,
// one with neither moves it; positions are window pixels, top left origin; id 0 is the mouse.
//
// A recording also says how its session ran, so that it plays back the same: "seed", the random
// seed (a whole number of 0 or more), and "level", the level it was played on (1 or more; only
// for people reading the file). Both are optional.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "engine/input/Key.h"

namespace engine {

struct InputScriptPointer {
  int id = 0;
  bool hasPosition = false;
  vec2 position{0.0f};
  bool down = false;
  bool up = false;
};

struct InputScriptFrame {
  int64_t frame = 0;
  std::vector<Key> down;
  std::vector<Key> up;
  std::vector<InputScriptPointer> pointers;
  bool empty() const { return down.empty() && up.empty() && pointers.empty(); }
};

class InputScript {
 public:
  std::vector<InputScriptFrame> frames;  // by frame number, one entry a frame
  std::optional<uint64_t> seed;          // the random seed the session ran with
  std::optional<int> level;              // the level the session played

  // Bad entries are logged with the file and their place and left out. Null when the file is
  // missing or not JSON.
  static std::optional<InputScript> Load(const std::string& path);
  static InputScript FromJson(const Json& j, const std::string& file);
  Json ToJson() const;
  // Writes the timeline; false (and one log line) when the file cannot be written.
  bool Save(const std::string& path) const;

  // The entry of `frame`, made when missing (kept in frame order).
  InputScriptFrame& At(int64_t frame);
  const InputScriptFrame* Find(int64_t frame) const;
  int64_t lastFrame() const { return frames.empty() ? -1 : frames.back().frame; }
};

}  // namespace engine
