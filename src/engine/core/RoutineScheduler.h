/*
 * Stores each started routine as a RoutineState in a reusable slot and offers one resume call per
 * phase of the frame. Callers hold a RoutineHandle, which State turns back into the slot as long
 * as the generation still matches.
 */
#pragma once
// Keeps the started routines and resumes each when its wait is over.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

struct RoutineState {
  Routine::Handle h;
  Component* owner = nullptr;
  Handle ownerHandle;
  WaitKind wait = WaitKind::None;
  // A point in game time or in unscaled time, depending on the kind of wait.
  double until = 0;
  int64_t waitFrame = 0;
  uint64_t waitStep = 0;
  std::function<bool()> predicate;
  RoutineHandle target;
  uint32_t index = 0;
  uint32_t generation = 1;
  // Position in active_, kept current by Compact; -1 once finished.
  int32_t listPos = -1;
  bool inUse = false;
  bool running = false;
  bool stopped = false;
};

class RoutineScheduler {
 public:
  static RoutineScheduler& Get();

  RoutineHandle Start(Component* owner, Routine r);
  void Stop(RoutineHandle h);
  void StopAll(Component* owner);
  bool Running(RoutineHandle h) const;
  size_t ActiveCount() const { return activeCount_; }
  uint64_t physicsSteps() const { return physicsSteps_; }

  void ResumeAfterPhysicsStep();
  void ResumeFrame();
  void ResumeEndOfFrame();
  void Clear();  // destroys every routine (scene teardown, tests)

  RoutineState* State(RoutineHandle h) const;

 private:
  RoutineState* Alloc();
  void Resume(RoutineState* s);
  void Finish(RoutineState* s);
  bool Ready(RoutineState* s, WaitKind phase) const;
  void Pass(WaitKind phase);
  void Compact();

  std::vector<std::unique_ptr<RoutineState>> slots_;
  // Zero-based slot positions, one less than RoutineState::index.
  std::vector<uint32_t> free_;
  // In start order; finished entries are null until Compact runs.
  std::vector<RoutineState*> active_;
  size_t activeCount_ = 0;
  bool needsCompact_ = false;
  uint64_t physicsSteps_ = 0;
};

}  // namespace engine
