// What every shipped level must hold for a player: a hero start, its kind, camera edges, a
// finish flag, checkpoints, the three scrolls (one of them hidden in a block), a way through a
// locked gate or a teleporter; and the world's levels together use every kind of level object.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ShippedLevels.h"
#include "app/GameStart.h"
#include "core/LevelMapType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/TiledMap.h"
#include "engine/testing/World.h"
#include "level/Block.h"
#include "level/BrokenTreasure.h"
#include "level/GameFinishFlag.h"
#include "level/ItemType.h"
#include "level/KeyItem.h"
#include "level/ScrollItem.h"
#include "level/Teleport.h"
#include "level/TheGate.h"
#include "player/CameraLimits.h"
#include "player/Player.h"

using namespace engine;

namespace {

void Walk(const SceneObject& o, const std::function<void(const SceneObject&)>& f) {
  f(o);
  for (Transform* c : o.transform().children()) Walk(c->object(), f);
}

class LevelContent : public ::testing::Test {
 protected:
  void SetUp() override {
    game::RegisterAllTypes();
    ProjectSettings::Get().Load();
    ProjectSettings::Get().Apply();
    Prefabs::Clear();
  }
  void TearDown() override { Prefabs::Clear(); }
  engine::testing::World world;
};

TEST_F(LevelContent, EveryLevelHasWhatAPlayerNeeds) {
  const std::vector<int> levels = shipped::Levels();
  for (int n : levels) {
    SCOPED_TRACE(shipped::MapPath(n));
    SceneObject* level = TiledMap::Load(shipped::MapPath(n));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetAllInChildren<game::Player>(true).size(), 1u) << "one hero start";
    EXPECT_EQ(level->GetAllInChildren<game::LevelMapType>(true).size(), 1u);
    EXPECT_NE(level->GetInChildren<game::CameraLimits>(true), nullptr);
    EXPECT_EQ(level->GetAllInChildren<game::GameFinishFlag>(true).size(), 1u);

    int checkpoints = 0;
    Walk(*level, [&](const SceneObject& o) { checkpoints += o.tag() == "Checkpoint"; });
    EXPECT_GE(checkpoints, 2);

    // Scrolls 1 to 3, each once: lying about or waiting inside a block.
    std::multiset<int> scrolls;
    for (auto* s : level->GetAllInChildren<game::ScrollItem>(true)) scrolls.insert(s->ID);
    int hidden = 0;
    for (auto* b : level->GetAllInChildren<game::Block>(true))
      for (auto& t : b->Treasure)
        if (SceneObject* treasure = t.get())
          if (auto* s = treasure->GetInChildren<game::ScrollItem>(true)) {
            scrolls.insert(s->ID);
            ++hidden;
          }
    EXPECT_EQ(scrolls, (std::multiset<int>{1, 2, 3}));
    EXPECT_EQ(hidden, 1);

    bool lockedGate = false;
    for (auto* g : level->GetAllInChildren<game::TheGate>(true)) lockedGate |= g->isLocked;
    bool key = !level->GetAllInChildren<game::KeyItem>(true).empty();
    bool teleporter = !level->GetAllInChildren<game::Teleport>(true).empty();
    EXPECT_TRUE((lockedGate && key) || teleporter);
    if (lockedGate) {
      EXPECT_TRUE(key) << "a locked gate needs a key in the level";
    }

    std::set<game::ItemType::Type> kinds;
    for (auto* i : level->GetAllInChildren<game::ItemType>(true)) kinds.insert(i->itemType);
    EXPECT_TRUE(kinds.contains(game::ItemType::Type::coin));
    EXPECT_TRUE(kinds.contains(game::ItemType::Type::dart));
    EXPECT_TRUE(kinds.contains(game::ItemType::Type::hearth));
  }
  EXPECT_GE(levels.size(), 3u);
}

TEST_F(LevelContent, TheWorldUsesEveryKindOfLevelObject) {
  std::set<std::string> used;
  std::set<game::ItemType::Type> kinds;
  auto note = [&](const SceneObject& o) {
    for (auto& c : o.components()) used.insert(Types::Of(*c).name);
    if (auto* i = o.Get<game::ItemType>()) kinds.insert(i->itemType);
  };
  for (int n : shipped::Levels()) {
    SceneObject* level = TiledMap::Load(shipped::MapPath(n));
    ASSERT_NE(level, nullptr) << shipped::MapPath(n);
    Walk(*level, [&](const SceneObject& o) {
      note(o);
      // What the objects bring with them: debris of blocks, the pieces of broken boxes.
      for (auto& c : o.components()) {
        if (auto* b = dynamic_cast<game::Block*>(c.get()); b && b->DestroyEffect)
          Walk(*b->DestroyEffect.get(), note);
        if (auto* t = dynamic_cast<game::BrokenTreasure*>(c.get()); t && t->destroyFX)
          Walk(*t->destroyFX.get(), note);
      }
    });
  }
  const char* expected[] = {"ItemType",
                            "ScrollItem",
                            "KeyItem",
                            "TheGate",
                            "MagnetItem",
                            "SpeedItem",
                            "GodItemProp",
                            "EnemySpawnItem",
                            "BrokenTreasure",
                            "GameFinishFlag",
                            "Teleport",
                            "TeleportPoint",
                            "DestroyPlatform",
                            "Bridge",
                            "Spring",
                            "PressureSwitchEvent",
                            "Block",
                            "BlockDestroyEffect",
                            "SimpleGravityObject",
                            "KillPlayerOnTouch",
                            "TriggerObstacles",
                            "PlatformController",
                            "PlatformControllerNEW",
                            "PlatformControllerSwitcher",
                            "SimplePathedMoving",
                            "ShowHidePlatformer",
                            "TruckleController",
                            "TruckleTrigger",
                            "SpawnItem"};
  for (const char* t : expected) EXPECT_TRUE(used.contains(t)) << "no level uses " << t;
  EXPECT_TRUE(kinds.contains(game::ItemType::Type::tripleDart));
}

}  // namespace
