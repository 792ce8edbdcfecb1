#include "engine/app/FramePacer.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace engine {

double FramePacer::After(double now) {
  if (due_ < 0.0) {
    due_ = now + period_;
    return 0.0;
  }
  // Presenting that waits for the display lands about a period after the last frame: go on.
  // Within a twentieth of a period counts as on time, so a 60 Hz display never loses a frame to
  // a sleep that misses its refresh.
  if (now >= due_ - period_ * 0.05) {
    if (now > due_ + period_)
      due_ = now + period_;  // a whole frame late (a slow load, a stall): count from now, not rush
    else if (now < due_)
      due_ = now + period_;  // a display's refresh, a touch early: keep to it
    else
      due_ += period_;
    return 0.0;
  }
  const double sleep = due_ - now;
  due_ += period_;
  return sleep;
}

void FramePacer::Wait() {
  const double now =
      static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  const double sleep = After(now);
  if (sleep > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
}

}  // namespace engine
