#pragma once
// The scene's object pool. It lists templates with a number of copies each; on its first frame it
// makes that many inactive copies of each at (0, 100, 0). GetNextObject hands a template's copies
// out in turn, cycling (a copy still in use comes round again when its turn comes). Effects, darts
// and small projectiles come from here; a pooled effect deactivates itself when it is done.
//
// One pool per scene: a second one warns and replaces the first as Instance.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class SpawnSystemHelper : public engine::Component {
 public:
  // One template and how many copies of it to make.
  struct SpawnItem {
    engine::Ref<engine::SceneObject> prefab;
    int count = 1;
    static void DeclareFields(engine::Fields<SpawnItem>& f) {
      f("prefab", &SpawnItem::prefab);
      f("count", &SpawnItem::count);
    }
  };

  static inline engine::Ref<SpawnSystemHelper> Instance;

  std::vector<SpawnItem> spawns;

  void OnCreate() override;
  void OnFirstFrame() override;

  // The next copy of `templateObject`, activated when asked; nullptr (and an error line naming the
  // template) when the template was not preloaded. Asked before this pool's first frame, it
  // preloads at once.
  engine::SceneObject* GetNextObject(const engine::SceneObject* templateObject, bool activate = true);
  engine::SceneObject* GetNextObject(const engine::Ref<engine::SceneObject>& templateObject,
                                     bool activate = true) {
    return GetNextObject(templateObject.get(), activate);
  }

  // Whether the pool holds copies of a template (preloading first, as GetNextObject does), so a
  // caller can skip a template it does not hold without an error line each time.
  bool Holds(const engine::SceneObject& templateObject);
  // Copies held for a template (0 when it is not pooled).
  int CopyCount(const engine::SceneObject& templateObject) const;

  static void DeclareFields(engine::Fields<SpawnSystemHelper>& f) { f("spawns", &SpawnSystemHelper::spawns); }

 private:
  struct Pool {
    engine::Ref<engine::SceneObject> original;
    std::vector<engine::Ref<engine::SceneObject>> copies;
    size_t next = 0;
  };
  void Preload();
  engine::SceneObject& MakeCopy(const engine::SceneObject& original);

  std::unordered_map<uint64_t, Pool> pools_;
  bool preloaded_ = false;
};

}  // namespace game
