// What every shipped level must hold for a player, what the levels set against the hero (traps,
// ambushes, enemies of each world's kinds), and that the levels together use every kind of level
// object.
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
#include "enemies/EnemyEnums.h"
#include "enemies/EnemyGrounded.h"
#include "enemies/FishAI.h"
#include "enemies/GroupEnemySystem.h"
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

// The kinds of trap a level can set: falling spiked platforms and icicles, lasers, spears,
// boulders, falling things, damage volumes, swinging logs and blades, carts on wheels, gates
// turned by hits and dark rooms.
const std::set<std::string> kTrapKinds = {
    "StandFallingSpikedObject", "LaserObstacle",       "SpearTrap",
    "SmartFallingStone",        "FallingObj",          "SmartDamageObject",
    "RotateObjController",      "SmartRotationObject", "WheelRotation",
    "DarkRoomTrigger"};

// Levels whose traps are still being placed; each leaves this list when its traps land.
const std::set<int> kLevelsStillGettingTraps = {};

// Enemy kinds no shipped level holds yet; each leaves this list once a level of its world meets it.
const std::set<std::string> kKindsStillToPlace = {};

std::set<std::string> TrapsIn(const SceneObject& level) {
  std::set<std::string> out;
  Walk(level, [&](const SceneObject& o) {
    for (auto& c : o.components())
      if (kTrapKinds.contains(Types::Of(*c).name)) out.insert(Types::Of(*c).name);
  });
  return out;
}

// What kind of enemy an object is, by what drives it; empty for anything that is no enemy.
std::string EnemyKind(const SceneObject& o) {
  static const std::map<std::string, std::string> byComponent = {
      {"MonsterSimpleAI", "beetle"},    {"MonsterSnail", "shell snail"},
      {"EnemyJumping", "frog"},         {"BirdAI", "bird"},
      {"SimpleFlyingEnemy", "wasp"},    {"EnemySpider", "spider"},
      {"EnemyHitAndHide", "hider"},     {"FlameFire", "fire jet"},
      {"MonsterUpDown", "sand worm"},   {"Miner", "mine"},
      {"MonsterFish", "leaping fish"},  {"FishAI", "swimming fish"},
      {"MonsterIV", "hanging monster"}, {"FireBallAI", "lava ball"},
      {"FireEvil", "fire spirit"},      {"SimpleChasePlayer", "chaser"}};
  for (auto& c : o.components())
    if (auto k = byComponent.find(Types::Of(*c).name); k != byComponent.end()) return k->second;
  if (const auto* e = o.Get<game::SmartEnemyGrounded>()) {
    if (e->startBehavior == game::STARTBEHAVIOR::PARACHUTE) return "parachutist";
    if (e->enemyType == game::ENEMYTYPE::FLY) return "flyer";
    switch (e->attackType) {
      case game::ATTACKTYPE::MELEE:
        return "walker";
      case game::ATTACKTYPE::RANGE:
        return "shooter";
      case game::ATTACKTYPE::THROW:
        return "thrower";
      case game::ATTACKTYPE::CALLMINION:
        return "summoner";
      case game::ATTACKTYPE::BOMBER:
        return "bomber";
      case game::ATTACKTYPE::NONE:
        return "snail";
    }
  }
  if (const auto* t = o.Get<game::EnemyGrounded>())
    return t->moveSpeed == 0.0f ? "turret" : "grounded walker";
  return {};
}

// The enemies a level sets against the hero outside its ambushes, whose enemies wait frozen
// until he walks in.
std::vector<const SceneObject*> EnemiesOutsideAmbushes(const SceneObject& level) {
  std::set<const SceneObject*> waves;
  for (auto* zone : level.GetAllInChildren<game::GroupEnemySystem>(true))
    for (const auto& group : zone->EnemyGroup)
      for (const auto& e : group.miniGroup)
        if (const SceneObject* o = e.get()) waves.insert(o);
  std::vector<const SceneObject*> out;
  Walk(level, [&](const SceneObject& o) {
    if (!waves.contains(&o) && !EnemyKind(o).empty()) out.push_back(&o);
  });
  return out;
}

