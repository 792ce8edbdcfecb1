#pragma once
// Where a frame's time goes (--stats): the whole frame's work, the simulation (everything but
// drawing and presenting), the drawing and the presenting, averaged over each second of real time,
// and how many frames a second reached the screen.
#include <string>

namespace engine {

class FrameStats {
 public:
  struct Summary {
    int frames = 0;
    double frameMs = 0, simulationMs = 0, drawMs = 0, presentMs = 0;
    double presentsPerSecond = 0;
  };

  static FrameStats& Get();

  // One frame that ended at `now` (seconds): its work, the parts of it spent drawing and
  // presenting, and whether it was presented. True when this frame closed a second, whose
  // summary `last()` then holds.
  bool Add(double now, double frameSeconds, double drawSeconds, double presentSeconds, bool presented);
  const Summary& last() const { return last_; }
  void Reset();

  // "frame 2.10 ms, simulation 0.80 ms, draw 1.10 ms, present 0.20 ms, present 60.0/s"
  static std::string Format(const Summary& s);

 private:
  double start_ = -1.0;
  int frames_ = 0, presents_ = 0;
  double frame_ = 0, draw_ = 0, present_ = 0;
  Summary last_;
};

}  // namespace engine
