// The shipped pickup prefabs are wired as the game needs them: the gate's moving part and pictures,
// the teleport points and their pair, the magnet's icon, and a treasure box that breaks into its
// drops.
#include <gtest/gtest.h>

#include "app/GameStart.h"
#include "core/GlobalValue.h"
#include "core/ITriggerEvent.h"
#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/SoundCapture.h"
#include "engine/testing/World.h"
#include "level/BrokenTreasure.h"
#include "level/ItemType.h"
#include "level/Magnet.h"
#include "level/ScrollItem.h"
#include "level/Teleport.h"
#include "level/TeleportPoint.h"
#include "level/TheGate.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so the world member exists before SetUp runs and
// no placed object carries over to the next test.
class PickupPrefabs : public ::testing::Test {
 protected:
  // Types are registered before a prefab is asked for, since a prefab names the components it is
  // built from. The fixed seed makes random choices, such as what a box drops, the same on each
  // run.
  void SetUp() override {
    game::RegisterAllTypes();
    SettingsStore::Instance().OpenInMemory();
    game::GlobalValue::ResetRunValues();
    ProjectSettings::Get().Apply();
    Audio::Get().UseRecording();
    Prefabs::Clear();
    Random::Seed(3);
  }
  // ASSERT_NE cannot be used here because it needs a function that returns void, so a wrong name
  // is recorded with EXPECT_NE and the prefab must exist for the clone that follows.
  SceneObject& Place(const char* prefab, vec3 at = vec3(0.0f)) {
    SceneObject* t = Prefabs::Get(prefab);
    EXPECT_NE(t, nullptr) << prefab;
    return Runtime::Get().Clone(*t, at, quat(1, 0, 0, 0));
  }
  engine::testing::World world;
};

TEST_F(PickupPrefabs, SmallItemsAreTriggersOfTheirKind) {
  const std::pair<const char*, game::ItemType::Type> kinds[] = {
      {"level/Coin", game::ItemType::Type::coin},
      {"level/DartBundle", game::ItemType::Type::dart},
      {"level/Heart", game::ItemType::Type::hearth},
      {"level/TripleDart", game::ItemType::Type::tripleDart}};
  // A missing component ends the whole test through ASSERT_NE, while a wrong kind, sound or effect
  // is noted and the remaining prefabs are still checked.
  for (auto& [name, kind] : kinds) {
    SceneObject& o = Place(name);
    auto* it = o.Get<game::ItemType>();
    ASSERT_NE(it, nullptr) << name;
    EXPECT_EQ(it->itemType, kind) << name;
    EXPECT_TRUE(it->sound) << name;
    EXPECT_TRUE(it->effect) << name;
    ASSERT_NE(o.Get<Collider>(), nullptr);
    EXPECT_TRUE(o.Get<Collider>()->isTrigger());
  }
  EXPECT_TRUE(Place("level/Coin").CompareTag("Coin")) << "the magnet pulls what is tagged Coin";
  EXPECT_NE(Place("level/Scroll").Get<game::ScrollItem>(), nullptr);
}

TEST_F(PickupPrefabs, GateKnowsItsDoorPicturesAndPrompt) {
  SceneObject& o = Place("level/KeyGate", {4.0f, 1.0f, 0.0f});
  auto* g = o.Get<game::TheGate>();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->isLocked);
  ASSERT_TRUE(g->gate);
  EXPECT_EQ(g->gate->name(), "Door");
  // Read before the first step, so the resting position must be taken while the clone is made, and
  // at the place given to it rather than at the prefab's own.
  EXPECT_EQ(g->oriGatePos, vec3(4.0f, 1.0f, 0.0f));
  ASSERT_TRUE(g->statusDoorSr);
  EXPECT_TRUE(g->lockedSprite && g->openImage);
  ASSERT_TRUE(g->buttonTrigger);
  // The picture and the prompt are checked only after a step because the gate sets them as it
  // runs.
  world.Step();
  EXPECT_EQ(g->statusDoorSr->sprite, g->lockedSprite);
  EXPECT_FALSE(g->buttonTrigger->activeSelf());
}