// Every shipped level holds what a player needs: a hero start, its kind and camera edges,
// 2-4 checkpoints, coins, darts and health. A level that is no boss fight also holds one finish
// flag, the three scrolls (one of them hidden in a block), a way through a locked gate or a
// teleporter, at least three enemies besides its ambushes, and from the second level on a trap.
// A locked gate has its key in the level: lying about, paid by an ambush or handed over in a talk.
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
    EXPECT_LE(checkpoints, 4) << "checkpoints";
    std::set<game::ItemType::Type> kinds;
    for (auto* i : level->GetAllInChildren<game::ItemType>(true)) kinds.insert(i->itemType);
    EXPECT_TRUE(kinds.contains(game::ItemType::Type::coin)) << "no coins";
    EXPECT_TRUE(kinds.contains(game::ItemType::Type::dart)) << "no darts";
    EXPECT_TRUE(kinds.contains(game::ItemType::Type::hearth)) << "no health";

    bool lockedGate = false;
    for (auto* g : level->GetAllInChildren<game::TheGate>(true)) lockedGate |= g->isLocked;
    bool key = !level->GetAllInChildren<game::KeyItem>(true).empty();
    for (auto* zone : level->GetAllInChildren<game::GroupEnemySystem>(true))
      key |= zone->getKeyType == game::GETKEYTYPE::KEY;
    for (auto* talk : level->GetAllInChildren<game::DialogUITrigger>(true))
      key |= talk->givePlayerAKey && talk->keyItem;
    if (lockedGate) {
      EXPECT_TRUE(key) << "a locked gate needs a key in the level";
    }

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

    EXPECT_EQ(level->GetAllInChildren<game::GameFinishFlag>(true).size(), 1u) << "one finish flag";
    EXPECT_GE(checkpoints, 2) << "checkpoints";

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
    EXPECT_EQ(hidden, 1) << "one scroll hidden in a block";

    bool teleporter = !level->GetAllInChildren<game::Teleport>(true).empty();
    EXPECT_TRUE((lockedGate && key) || teleporter) << "neither a locked gate with its key nor a teleporter";

    EXPECT_GE(EnemiesOutsideAmbushes(*level).size(), 3u) << "enemies";
    if (n >= 2 && !kLevelsStillGettingTraps.contains(n)) {
      EXPECT_FALSE(TrapsIn(*level).empty()) << "no trap";
    }
  }
  EXPECT_GE(levels.size(), 3u);
}

// Every ambush that pays a key holds its enemies in groups, each group woken once when they come
// one by one, and its key opens a locked gate further on; the game holds at least one of them.
TEST_F(LevelContent, EveryAmbushWakesItsGroupsAndItsKeyOpensAGateAfterIt) {
  int ambushes = 0;
  for (int n : shipped::Levels()) {
    SceneObject* level = TiledMap::Load(shipped::MapPath(n));
    ASSERT_NE(level, nullptr) << shipped::MapPath(n);
    for (auto* zone : level->GetAllInChildren<game::GroupEnemySystem>(true)) {
      SCOPED_TRACE(shipped::MapPath(n) + ": " + zone->object().name());
      EXPECT_FALSE(zone->EnemyGroup.empty()) << "no groups";
      for (const auto& group : zone->EnemyGroup) {
        EXPECT_FALSE(group.miniGroup.empty()) << "an empty group";
        for (const auto& e : group.miniGroup) {
          ASSERT_TRUE(e.get()) << "a group member that is no object of the level";
          EXPECT_FALSE(EnemyKind(*e.get()).empty()) << e.get()->name() << " is no enemy";
        }
      }
      if (zone->showEnemyType == game::SHOWENEMYTYPE::OneByOne) {
        std::vector<int> order = zone->showOrderGroup;
        std::sort(order.begin(), order.end());
        std::vector<int> each(zone->EnemyGroup.size());
        for (size_t i = 0; i < each.size(); ++i) each[i] = static_cast<int>(i) + 1;
        EXPECT_EQ(order, each) << "each group woken once, in an order of its own";
      }
      if (zone->getKeyType != game::GETKEYTYPE::KEY) continue;
      ++ambushes;
      const float at = zone->transform().position().x;
      bool gateAfter = false;
      for (auto* g : level->GetAllInChildren<game::TheGate>(true))
        gateAfter |= g->isLocked && g->transform().position().x > at;
      EXPECT_TRUE(gateAfter) << "the ambush's key opens no gate after it";
    }
  }
  EXPECT_GE(ambushes, 1) << "no level holds an ambush that pays a key";
}

