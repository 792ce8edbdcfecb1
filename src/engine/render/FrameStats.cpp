/*
 * Sums frame timings and, about once per second, turns them into averages. Add returns true when a
 * new summary is ready and then starts the next window.
 */
#include "engine/render/FrameStats.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>

namespace engine {

FrameStats& FrameStats::Get() {
  static FrameStats stats;
  return stats;
}

void FrameStats::Reset() {
  *this = FrameStats();
}

bool FrameStats::Add(double now, double frameSeconds, double drawSeconds, double presentSeconds,
                     bool presented) {
  // The first frame began before `now`, so its own time is counted in the span.
  if (start_ < 0.0) start_ = now - frameSeconds;
  ++frames_;
  presents_ += presented ? 1 : 0;
  frame_ += frameSeconds;
  draw_ += drawSeconds;
  present_ += presentSeconds;
  const double span = now - start_;
  if (span < 1.0) return false;
  const double n = frames_;
  last_.frames = frames_;
  last_.frameMs = frame_ / n * 1000.0;
  last_.drawMs = draw_ / n * 1000.0;
  last_.presentMs = present_ / n * 1000.0;
  // Simulation is what drawing and presenting leave of the frame, never below zero.
  last_.simulationMs = std::max(0.0, last_.frameMs - last_.drawMs - last_.presentMs);
  // Uses the real span: 51 presents over 1.02 s give 50 per second.
  last_.presentsPerSecond = presents_ / span;
  start_ = now;
  frames_ = presents_ = 0;
  frame_ = draw_ = present_ = 0;
  return true;
}

std::string FrameStats::Format(const Summary& s) {
  return fmt::format(
      "frame {:.2f} ms, simulation {:.2f} ms, draw {:.2f} ms, present {:.2f} ms, present {:.1f}/s", s.frameMs,
      s.simulationMs, s.drawMs, s.presentMs, s.presentsPerSecond);
}

}  // namespace engine
