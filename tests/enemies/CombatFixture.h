/*
 * Each test gets its own world with one game manager whose ground and enemy masks are filled in,
 * and with the shared engine state put back to known values first. A dart's path runs from a
 * template through Pool, which stocks copies of it, to Launch, which takes one copy, aims it and
 * switches it on. Box and Solid supply what the dart can meet: a Box records the damage it takes,
 * while a Solid is only a collider. Templates must be built before the pool that lists them, and a
 * pool must exist before anything is launched.
 */
#pragma once
// A bare level for projectile tests: the project's layers, a pool, a game manager, recording
// targets and helpers that build dart and grenade templates in code.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/ICanTakeDamage.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/ArrowProjectile.h"
#include "enemies/Grenade.h"
#include "enemies/SimpleProjectile.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ScreenShake.h"
#include "engine/testing/World.h"
#include "player/Projectile.h"

namespace combattest {

using namespace engine;

// Gives the layer's index, which SetLayer takes as it is; a mask has to be made from it with
// LayerMask::Of.
inline int L(const char* name) {
  return Layers::Index(name);
}

// Records every hit it takes.
class Target : public Component, public game::ICanTakeDamage {
 public:
  // Filled in step with `by`, so entry i of both vectors describes the same hit.
  std::vector<int> hits;
  std::vector<SceneObject*> by;
  void TakeDamage(int32_t damage, vec2, SceneObject* instigator, vec3) override {
    hits.push_back(damage);
    by.push_back(instigator);
  }
};

// Counts how often a pooled effect is switched on.
class EffectProbe : public Component {
 public:
  // Static, so the count covers all copies of a template, and a copy that is switched on twice
  // counts twice. SetUp sets it back to 0 for each test.
  static inline int enables = 0;
  void OnEnable() override { ++enables; }
};

inline void RegisterProjectiles() {
  Types::Register<game::Projectile>("Projectile");
  Types::Register<game::SimpleProjectile, game::Projectile>("SimpleProjectile");
  Types::Register<game::ArrowProjectile, game::Projectile>("ArrowProjectile");
  Types::Register<game::Grenade>("Grenade");
}

class CombatScene : public ::testing::Test {
 protected:
  // Settings, run values, time scale, audio, screen shake and the probe's counter live outside the
  // world, so a new world alone would not undo what an earlier test left in them.
  void SetUp() override {
    SettingsStore::Instance().OpenInMemory();
    game::GlobalValue::ResetRunValues();
    ProjectSettings::Get().Load();
    ProjectSettings::Get().Apply();
    Physics::ResetSettings();
    Time::SetTimeScale(1.0f);
    Audio::Get().UseRecording();
    ScreenShake::Stop();
    RegisterProjectiles();
    EffectProbe::enables = 0;
    gm = &world.Create("GameManager").Add<game::GameManager>();
    gm->groundLayer = LayerMask::Of(L("Ground"));
    gm->enemyLayer = LayerMask::Of(L("Enemy"));
  }

  SceneObject& Effect() {
    SceneObject& t = world.runtime().CreateTemplate("HitFx");
    t.Add<EffectProbe>();
    return t;
  }

  // A dart template reacting to enemies and ground.
  SceneObject& DartTemplate(float speed = 10.0f, SceneObject* fx = nullptr) {
    SceneObject& t = world.runtime().CreateTemplate("Dart");
    auto& p = t.Add<game::SimpleProjectile>();
    p.Speed = speed;
    p.LayerCollision = LayerMask::Of(L("Enemy")) | LayerMask::Of(L("Ground"));
    if (fx) p.DestroyEffect = fx;
    return t;
  }

  // Each pair is a template and the number of copies to stock. The list is complete before the
  // step, the first one the new helper lives through.
  game::SpawnSystemHelper& Pool(std::vector<std::pair<SceneObject*, int>> items) {
    auto& p = world.Create("Pool").Add<game::SpawnSystemHelper>();
    for (auto& [t, n] : items) p.spawns.push_back({t, n});
    world.Step();
    return p;
  }

  // Takes a dart from the pool and launches it from `at` along `dir`.
  game::SimpleProjectile& Launch(game::SpawnSystemHelper& pool, SceneObject& templ, vec2 at, vec2 dir,
                                 float speed, SceneObject* owner = nullptr, int damage = 30) {
    SceneObject* d = pool.GetNextObject(templ, false);
    EXPECT_NE(d, nullptr);
    // Position, direction, damage and speed are set while the dart is still inactive, so anything
    // that runs on activation already finds them in place.
    d->transform().SetPosition(vec3(at, 0.0f));
    auto* p = d->Get<game::SimpleProjectile>();
    p->Initialize(owner, dir, vec2(0.0f), false, false, damage, speed);
    d->SetActive(true);
    return *p;
  }

  Target& Box(vec2 center, vec2 size, const char* layer = "Enemy") {
    SceneObject& o = world.Create(std::string("Box ") + layer);
    o.SetLayer(L(layer));
    o.transform().SetPosition(vec3(center, 0.0f));
    o.Add<BoxCollider>().SetSize(size);
    return o.Add<Target>();
  }

  BoxCollider& Solid(vec2 center, vec2 size, const char* layer = "Ground") {
    SceneObject& o = world.Create(std::string("Solid ") + layer);
    o.SetLayer(L(layer));
    o.transform().SetPosition(vec3(center, 0.0f));
    auto& b = o.Add<BoxCollider>();
    b.SetSize(size);
    return b;
  }

  engine::testing::World world;
  // Points at a component owned by `world`, so it is valid from SetUp until the world goes.
  game::GameManager* gm = nullptr;
};

}  // namespace combattest
