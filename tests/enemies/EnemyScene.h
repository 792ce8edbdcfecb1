#pragma once
// A small level for enemy tests, around the real hero: a floor, a playing game manager, a sound
// manager whose plays are recorded, the shipped health-bar template, and enemies built in code
// (body box, mover, probe) with stand-ins that record drops and the pool's effects.
#include <gtest/gtest.h>

#include <string>

#include "../player/HeroScene.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyPooling.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/ShakingHelper.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Methods.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/Prefabs.h"
#include "engine/data/Resources.h"
#include "engine/render/Fade.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/SoundCapture.h"
#include "player/Controller2D.h"

namespace enemytest {

using namespace engine;
using game::Player;
using herotest::L;

// Counts the drops an enemy's death asks for (it answers the same named call as the drop table).
class DropCounter : public Component {
 public:
  int drops = 0;
  static inline int all = 0;  // every drop asked for, also by enemies already removed
  void SpawnItem() {
    ++drops;
    ++all;
  }
  static void DeclareMethods(Methods<DropCounter>& m) { m("SpawnItem", &DropCounter::SpawnItem); }
};

// Counts how often copies of an effect are switched on or made.
class FxCounter : public Component {
 public:
  static inline int made = 0;
  void OnEnable() override { ++made; }
};

class EnemyScene : public herotest::HeroScene {
 protected:
  void SetUp() override {
    HeroScene::SetUp();
    Types::Register<SpriteRenderer>("SpriteRenderer");
    Types::Register<game::HealthBarEnemyNew>("HealthBarEnemyNew");
    Resources::Clear();
    Prefabs::Clear();
    game::ForgetReportedMissing();
    FxCounter::made = 0;
    DropCounter::all = 0;
    gm = &Flow();
    gm->playerLayer = LayerMask::Of(L("Player"));
    gm->enemyLayer = LayerMask::Of(L("Enemy"));
    gm->State = game::GameState::Playing;
    world.Create("SoundManager").Add<game::SoundManager>();
    sounds = std::make_unique<engine::testing::SoundCapture>();
  }
  void TearDown() override {
    Fade::StopAll();
    HeroScene::TearDown();
  }

  static game::Clip Sound(const char* name) { return AudioClip::Silence(name, 0.05f); }

  // An enemy with its feet at `feet`: a 0.8 x 1 body on the enemy layer, a mover on the ground
  // and a probe looking ahead for the hero. Its first frame has not run yet.
  template <class E = game::Enemy>
  E& MakeEnemy(vec2 feet, const char* name = "Enemy") {
    SceneObject& o = world.Create(name);
    o.SetLayer(L("Enemy"));
    o.SetTag("Enemy");
    o.transform().SetPosition(vec3(feet, 0.0f));
    auto& box = o.Add<BoxCollider>();
    box.SetSize({0.8f, 1.0f});
    box.SetOffset({0.0f, 0.5f});
    box.SetIsTrigger(true);
    auto& c = o.Add<game::Controller2D>();
    c.collisionMask = LayerMask::Of(L("Ground"));
    auto& probe = o.Add<game::CheckTargetHelper>();
    probe.targetLayer = LayerMask::Of(L("Player"));
    probe.detectDistance = 4.0f;
    probe.width = 1.0f;
    o.Add<game::ShakingHelper>();
    drops = &o.Add<DropCounter>();
    E& e = o.Add<E>();
    e.soundHit = {Sound("enemy_hit")};
    e.soundDie = {Sound("enemy_die")};
    e.soundDieBlow = {Sound("enemy_blow")};
    e.soundDetectPlayer = {Sound("enemy_alert")};
    return e;
  }

  // The playing hero with its feet at `feet`, known to the game manager.
  Player& HeroAt(vec2 feet) {
    Player& p = Playing(feet);
    gm->Player = &p;
    return p;
  }

  // An effect template and a pool holding `count` copies of it.
  SceneObject& PooledFx(const char* name, int count = 4) {
    SceneObject& t = world.runtime().CreateTemplate(name);
    t.Add<FxCounter>();
    if (!pool) pool = &world.Create("Pool").Add<game::SpawnSystemHelper>();
    pool->spawns.push_back({&t, count});
    return t;
  }

  SceneObject& PlainTemplate(const char* name) {
    SceneObject& t = world.runtime().CreateTemplate(name);
    t.Add<FxCounter>();
    return t;
  }

  game::GameManager* gm = nullptr;
  game::SpawnSystemHelper* pool = nullptr;
  DropCounter* drops = nullptr;
  std::unique_ptr<engine::testing::SoundCapture> sounds;
};

}  // namespace enemytest
