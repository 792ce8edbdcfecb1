/*
 * Spawns random templates in one repeating routine. Play starts it; each round waits, plays the
 * sound, clones one template and counts, until the limit is reached. running_ guards against a
 * second chain and is cleared at the end or on disable.
 */
#include "enemies/AutoSpawn.h"

#include "core/GameManager.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace game {

void AutoSpawn::DeclareFields(engine::Fields<AutoSpawn>& f) {
  f("SpawnObjects", &AutoSpawn::SpawnObjects);
  f("maxItemsSpawned", &AutoSpawn::maxItemsSpawned);
  f("autoSpawn", &AutoSpawn::autoSpawn);
  f("TimeMin", &AutoSpawn::TimeMin);
  f("TimeMax", &AutoSpawn::TimeMax);
  f("spawnSound", &AutoSpawn::spawnSound);
  f("spawnSoundVolume", &AutoSpawn::spawnSoundVolume);
}

void AutoSpawn::DeclareMethods(engine::Methods<AutoSpawn>& m) {
  m("Play", &AutoSpawn::Play);
}

void AutoSpawn::OnFirstFrame() {
  counter = 0;
  if (autoSpawn) Play();
}

void AutoSpawn::Play() {
  // One chain at a time: a second start would double the rhythm.
  if (running_) return;
  StartRoutine(SpawnCo(engine::Random::Range(TimeMin, TimeMax)));
}

engine::Routine AutoSpawn::SpawnCo(float pause) {
  running_ = true;
  for (;;) {
    co_await engine::WaitSeconds(pause);
    SoundManager::PlaySfx(spawnSound, spawnSoundVolume);
    std::vector<engine::SceneObject*> choices;
    // Empty entries are left out first, so the draw is even among the templates that exist.
    for (auto& r : SpawnObjects)
      if (engine::SceneObject* t = r.get()) choices.push_back(t);
    if (!choices.empty()) {
      engine::SceneObject* t =
          choices[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(choices.size())))];
      engine::Clone(*t, transform().position(), engine::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    counter += 1;
    // A limit below 1 means no limit. Rounds are counted even when no template was there to clone.
    if (maxItemsSpawned < 1 || counter >= maxItemsSpawned) break;
    // Out of play (paused, dead, finished) the chain waits instead of ending for good.
    co_await engine::WaitUntil(
        [] { return GameManager::Instance && GameManager::Instance->State == GameState::Playing; });
    // Drawn after the wait, so a full pause follows when play resumes.
    pause = engine::Random::Range(TimeMin, TimeMax);
  }
  running_ = false;
}

}  // namespace game
