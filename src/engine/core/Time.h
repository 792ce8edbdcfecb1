#pragma once
// Frame clock: game time (multiplied by the time scale) and real time, and the fixed physics step.
#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxFrameDelta = 1.0f / 3.0f;  // a long stall never advances the game more

  static float deltaTime() { return inPhysicsStep_ ? kFixedStep * (timeScale_ > 0 ? 1.0f : 0.0f) : delta_; }
  static float unscaledDeltaTime() { return unscaledDelta_; }
  static double time() { return inPhysicsStep_ ? fixedTime_ : time_; }
  static double unscaledTime() { return unscaledTime_; }
  static double fixedTime() { return fixedTime_; }
  static float fixedDeltaTime() { return kFixedStep; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
  static int64_t frameCount() { return frameCount_; }
  static bool inPhysicsStep() { return inPhysicsStep_; }
  // The frame something scheduled now belongs to: the running frame, or between frames the one
  // that has just ended, so "next frame" means the coming one.
  static int64_t schedulingFrame() { return inFrame_ ? frameCount_ : frameCount_ - 1; }
  static void SetInFrame(bool v) { inFrame_ = v; }

  // Driven by the runtime.
  static void BeginFrame(float realDelta);
  static void EndFrame() { ++frameCount_; }
  static void SetInPhysicsStep(bool v) { inPhysicsStep_ = v; }
  static void AdvanceFixed() { fixedTime_ += kFixedStep; }
  static void Reset();

 private:
  static inline float delta_ = 0.0f;
  static inline float unscaledDelta_ = 0.0f;
  static inline double time_ = 0.0;
  static inline double unscaledTime_ = 0.0;
  static inline double fixedTime_ = 0.0;
  static inline float timeScale_ = 1.0f;
  static inline int64_t frameCount_ = 0;
  static inline bool inPhysicsStep_ = false;
  static inline bool inFrame_ = false;
};

}  // namespace engine
