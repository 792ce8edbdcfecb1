/*
 * Binds C++ members to the text names that maps and prefabs use for them, so tests can load data
 * and compare the resulting objects with known defaults. Each DeclareFields pairs a name with a
 * member, and RegisterTestTypes enters the component types, the enum names and a sprite loader
 * into static registries. It has to run before data that names these types is loaded.
 */
#pragma once
// Component and record types with one field of every kind, for the data tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/AssetLoaders.h"

namespace datatest {

using namespace engine;

enum class Mood { Calm, Angry, Sleepy };

// A plain record that RegisterTestTypes does not register: it is reached through Everything's
// stats and records. Tests expect hp 10 and speed 1.5 where the data gives neither.
struct Stats {
  int hp = 10;
  float speed = 1.5f;
  std::vector<int> levels;
  Ref<SceneObject> home;
  static void DeclareFields(Fields<Stats>& f) {
    f("hp", &Stats::hp);
    f("speed", &Stats::speed);
    f("levels", &Stats::levels);
    f("home", &Stats::home);
  }
};

struct TestSprite {
  static constexpr const char* kAssetKind = "TestSprite";
  std::string assetPath;
};

class IPoke {
 public:
  virtual ~IPoke() = default;
  virtual int Poke() = 0;
};

class Everything : public Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 1.0f;
  std::string label = "none";
  Mood mood = Mood::Calm;
  vec2 offset{0.0f, 0.5f};
  vec3 point{0.0f, 0.0f, 4.0f};
  Color tint = Color::White();
  LayerMask mask;
  Ref<SceneObject> target;
  Ref<Everything> other;
  Ref<IPoke> poke;
  std::shared_ptr<TestSprite> sprite;
  // The non-empty default tells replacing from appending: loading the single item 4.5 must leave
  // {4.5}, not {9, 4.5}.
  std::vector<float> list{9.0f};
  std::vector<Ref<SceneObject>> targets;
  Stats stats;
  std::vector<Stats> records;

  static void DeclareFields(Fields<Everything>& f) {
    f("flag", &Everything::flag);
    f("count", &Everything::count);
    f("speed", &Everything::speed);
    f("label", &Everything::label);
    f("mood", &Everything::mood);
    f("offset", &Everything::offset);
    f("point", &Everything::point);
    f("tint", &Everything::tint);
    f("mask", &Everything::mask);
    f("target", &Everything::target);
    f("other", &Everything::other);
    f("poke", &Everything::poke);
    f("sprite", &Everything::sprite);
    f("list", &Everything::list);
    f("targets", &Everything::targets);
    f("stats", &Everything::stats);
    f("records", &Everything::records);
  }
};

class Poker : public Component, public IPoke {
 public:
  int Poke() override { return 42; }
};

// A component with a field called "type", set through "fields".
class Beam : public Component {
 public:
  std::string type = "Normal";
  float length = 1.0f;
  static void DeclareFields(Fields<Beam>& f) {
    f("type", &Beam::type);
    f("length", &Beam::length);
  }
};

// Registers the types and a sprite loader that knows "sprites/*.png" files.
inline void RegisterTestTypes() {
  // Names go by position, so they must keep the order of the enumerators: "Angry" is second in
  // both.
  EnumNames<Mood>::Set({"Calm", "Angry", "Sleepy"});
  Types::Register<Everything>("Everything");
  Types::Register<Poker>("Poker");
  Types::Register<Beam>("Beam");
  AssetLoaders::Register<TestSprite>([](const std::string& path) -> std::shared_ptr<TestSprite> {
    // Only the start of the path is checked and no file is opened: "sprites/hero.png" yields a
    // sprite holding that path, "img/hero.png" yields null.
    if (path.rfind("sprites/", 0) != 0) return nullptr;
    auto s = std::make_shared<TestSprite>();
    s->assetPath = path;
    return s;
  });
}

}  // namespace datatest
