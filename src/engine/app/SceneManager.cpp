/*
 * Queues scene switches and carries them out at frame boundaries, with one pending request at a
 * time. The load calls look the scene up and pass it to Enqueue, which fills pending_;
 * ProcessPlain or Advance later empties it and calls Activate. Plain requests are served at both
 * boundaries, background ones only at the end of a frame, one step per frame. LoadSceneNow skips
 * the queue and leaves a waiting request in place.
 */
#include "engine/app/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/SceneBuild.h"

namespace engine {

SceneManager& SceneManager::Get() {
  static SceneManager* m = [] {
    auto* s = new SceneManager();
    Runtime::Get().AddSystem(s);
    return s;
  }();
  return *m;
}

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

int SceneManager::sceneCount() const {
  return static_cast<int>(ProjectSettings::Get().scenes.size());
}

const SceneEntry* SceneManager::Find(std::string_view name) const {
  const SceneEntry* e = ProjectSettings::Get().SceneByName(name);
  return e && !e->file.empty() ? e : nullptr;
}

const SceneEntry* SceneManager::Find(int index) const {
  const SceneEntry* e = ProjectSettings::Get().SceneByIndex(index);
  return e && !e->file.empty() ? e : nullptr;
}

void SceneManager::Enqueue(const SceneEntry* entry, std::shared_ptr<AsyncSceneLoad> op, std::string_view name,
                           int index) {
  // An unknown scene leaves an earlier pending request alone; a background caller gets a handle
  // that is already done and failed.
  if (!entry) {
    if (index < 0)
      log::Warn("Scene \"{}\" is not in the build list", name);
    else
      log::Warn("Scene with build index {} is not in the build list", index);
    if (op) {
      op->failed_ = true;
      op->done_ = true;
    }
    return;
  }
  // The replaced handle never becomes done, so a caller waiting on it must check superseded() as
  // well.
  if (pending_ && pending_->op && !pending_->op->done_) pending_->op->superseded_ = true;
  pending_.reset();
  Pending r;
  r.entry = *entry;
  r.op = std::move(op);
  pending_ = std::move(r);
}

void SceneManager::LoadScene(std::string_view name) {
  Enqueue(Find(name), nullptr, name, -1);
}
void SceneManager::LoadScene(int index) {
  Enqueue(Find(index), nullptr, {}, index);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncSceneLoad>();
  Enqueue(Find(name), op, name, -1);
  return op;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(int index) {
  auto op = std::make_shared<AsyncSceneLoad>();
  Enqueue(Find(index), op, {}, index);
  return op;
}

void SceneManager::ReloadActiveScene() {
  int index = activeBuildIndex();
  if (index >= 0)
    LoadScene(index);
  else
    LoadScene(activeSceneName());
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  const SceneEntry* e = Find(name);
  if (!e) {
    log::Warn("Scene \"{}\" is not in the build list", name);
    return false;
  }
  // Find points into ProjectSettings; the copy stays valid even if that list changes during the
  // switch.
  SceneEntry copy = *e;
  return Activate(copy, nullptr);
}

bool SceneManager::LoadSceneNow(int index) {
  const SceneEntry* e = Find(index);
  if (!e) {
    log::Warn("Scene with build index {} is not in the build list", index);
    return false;
  }
  SceneEntry copy = *e;
  return Activate(copy, nullptr);
}

void SceneManager::Reset() {
  if (pending_ && pending_->op && !pending_->op->done_) pending_->op->superseded_ = true;
  pending_.reset();
}

// With no build given, it opens the file itself; a build passed in by Advance is already open.
bool SceneManager::Activate(const SceneEntry& entry, SceneBuild* build) {
  std::unique_ptr<SceneBuild> own;
  if (!build) {
    own = std::make_unique<SceneBuild>(entry.file);
    build = own.get();
    // A scene file that cannot be read leaves the player where they are.
    if (!build->Open()) return false;
  }
  build->Step();  // anything not built yet, before the old scene goes
  Runtime::Get().ReplaceScene(entry.name, entry.buildIndex, entry.properties);
  build->Instantiate();
  return true;
}

void SceneManager::ProcessPlain() {
  if (!pending_ || pending_->op) return;
  // Taken out before activating, so a request queued during the switch lands in an empty pending_
  // and is kept.
  Pending r = std::move(*pending_);
  pending_.reset();
  Activate(r.entry, r.build.get());
}

void SceneManager::Advance(Pending& r) {
  AsyncSceneLoad& op = *r.op;
  if (!r.build) {
    r.build = std::make_unique<SceneBuild>(r.entry.file);
    if (!r.build->Open()) {
      // r lives inside pending_, so the flags are set before the reset and r is not touched after
      // it.
      op.failed_ = true;
      op.done_ = true;
      pending_.reset();
      return;
    }
    size_t n = r.build->objectCount();
    // Spreads n objects over the nine ticks after the opening one, rounding up, with at most 64
    // per tick. 100 objects give 12 per tick, 9 build ticks and 10 planned; 1000 give 64 per tick,
    // 16 build ticks and 17 planned.
    r.perTick = static_cast<int>(std::clamp<size_t>((n + kMinLoadFrames - 2) / (kMinLoadFrames - 1), 1, 64));
    int buildTicks = static_cast<int>((n + r.perTick - 1) / r.perTick);
    r.plannedTicks = std::max(kMinLoadFrames, 1 + buildTicks);
    r.ticks = 1;
  } else if (r.ticks < r.plannedTicks) {
    r.build->Step(r.perTick);
    ++r.ticks;
    if (r.ticks == r.plannedTicks) r.build->Step();  // what is left, and the references
  } else if (op.allowSceneActivation) {
    // Moved out first, because the reset destroys what r refers to.
    Pending done = std::move(r);
    pending_.reset();
    Activate(done.entry, done.build.get());
    done.op->progress_ = 1.0f;
    done.op->done_ = true;
    return;
  }
  op.progress_ = 0.9f * static_cast<float>(r.ticks) / static_cast<float>(r.plannedTicks);
}

void SceneManager::BeginFrame() {
  ProcessPlain();
}

void SceneManager::EndFrame() {
  if (!pending_) return;
  if (!pending_->op) {
    ProcessPlain();
    return;
  }
  Advance(*pending_);
}

}  // namespace engine
