// What every shipped level must hold for a player: a hero start, its kind, camera edges, a
// finish flag, checkpoints, the three scrolls (one of them hidden in a block), a way through a
// locked gate or a teleporter; and the world's levels together use every kind of level object and
// meet every kind of enemy.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "ShippedLevels.h"
#include "WaterArt.h"
#include "app/GameStart.h"
#include "core/LevelMapType.h"
#include "enemies/BOSS_1.h"
#include "enemies/BOSS_2.h"
#include "enemies/BOSS_3.h"
#include "enemies/BossStartTrigger.h"
#include "enemies/CloseGateBoss.h"
#include "enemies/EnemyGrounded.h"
#include "enemies/FishAI.h"
#include "enemies/MonsterFish.h"
#include "enemies/SmartEnemyGrounded.h"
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
#include "ui/DialogUITrigger.h"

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
    int checkpoints = 0;
    Walk(*level, [&](const SceneObject& o) { checkpoints += o.tag() == "Checkpoint"; });
    std::set<game::ItemType::Type> kinds;
    for (auto* i : level->GetAllInChildren<game::ItemType>(true)) kinds.insert(i->itemType);
    EXPECT_TRUE(kinds.contains(game::ItemType::Type::coin));
    EXPECT_TRUE(kinds.contains(game::ItemType::Type::dart));
    EXPECT_TRUE(kinds.contains(game::ItemType::Type::hearth));

    // A boss level ends with the boss: no flag, no scrolls (the HUD hides their slots), a
    // checkpoint inside the arena, and something that starts the fight.
    game::LevelMapType* kind = level->GetInChildren<game::LevelMapType>(true);
    if (kind && kind->levelType == game::LEVELTYPE::BossFight) {
      // The ogre, the golem or the giant: exactly one, and its death finishes the level.
      std::vector<const SceneObject*> bosses;
      for (auto* b : level->GetAllInChildren<game::BOSS_1>(true)) {
        EXPECT_EQ(b->deadBehavior, game::DEAD_BEHAIVIOR::FinishLevel) << "its death finishes the level";
        bosses.push_back(&b->object());
      }
      for (auto* b : level->GetAllInChildren<game::BOSS_2>(true)) {
        EXPECT_TRUE(b->isBoss) << "the golem's death finishes the level";
        bosses.push_back(&b->object());
      }
      for (auto* b : level->GetAllInChildren<game::BOSS_3>(true)) {
        EXPECT_TRUE(b->isBoss) << "the giant's death finishes the level";
        bosses.push_back(&b->object());
      }
      ASSERT_EQ(bosses.size(), 1u) << "one boss";
      EXPECT_EQ(level->GetAllInChildren<game::GameFinishFlag>(true).size(), 0u);
      EXPECT_TRUE(level->GetAllInChildren<game::ScrollItem>(true).empty());
      EXPECT_GE(checkpoints, 1);
      // A gate that shuts behind the hero has a checkpoint past its trigger, on the arena's side,
      // so a death inside never puts him back outside a shut gate.
      for (auto* g : level->GetAllInChildren<game::CloseGateBoss>(true)) {
        ASSERT_NE(g->TheGate.get(), nullptr) << "the arena gate has its body";
        const float trigger = g->transform().position().x;
        const float arenaSide = trigger >= g->TheGate->transform().position().x ? 1.0f : -1.0f;
        bool inside = false;
        Walk(*level, [&](const SceneObject& o) {
          inside |= o.tag() == "Checkpoint" && (o.transform().position().x - trigger) * arenaSide > 0.0f;
        });
        EXPECT_TRUE(inside) << "a checkpoint past the gate's trigger";
      }
      bool starts = false;
      for (auto* t : level->GetAllInChildren<game::BossStartTrigger>(true))
        starts |= t->boss.get() == bosses[0];
      EXPECT_TRUE(starts) << "a start zone names the boss";
      continue;
    }

    EXPECT_EQ(level->GetAllInChildren<game::GameFinishFlag>(true).size(), 1u);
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
    // A talk zone may hand the key over instead.
    for (auto* z : level->GetAllInChildren<game::DialogUITrigger>(true))
      key |= z->givePlayerAKey && z->keyItem;
    bool teleporter = !level->GetAllInChildren<game::Teleport>(true).empty();
    EXPECT_TRUE((lockedGate && key) || teleporter);
    if (lockedGate) {
      EXPECT_TRUE(key) << "a locked gate needs a key in the level";
    }
  }
  EXPECT_GE(levels.size(), 3u);
}

