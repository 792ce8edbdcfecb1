/*
 * Keeps a pool of ready-made copies for each listed template, keyed by the template's id. Preload
 * fills the pools once, on the first frame or at the first request. GetNextObject then walks a
 * pool in a ring and gives back a copy that has just been reset.
 */
#include "core/SpawnSystemHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game {

namespace {
const engine::vec3 kParkedAt{0.0f, 100.0f, 0.0f};
}

void SpawnSystemHelper::OnCreate() {
  if (Instance && Instance.get() != this)
    engine::log::Warn("A second SpawnSystemHelper ({}) replaces the pool of {}", object().name(),
                      Instance->object().name());
  Instance = this;
}

void SpawnSystemHelper::OnFirstFrame() {
  Preload();
}

engine::SceneObject& SpawnSystemHelper::MakeCopy(const engine::SceneObject& original) {
  // The final false makes the copy inactive, so it does nothing until it is handed out.
  return engine::Runtime::Get().Clone(original, kParkedAt, original.transform().rotation(), nullptr, false);
}

void SpawnSystemHelper::Preload() {
  if (preloaded_) return;
  // Set before any cloning, so a call that comes back here meanwhile returns at once.
  preloaded_ = true;
  for (size_t i = 0; i < spawns.size(); ++i) {
    const SpawnItem& item = spawns[i];
    engine::SceneObject* original = item.prefab.get();
    if (!original) {
      engine::log::Warn("SpawnSystemHelper {}: entry {} names no template; skipped", object().name(), i);
      continue;
    }
    if (item.count < 0) {
      engine::log::Warn("SpawnSystemHelper {}: entry {} ({}) asks for {} copies; skipped", object().name(), i,
                        original->name(), item.count);
      continue;
    }
    // A template listed twice shares one pool: counts 3 and 2 give 5 copies. A count of 0 leaves
    // an empty pool, which GetNextObject treats as not preloaded.
    Pool& pool = pools_[original->id()];
    pool.original = original;
    for (int n = 0; n < item.count; ++n) pool.copies.emplace_back(&MakeCopy(*original));
  }
}

engine::SceneObject* SpawnSystemHelper::GetNextObject(const engine::SceneObject* templateObject,
                                                      bool activate) {
  if (!templateObject) {
    engine::log::Error("SpawnSystemHelper: asked for a copy of no template");
    return nullptr;
  }
  Preload();
  auto it = pools_.find(templateObject->id());
  if (it == pools_.end() || it->second.copies.empty()) {
    engine::log::Error("SpawnSystemHelper: {} was not preloaded", templateObject->name());
    return nullptr;
  }
  Pool& pool = it->second;
  engine::SceneObject* picked = nullptr;
  // At most one round of the ring. With 3 copies and next at 2, slot 2 is tried and next becomes
  // (2 + 1) % 3 = 0.
  for (size_t tries = 0; tries < pool.copies.size() && !picked; ++tries) {
    size_t i = pool.next;
    pool.next = (pool.next + 1) % pool.copies.size();
    picked = pool.copies[i].get();
    if (picked && picked->IsDestroyed()) picked = nullptr;
    // A copy that was destroyed is made again, so the pool keeps its size.
    if (!picked && pool.original) {
      picked = &MakeCopy(*pool.original);
      pool.copies[i] = picked;
    }
  }
  if (!picked) {
    engine::log::Error("SpawnSystemHelper: no copy of {} is left", templateObject->name());
    return nullptr;
  }
  // A copy still in use is taken back first, so it starts over like a fresh one (its enable runs
  // again: a dart's flight time, an effect's animation).
  if (picked->activeSelf()) picked->SetActive(false);
  // Without activation the caller can place the copy first, so its enable already sees the right
  // position.
  if (activate) picked->SetActive(true);
  return picked;
}

bool SpawnSystemHelper::Holds(const engine::SceneObject& templateObject) {
  Preload();
  return CopyCount(templateObject) > 0;
}

int SpawnSystemHelper::CopyCount(const engine::SceneObject& templateObject) const {
  auto it = pools_.find(templateObject.id());
  return it == pools_.end() ? 0 : static_cast<int>(it->second.copies.size());
}

}  // namespace game
