/*
 * Sets up the state a hero test needs and gives short ways to drive and read it. SetUp puts the
 * engine-wide singletons back to known values, then a test lays out boxes, makes the hero and
 * steps the world. Hero fills the shared pointers to the hero, its sprite and its trail, so Pos,
 * Right, Bottom, Grounded and Land may be used only after it has run. Playing wraps Hero with the
 * first frames and the start of play. The recorders keep what they were called with, for the test
 * to compare after stepping.
 */
#pragma once
// A small level built in code around the real hero: the project's layers, ground boxes, walls,
// triggers, an optional game manager and camera limits, and recording stand-ins for what the hero
// touches (damageable targets, stand-on receivers, blocks).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/IBoxHit.h"
#include "core/ICanTakeDamage.h"
#include "core/IStandOnEvent.h"
#include "core/RemoteConfigManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/AfterimageTrail.h"
#include "engine/render/ScreenShake.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/World.h"
#include "player/Controller2D.h"
#include "player/IPlayerCamera.h"
#include "player/Player.h"

namespace herotest {

using namespace engine;
using game::Player;

inline int L(const char* name) {
  return Layers::Index(name);
}

// Records every hit it takes.
class Target : public Component, public game::ICanTakeDamage {
 public:
  // The three vectors grow together, so entry i of each belongs to the same hit. The force
  // argument is not recorded.
  std::vector<int> hits;
  std::vector<SceneObject*> by;
  std::vector<vec3> points;
  void TakeDamage(int32_t damage, vec2, SceneObject* instigator, vec3 hitPoint) override {
    hits.push_back(damage);
    by.push_back(instigator);
    points.push_back(hitPoint);
  }
};

class StandOn : public Component, public game::IStandOnEvent {
 public:
  int calls = 0;
  SceneObject* last = nullptr;
  void StandOnEvent(SceneObject* instigator) override {
    ++calls;
    last = instigator;
  }
};

class Bumped : public Component, public game::IBoxHit {
 public:
  // Frame numbers rather than a count, so a test can tell two bumps in one frame from bumps in
  // successive frames.
  std::vector<int64_t> frames;
  void BoxHit() override { frames.push_back(Time::frameCount()); }
};

// Level limits as the camera would give them.
class FakeCamera : public Component, public game::IPlayerCamera {
 public:
  // Both corners lie 1000 units out, far beyond the 60 unit floor, so the limits do not hold the
  // hero unless a test narrows them.
  vec2 lo{-1000.0f}, hi{1000.0f};
  bool manual = false;
  int follows = 0;
  void SetManualControl(bool m) override { manual = m; }
  void DoFollowPlayer() override { ++follows; }
  vec2 LimitMin() const override { return lo; }
  vec2 LimitMax() const override { return hi; }
};

class HeroScene : public ::testing::Test {
 protected:
  static constexpr float kHalfWidth = 0.3f;
  static constexpr float kHeight = 1.1f;

  // gtest builds a new fixture, and with it a new world, for each test, but these singletons
  // outlive it. Without the resets a test would start with the settings, input or time scale the
  // last one left.
  void SetUp() override {
    SettingsStore::Instance().OpenInMemory();
    game::GlobalValue::ResetRunValues();
    ProjectSettings::Get().Load();
    ProjectSettings::Get().Apply();
    Physics::ResetSettings();
    Input::Get().Reset();
    Time::SetTimeScale(1.0f);
    Audio::Get().UseRecording();
    ScreenShake::Stop();
  }
  void TearDown() override { Time::SetTimeScale(1.0f); }

  // The tuning document with the hero's health.
  void Health(int h) {
    auto& o = world.Create("Remote");
    auto& r = o.Add<game::RemoteConfigManager>();
    r.jsnData.Player_Health = h;
  }

  // The box is centred on the object: center {2.5, 5} with size {1, 10} puts the left face at x =
  // 2 and the bottom at y = 0.
  BoxCollider& Solid(vec2 center, vec2 size, const char* layer = "Ground", const char* tag = "Untagged") {
    SceneObject& o = world.Create(std::string("Solid ") + tag);
    o.SetLayer(L(layer));
    o.SetTag(tag);
    o.transform().SetPosition(vec3(center, 0.0f));
    BoxCollider& b = o.Add<BoxCollider>();
    b.SetSize(size);
    return b;
  }
  // A floor whose top is at y = 0 from x = -30 to 30.
  BoxCollider& Floor() { return Solid({0.0f, -1.0f}, {60.0f, 2.0f}); }