// The forest teaches before it tests: its first gap is one a single jump at a run clears, and
// before the first gap that needs the jump made again in the air, coins hang higher than a single
// jump reaches, to try that jump where a miss costs nothing.
TEST_F(LevelContent, TheFirstLevelTeachesTheDoubleJumpBeforeItNeedsIt) {
  std::string text;
  ASSERT_TRUE(AssetFiles::ReadText(AssetFiles::Resolve(shipped::MapPath(1)), text));
  std::optional<Json> map = AssetFiles::ParseJson(text, shipped::MapPath(1));
  ASSERT_TRUE(map);
  const int w = (*map)["width"].get<int>(), h = (*map)["height"].get<int>();
  const Json* ground = nullptr;
  const Json* objects = nullptr;
  for (const Json& l : (*map)["layers"]) {
    if (l["type"] == "tilelayer" && !ground) ground = &l;
    if (l["type"] == "objectgroup" && !objects) objects = &l;
  }
  ASSERT_TRUE(ground && objects);
  // The top of the ground in each column (tiles from the top of the map), h where there is none.
  std::vector<int> top(static_cast<size_t>(w), h);
  for (int c = 0; c < w; ++c)
    for (int r = h - 1; r >= 0; --r)
      if ((*ground)["data"][static_cast<size_t>(r * w + c)].get<int>() != 0 &&
          (r == 0 || (*ground)["data"][static_cast<size_t>((r - 1) * w + c)].get<int>() == 0)) {
        top[static_cast<size_t>(c)] = r;
        break;
      }

  SceneObject* heroT = Prefabs::Get("player/Hero1");
  ASSERT_NE(heroT, nullptr);
  const auto* hero = heroT->Get<game::Player>();
  // A single jump at the run speed flies 2 x the time to its top; the hero is 0.6 wide.
  const float singleReach = hero->moveSpeed * 2.0f * hero->timeToJumpApex - 0.6f;
  const float singleTop = hero->maxJumpHeight + 1.1f;  // the hero's head at the top of a jump
  float startX = 0.0f;
  std::vector<std::pair<float, float>> coins;  // (x, height above the ground below it)
  for (const Json& o : (*objects)["objects"]) {
    const float x = o["x"].get<float>() / 32.0f, y = o["y"].get<float>() / 32.0f;
    if (o["type"] == "player/Hero1") startX = x;
    if (o["type"] == "level/Coin") coins.emplace_back(x, static_cast<float>(top[static_cast<size_t>(x)]) - y);
  }
  std::vector<std::pair<int, int>> gaps;  // first column, width
  for (int c = static_cast<int>(startX); c < w; ++c)
    if (top[static_cast<size_t>(c)] == h) {
      int e = c;
      while (e < w && top[static_cast<size_t>(e)] == h) ++e;
      gaps.emplace_back(c, e - c);
      c = e;
    }
  ASSERT_GE(gaps.size(), 2u);
  EXPECT_LT(static_cast<float>(gaps[0].second), singleReach) << "the first gap, at " << gaps[0].first;
  auto needsDouble = std::find_if(gaps.begin(), gaps.end(), [&](auto& g) { return g.second > singleReach; });
  ASSERT_NE(needsDouble, gaps.end());
  EXPECT_GT(needsDouble->first, gaps[0].first);
  bool invited = false;
  for (auto& [x, above] : coins)
    invited |= x > static_cast<float>(gaps[0].first) && x < static_cast<float>(needsDouble->first) &&
               above > singleTop;
  EXPECT_TRUE(invited) << "coins out of a single jump's reach before the gap at " << needsDouble->first;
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

// Enemies come in the forest and the desert, more of them the further the game goes, and the
// walker, the shooter, the flyer and the snail are each met somewhere.
TEST_F(LevelContent, TheFirstLevelsHaveEnemiesAndTheWorldMeetsEachWalkingKind) {
  std::set<std::string> kinds;
  int previous = 0;
  for (int n : {1, 11}) {
    SceneObject* level = TiledMap::Load(shipped::MapPath(n));
    ASSERT_NE(level, nullptr) << shipped::MapPath(n);
    int count = 0;
    for (auto* e : level->GetAllInChildren<game::SmartEnemyGrounded>(true)) {
      ++count;
      if (e->enemyType == game::ENEMYTYPE::FLY)
        kinds.insert("flyer");
      else if (e->attackType == game::ATTACKTYPE::MELEE)
        kinds.insert("walker");
      else if (e->attackType == game::ATTACKTYPE::RANGE)
        kinds.insert("shooter");
      else if (e->attackType == game::ATTACKTYPE::NONE)
        kinds.insert("snail");
    }
    for (auto* t : level->GetAllInChildren<game::EnemyGrounded>(true)) {
      ++count;
      if (t->moveSpeed == 0.0f) kinds.insert("turret");
    }
    EXPECT_GE(count, 3) << "level " << n;
    EXPECT_LE(count, 6) << "level " << n;
    EXPECT_GE(count, previous) << "level " << n << " has fewer enemies than the one before";
    previous = count;
  }
  for (const char* k : {"walker", "shooter", "flyer", "snail"})
    EXPECT_TRUE(kinds.contains(k)) << "no level meets a " << k;
}

// Each world brings its own creatures: its levels together meet every kind the world is known by,
// and wherever a fish is placed, water is drawn over it.
TEST_F(LevelContent, EachWorldMeetsItsOwnKindsAndItsFishSwimInWater) {
  struct WorldKinds {
    const char* world;
    int first, last;
    std::vector<std::string> kinds;
  };
  const WorldKinds worlds[] = {
      {"ice", 21, 30, {"leaping fish", "swimming fish", "parachutist", "flyer"}},
  };
  std::map<int, std::set<std::string>> met;  // by level
  for (int n : shipped::Levels()) {
    SceneObject* level = TiledMap::Load(shipped::MapPath(n));
    ASSERT_NE(level, nullptr) << shipped::MapPath(n);
    auto water = shipped::WaterIn(level->GetAllInChildren<SpriteRenderer>(true));
    auto inWater = [&](const char* kind, const Component& c) {
      const vec3 p = c.transform().position();
      EXPECT_NE(shipped::WaterAt(water, p), nullptr)
          << "level " << n << ": a " << kind << " at (" << p.x << ", " << p.y << ") lies in no water";
      met[n].insert(kind);
    };
    for (auto* f : level->GetAllInChildren<game::MonsterFish>(true)) inWater("leaping fish", *f);
    for (auto* f : level->GetAllInChildren<game::FishAI>(true)) inWater("swimming fish", *f);
    for (auto* e : level->GetAllInChildren<game::SmartEnemyGrounded>(true)) {
      if (e->startBehavior == game::STARTBEHAVIOR::PARACHUTE) met[n].insert("parachutist");
      if (e->enemyType == game::ENEMYTYPE::FLY) met[n].insert("flyer");
    }
  }
  for (const WorldKinds& w : worlds) {
    std::set<std::string> seen;
    bool built = false;
    for (auto& [n, kinds] : met)
      if (n >= w.first && n <= w.last) seen.insert(kinds.begin(), kinds.end());
    for (int n : shipped::Levels()) built = built || (n >= w.first && n <= w.last);
    if (!built) continue;
    for (const std::string& k : w.kinds)
      EXPECT_TRUE(seen.contains(k)) << "no level of the " << w.world << " meets a " << k;
  }
}

}  // namespace
