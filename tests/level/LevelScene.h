#pragma once
// Small level scenes for the level objects: the hero scene's ground, hero and game manager, plus
// plain bodies that move only through their Controller2D, platforms, a sound manager and a
// receiver of named messages.
#include <string>
#include <vector>

#include "../player/HeroScene.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Methods.h"
#include "engine/core/TypeInfo.h"
#include "engine/testing/SoundCapture.h"
#include "player/Controller2D.h"

namespace leveltest {

using namespace engine;
using engine::testing::SoundCapture;
using game::Player;
using herotest::L;

// Counts the "On" and "Off" messages it is sent.
class Receiver : public Component {
 public:
  int on = 0;
  int off = 0;
  void On() { ++on; }
  void Off() { ++off; }
  static void DeclareMethods(Methods<Receiver>& m) {
    m("On", &Receiver::On);
    m("Off", &Receiver::Off);
  }
};

class LevelScene : public herotest::HeroScene {
 protected:
  void SetUp() override {
    HeroScene::SetUp();
    Types::Register<Receiver>("TestReceiver");
  }

  // A box of `size` with its feet at `feet` that moves only when something moves it.
  game::Controller2D& Body(vec2 feet, vec2 size = {0.6f, 1.0f}, const char* layer = "Player") {
    SceneObject& o = world.Create("Body");
    o.SetLayer(L(layer));
    o.transform().SetPosition(vec3(feet, 0.0f));
    auto& box = o.Add<BoxCollider>();
    box.SetSize(size);
    box.SetOffset({0.0f, size.y / 2});
    o.Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
    auto& c = o.Add<game::Controller2D>();
    c.collisionMask = LayerMask::Of(L("Ground")) | LayerMask::Of(L("Platform"));
    return c;
  }

  // An object on the platform layer with a box of `size` centred at `center`.
  SceneObject& Block(vec2 center, vec2 size, const char* name = "Platform") {
    SceneObject& o = world.Create(name);
    o.SetLayer(L("Platform"));
    o.transform().SetPosition(vec3(center, 0.0f));
    o.Add<BoxCollider>().SetSize(size);
    o.Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
    return o;
  }

  game::SoundManager& Sounds() {
    auto& s = world.Create("Sound").Add<game::SoundManager>();
    return s;
  }

  static std::shared_ptr<AudioClip> Clip(const char* name) { return AudioClip::Silence(name, 0.1f); }

  static LayerMask Passengers() { return LayerMask::Of(L("Player")) | LayerMask::Of(L("Enemy")); }

  static float BottomOf(const game::Controller2D& c) { return c.boxcollider->bounds().min.y; }
  static float LeftOf(const game::Controller2D& c) { return c.boxcollider->bounds().min.x; }
  static float TopOf(const SceneObject& o) { return o.Get<BoxCollider>()->bounds().max.y; }
  static float RightOf(const SceneObject& o) { return o.Get<BoxCollider>()->bounds().max.x; }
};

}  // namespace leveltest
