#pragma once
// Headless test fixture: a fresh run-time world with fixed 1/60 s frames and a log capture.
// Modules add their own helpers in files next to this one (physics, input, audio...).
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine::testing {

class World {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Runtime& runtime() { return Runtime::Get(); }
  SceneObject& Create(std::string name = "Object", SceneObject* parent = nullptr);

  void Step(int frames = 1, float delta = kFrame);
  void StepSeconds(float seconds, float delta = kFrame);
  // Steps until the predicate holds or `maxFrames` have run; returns whether it held.
  bool StepUntil(const std::function<bool()>& pred, int maxFrames = 6000);

  log::Capture& logs() { return logs_; }

 private:
  log::Capture logs_;
};

}  // namespace engine::testing