  BoxCollider& Trigger(vec2 center, vec2 size, const char* tag) {
    BoxCollider& b = Solid(center, size, "Trigger", tag);
    b.SetIsTrigger(true);
    return b;
  }

  // The hero standing with its feet at `feet`, 0.6 wide and 1.1 tall, facing right.
  Player& Hero(vec2 feet, bool withAnimator = false) {
    SceneObject& o = world.Create("Hero");
    o.SetLayer(L("Player"));
    o.SetTag("Player");
    o.transform().SetPosition(vec3(feet, 0.0f));
    auto& box = o.Add<BoxCollider>();
    box.SetSize({2 * kHalfWidth, kHeight});
    // The object's origin is at the feet, so the box is raised by half its height. With feet at y
    // = 0 it spans 0 to 1.1.
    box.SetOffset({0.0f, kHeight / 2});
    o.Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
    auto& c = o.Add<game::Controller2D>();
    c.collisionMask = LayerMask::Of(L("Ground")) | LayerMask::Of(L("Platform"));
    sprite = &o.Add<SpriteRenderer>();
    if (withAnimator) {
      auto& a = o.Add<Animator>();
      a.controller = AnimatorController::Load("anim/hero1.controller.json");
    }
    auto child = [&](const char* name, vec2 at) {
      SceneObject& ch = world.Create(name, &o);
      ch.transform().SetLocalPosition(vec3(at, 0.0f));
      return &ch;
    };
    // The three points are children, so they move with the hero. At 0.55, 0.9 and 0.2 above the
    // feet they all lie within the body's height.
    SceneObject* center = child("CenterPoint", {0.0f, kHeight / 2});
    SceneObject* up = child("WallUp", {0.0f, 0.9f});
    SceneObject* down = child("WallDown", {0.0f, 0.2f});
    // The afterimages of a dodge or a speed boost, as the shipped heroes carry them.
    trail = &child("Trail", {0.0f, 0.0f})->Add<AfterimageTrail>();
    Player& p = o.Add<Player>();
    p.centerPoint = center;
    p.checkWallUp = up;
    p.checkWallDown = down;
    p.wallLayer = LayerMask::Of(L("Ground"));
    p.doggeTargetLayer = LayerMask::Of(L("Enemy"));
    // A second hero replaces the first in all the helpers.
    hero = &p;
    return p;
  }

  // The hero on the floor, playing, after its first frames.
  Player& Playing(vec2 feet = {0.0f, 0.0f}, bool withAnimator = false) {
    Player& p = Hero(feet, withAnimator);
    // The hero gets two frames before IPlay, so its start-up has run when play begins.
    world.Step(2);
    p.IPlay();
    return p;
  }

  game::GameManager& Flow(int saveLives = 3) {
    game::GlobalValue::SetSaveLives(saveLives);
    auto& gm = world.Create("GameManager").Add<game::GameManager>();
    gm.groundLayer = LayerMask::Of(L("Ground")) | LayerMask::Of(L("Platform"));
    return gm;
  }

  Target& Enemy(vec2 center, vec2 size = {0.5f, 1.0f}) {
    BoxCollider& b = Solid(center, size, "Enemy", "Enemy");
    // A trigger, so that the target can be passed through while its layer still matches the hero's
    // doggeTargetLayer.
    b.SetIsTrigger(true);
    return b.object().Add<Target>();
  }

  vec3 Pos() const { return hero->transform().position(); }
  float Right() const { return hero->controller->boxcollider->bounds().max.x; }
  float Bottom() const { return hero->controller->boxcollider->bounds().min.y; }
  bool Grounded() const { return hero->isGrounded(); }
  // Steps until the hero stands on something.
  bool Land(int maxFrames = 600) {
    return world.StepUntil([&] { return Grounded(); }, maxFrames);
  }
  // Adding 0.5 before the cut rounds to the nearest frame: 0.33 s is 19.8 frames and gives 20.
  // Meant for times of zero or more.
  int Frames(float seconds) const { return static_cast<int>(seconds * 60.0f + 0.5f); }

  engine::testing::World world;
  // These pointers do not own anything, and nothing here sets them back to null when a test resets
  // the runtime. Make a new hero before using them again.
  Player* hero = nullptr;
  SpriteRenderer* sprite = nullptr;
  AfterimageTrail* trail = nullptr;
};

}  // namespace herotest