// Each world opener sets traps of its own world against the hero.
TEST_F(LevelContent, TheWorldOpenersSetTrapsOfTheirWorld) {
  const std::map<int, std::set<std::string>> worldTraps = {
      {1, {"StandFallingSpikedObject", "SmartRotationObject"}},
      {11, {"SpearTrap"}},
      {21, {"StandFallingSpikedObject", "SmartRotationObject"}}};
  for (const auto& [n, expected] : worldTraps) {
    SceneObject* level = TiledMap::Load(shipped::MapPath(n));
    ASSERT_NE(level, nullptr) << shipped::MapPath(n);
    const std::set<std::string> traps = TrapsIn(*level);
    for (const std::string& t : expected)
      EXPECT_TRUE(traps.contains(t)) << shipped::MapPath(n) << " sets no " << t;
  }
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
                            "SpawnItem",
                            "StandFallingSpikedObject",
                            "SpearTrap",
                            "SmartFallingStone",
                            "SmartRotationObject",
                            "GroupEnemySystem"};
  for (const char* t : expected) EXPECT_TRUE(used.contains(t)) << "no level uses " << t;
  EXPECT_TRUE(kinds.contains(game::ItemType::Type::tripleDart));
}

// Enemies come in every level, and the further the game goes the more of them: no level holds
// fewer (besides its ambushes) than the first. Each world meets its own kinds of enemy somewhere.
TEST_F(LevelContent, EachWorldMeetsItsOwnKindsOfEnemy) {
  const std::map<int, std::set<std::string>> worldKinds = {
      {1, {"walker", "shooter", "flyer", "snail", "beetle", "shell snail", "frog", "bird", "wasp", "spider"}},
      {2, {"hider", "fire jet", "bomber", "sand worm", "mine", "walker", "shooter", "flyer", "snail"}},
      {3, {"leaping fish", "swimming fish", "parachutist", "turret", "walker", "flyer", "snail"}}};
  std::map<int, std::set<std::string>> met;
  std::optional<size_t> first;
  for (int n : shipped::Levels()) {
    SceneObject* level = TiledMap::Load(shipped::MapPath(n));
    ASSERT_NE(level, nullptr) << shipped::MapPath(n);
    const int world = (n - 1) / 10 + 1;
    Walk(*level, [&](const SceneObject& o) {
      if (std::string kind = EnemyKind(o); !kind.empty()) met[world].insert(kind);
    });
    const game::LevelMapType* type = level->GetInChildren<game::LevelMapType>(true);
    if (type && type->levelType == game::LEVELTYPE::BossFight) continue;
    const size_t count = EnemiesOutsideAmbushes(*level).size();
    if (!first) first = count;
    EXPECT_GE(count, *first) << shipped::MapPath(n) << " holds fewer enemies than the first level";
  }
  for (const auto& [world, kinds] : worldKinds) {
    if (!met.contains(world)) continue;  // no level of that world built yet
    for (const std::string& k : kinds)
      if (!kKindsStillToPlace.contains(k)) {
        EXPECT_TRUE(met[world].contains(k)) << "no level of world " << world << " meets a " << k;
      }
  }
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
