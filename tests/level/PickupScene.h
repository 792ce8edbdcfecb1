#pragma once
// A small level built in code for the pickups: the project's layers, a floor, the real hero (the
// one whose contact handler collects), a game manager, a sound manager, the tuning document, an
// object pool, and recording stand-ins for the HUD, the key icon and the floating texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DefaultValue.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/IFloatingTexts.h"
#include "core/IHud.h"
#include "core/IKeyDisplay.h"
#include "core/RemoteConfigManager.h"
#include "core/SoundManager.h"
#include "core/SpawnSystemHelper.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ScreenShake.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/SoundCapture.h"
#include "engine/testing/World.h"
#include "level/ItemType.h"
#include "player/Controller2D.h"
#include "player/Player.h"

namespace pickuptest {

using namespace engine;
using game::Clip;
using game::ItemType;
using game::Player;

inline int L(const char* name) {
  return Layers::Index(name);
}

// The HUD: what the scrolls and the flow ask of it.
class FakeHud : public Component, public game::IHud {
 public:
  int lifeUpdates = 0;
  std::vector<std::pair<int, bool>> scrolls;  // (ID, without animation)
  void updateLifes() override { ++lifeUpdates; }
  void ScrollCollectAnim(int ID, bool noAnimation) override { scrolls.emplace_back(ID, noAnimation); }
};

class FakeKeyIcon : public Component, public game::IKeyDisplay {
 public:
  int gets = 0, uses = 0;
  void Get() override { ++gets; }
  void Used() override { ++uses; }
};

class FakeTexts : public Component, public game::IFloatingTexts {
 public:
  std::vector<std::string> shown;
  SceneObject* ShowText(const game::FloatingTextParameter& para, vec2) override {
    shown.push_back(para.message);
    return nullptr;
  }
};

// Counts how often a pooled or created effect is switched on, and where.
class EffectProbe : public Component {
 public:
  static inline int enables = 0;
  static inline vec3 lastAt{0.0f};
  void OnEnable() override {
    ++enables;
    lastAt = transform().position();
  }
};

class PickupScene : public ::testing::Test {
 protected:
  static constexpr float kHalfWidth = 0.3f;
  static constexpr float kHeight = 1.1f;

  void SetUp() override {
    SettingsStore::Instance().OpenInMemory();
    game::GlobalValue::ResetRunValues();
    ProjectSettings::Get().Load();
    ProjectSettings::Get().Apply();
    Physics::ResetSettings();
    Input::Get().Reset();
    Time::SetTimeScale(1.0f);
    ScreenShake::Stop();
    EffectProbe::enables = 0;
    sounds = std::make_unique<engine::testing::SoundCapture>();
    world.Create("Sound").Add<game::SoundManager>();
    remote = &world.Create("Remote").Add<game::RemoteConfigManager>();
    remote->jsnData.Player_Health = 100;
    remote->jsnData.CoinCollect_Multiplier = 1.0f;
    remote->jsnData.BloodCollect = 25;
    remote->jsnData.MapCollect_CoinsReward = 50;
  }
  void TearDown() override {
    Time::SetTimeScale(1.0f);
    sounds.reset();
  }

  BoxCollider& Solid(vec2 center, vec2 size, const char* layer = "Ground") {
    SceneObject& o = world.Create(std::string("Solid ") + layer);
    o.SetLayer(L(layer));
    o.transform().SetPosition(vec3(center, 0.0f));
    BoxCollider& b = o.Add<BoxCollider>();
    b.SetSize(size);
    return b;
  }
  // A floor whose top is at y = 0 from x = -30 to 30.
  BoxCollider& Floor() { return Solid({0.0f, -1.0f}, {60.0f, 2.0f}); }

  // The real hero with its feet at `feet`, 0.6 wide and 1.1 tall.
  Player& Hero(vec2 feet) {
    SceneObject& o = world.Create("Hero");
    o.SetLayer(L("Player"));
    o.SetTag("Player");
    o.transform().SetPosition(vec3(feet, 0.0f));
    auto& box = o.Add<BoxCollider>();
    box.SetSize({2 * kHalfWidth, kHeight});
    box.SetOffset({0.0f, kHeight / 2});
    o.Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
    auto& c = o.Add<game::Controller2D>();
    c.collisionMask = LayerMask::Of(L("Ground")) | LayerMask::Of(L("Platform"));
    o.Add<SpriteRenderer>();
    SceneObject& center = world.Create("CenterPoint", &o);
    center.transform().SetLocalPosition({0.0f, kHeight / 2, 0.0f});
    Player& p = o.Add<Player>();
    p.centerPoint = &center;
    p.wallLayer = LayerMask::Of(L("Ground"));
    hero = &p;
    return p;
  }

  // The game manager of a level with `saveLives` owned lives; the hero is made first when asked.
  game::GameManager& Flow(int saveLives = 3) {
    game::GlobalValue::SetSaveLives(saveLives);
    gm = &world.Create("GameManager").Add<game::GameManager>();
    gm->playerLayer = LayerMask::Of(L("Player"));
    gm->groundLayer = LayerMask::Of(L("Ground"));
    return *gm;
  }

  // Floor, hero at `feet`, game manager, and play started.
  Player& Playing(vec2 feet = {0.0f, 0.0f}, int saveLives = 3) {
    Floor();
    Player& p = Hero(feet);
    Flow(saveLives);
    world.Step(2);
    gm->StartGame();
    world.Step();
    return p;
  }

  game::DefaultValue& Defaults() { return world.Create("Defaults").Add<game::DefaultValue>(); }

  SceneObject& EffectTemplate(const char* name = "Sparkle") {
    SceneObject& t = world.runtime().CreateTemplate(name);
    t.Add<EffectProbe>();
    return t;
  }
  game::SpawnSystemHelper& Pool(std::vector<std::pair<SceneObject*, int>> items) {
    auto& p = world.Create("Pool").Add<game::SpawnSystemHelper>();
    for (auto& [t, n] : items) p.spawns.push_back({t, n});
    world.Step();
    return p;
  }

  // A pickup area of radius 0.3 on the Item layer (coins tagged "Coin").
  SceneObject& PickupObject(const char* name, vec2 at, bool isTemplate = false,
                            const char* tag = "Untagged") {
    SceneObject& o = isTemplate ? world.runtime().CreateTemplate(name) : world.Create(name);
    o.SetLayer(L("Item"));
    o.SetTag(tag);
    o.transform().SetPosition(vec3(at, 0.0f));
    o.Add<CircleCollider>().SetRadius(0.3f);
    return o;
  }
  ItemType& Item(ItemType::Type type, vec2 at, bool isTemplate = false) {
    const bool coin = type == ItemType::Type::coin;
    SceneObject& o = PickupObject("Item", at, isTemplate, coin ? "Coin" : "Untagged");
    ItemType& it = o.Add<ItemType>();
    it.itemType = type;
    it.sound = Clip(AudioClip::Silence("pick", 0.05f));
    return it;
  }

  int Plays(const char* clip) {
    world.Step();  // sounds reach the output at the frame's end
    return sounds->Count(clip);
  }
  int Frames(float seconds) const { return static_cast<int>(seconds * 60.0f + 0.5f); }

  engine::testing::World world;
  std::unique_ptr<engine::testing::SoundCapture> sounds;
  game::RemoteConfigManager* remote = nullptr;
  game::GameManager* gm = nullptr;
  Player* hero = nullptr;
};

}  // namespace pickuptest
