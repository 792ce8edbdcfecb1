#pragma once
// Keeps a window's frames to 1/60 s when presenting does not wait for the display (no vsync, or a
// software renderer): it sleeps to the next frame's time, never spins. When presenting already
// waited that long it does nothing, so a display's own pace is kept.
#include <cstdint>

namespace engine {

class FramePacer {
 public:
  explicit FramePacer(double period = 1.0 / 60.0) : period_(period) {}

  // `now` is the time in seconds just after presenting; returns how long to sleep before the
  // next frame starts (0: go on at once) and moves the schedule on.
  double After(double now);
  // Sleeps as After says, on the real clock.
  void Wait();

  double period() const { return period_; }

 private:
  double period_;
  double due_ = -1.0;  // when the next frame may start; < 0 before the first
};

}  // namespace engine