// Reaching a checkpoint shows: its flag goes up and waves, and the checkpoint sound plays, once.
TEST_F(PickupPrefabs, ACheckpointWavesAndSoundsWhenReached) {
  engine::testing::SoundCapture sounds;
  auto& sm = world.Create("Sound").Add<game::SoundManager>();
  sm.soundCheckpoint = AudioClip::Load("audio/sfx/checkpoint.wav");
  ASSERT_TRUE(sm.soundCheckpoint);
  SceneObject& o = Place("levels/Checkpoint", {4.0f, 0.0f, 0.0f});
  EXPECT_TRUE(o.CompareTag("Checkpoint"));
  auto* anim = o.Get<Animator>();
  ASSERT_NE(anim, nullptr);
  world.Step(2);
  EXPECT_TRUE(anim->IsInState("Idle"));
  // Looked up through the interface, so the test does not depend on the checkpoint's own class.
  // Exactly one receiver means one contact is handled once.
  std::vector<game::ITriggerEvent*> events = o.GetAll<game::ITriggerEvent>();
  ASSERT_EQ(events.size(), 1u);
  // The contact is called directly, so no player, collider overlap or physics step is needed.
  events[0]->OnContactPlayer();
  world.Step(2);
  EXPECT_TRUE(anim->IsInState("Wave"));
  EXPECT_EQ(sounds.Count("checkpoint"), 1);
  events[0]->OnContactPlayer();  // walking through again
  world.Step();
  // The capture counts from the start of the test, so a total still at 1 means that the second
  // contact played nothing.
  EXPECT_EQ(sounds.Count("checkpoint"), 1);
}

TEST_F(PickupPrefabs, TeleportPointsBelongToTheirOwnPair) {
  SceneObject& o = Place("level/TeleportPair", {10.0f, 0.0f, 0.0f});
  auto* t = o.Get<game::Teleport>();
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->position1 && t->position2);
  for (SceneObject* p : {t->position1.get(), t->position2.get()}) {
    auto* point = p->Get<game::TeleportPoint>();
    ASSERT_NE(point, nullptr);
    // Each end must point back to the Teleport on this clone. A link left on the template or on
    // another pair would fail here.
    EXPECT_EQ(point->Teleport.get(), t);
  }
  // Asking from the first point's position must give the second point, never the one the traveller
  // stands on.
  EXPECT_EQ(t->Destination(t->position1->transform().position()), t->position2.get());
}

TEST_F(PickupPrefabs, MagnetFieldHasItsOwnBodyAndAHiddenIcon) {
  SceneObject& o = Place("level/Magnet");
  auto* m = o.Get<game::Magnet>();
  ASSERT_NE(m, nullptr);
  EXPECT_NE(o.Get<RigidBody>(), nullptr);
  ASSERT_TRUE(m->icon);
  // No step has run yet, so the icon has to be hidden in the prefab itself and not by later code.
  EXPECT_FALSE(m->icon->activeSelf());
}

TEST_F(PickupPrefabs, EveryHeroCarriesTheMagnetFieldWithItsOwnBody) {
  for (const char* hero : {"player/Hero1", "player/Hero2", "player/Hero3"}) {
    SceneObject& o = Place(hero);
    auto* m = o.GetInChildren<game::Magnet>();
    ASSERT_NE(m, nullptr) << hero;
    // The field sits on a child object, so its body is separate from the one on the hero's root.
    EXPECT_NE(&m->object(), &o);
    ASSERT_NE(m->object().Get<RigidBody>(), nullptr) << "coins it touches are not the hero's contacts";
  }
}

TEST_F(PickupPrefabs, TreasureBoxBreaksIntoItsDrops) {
  SceneObject& o = Place("level/TreasureBox", {0.0f, 2.0f, 0.0f});
  // The reference turns false once the box is destroyed, which the plain reference o could not
  // tell.
  Ref<SceneObject> box(&o);
  auto* b = o.Get<game::BrokenTreasure>();
  ASSERT_NE(b, nullptr);
  b->TakeDamage(30, vec2(0.0f), nullptr, vec3(0.0f));
  world.Step();
  EXPECT_FALSE(box);
  int dropped = 0;
  // Adds the gravity flag of each item, so only items that fall are counted as drops.
  for (auto* it : FindAll<game::ItemType>()) dropped += it->gravity;
  EXPECT_GE(dropped, 1) << "the guaranteed coin at least";
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 0);
}

}  // namespace
