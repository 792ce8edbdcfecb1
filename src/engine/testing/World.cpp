/*
 * Resets the shared runtime before and after each test, and seeds the random numbers so that runs
 * repeat.
 */
#include "engine/testing/World.h"

#include "engine/core/Random.h"

namespace engine::testing {

World::World(uint64_t seed) {
  log::SetConsoleLevel(log::Level::Error);
  Runtime::Get().Reset();
  Random::Seed(seed);
}

World::~World() {
  Runtime::Get().Reset();
}

SceneObject& World::Create(std::string name, SceneObject* parent) {
  return Runtime::Get().Create(std::move(name), parent);
}

void World::Step(int frames, float delta) {
  for (int i = 0; i < frames; ++i) Runtime::Get().Frame(delta);
}

void World::StepSeconds(float seconds, float delta) {
  // Adding 0.5 rounds to the nearest frame: 0.5 s at 1/60 s gives about 30.5, cut to 30.
  int frames = static_cast<int>(seconds / delta + 0.5f);
  Step(frames, delta);
}

bool World::StepUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    Runtime::Get().Frame(kFrame);
  }
  // Checks once more, since the last frame may have fulfilled the condition.
  return pred();
}

}  // namespace engine::testing
