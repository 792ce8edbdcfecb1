// The key and the gate: the lock message once per approach, the key used, the gate opening and
// staying open.
#include "PickupScene.h"
#include "engine/render/Sprite.h"
#include "level/KeyItem.h"
#include "level/TheGate.h"

namespace pickuptest {
namespace {

using game::TheGate;

// Runs a gate and a key pickup through simulated time and judges them by what they leave behind:
// texts shown, sounds played, key icon calls, the key flag and the door's position. SetUp puts the
// fake texts and the fake icon into the world before Flow() is called. The gate tests then build a
// gate with Gate(), mostly place a Visitor box, and step the world so that contacts and timers can
// run. The visitor is teleported, so an approach or a departure takes effect within the steps that
// follow. The last two tests replace the gate with a key and vary what touches it.
class Gates : public PickupScene {
 protected:
  void SetUp() override {
    PickupScene::SetUp();
    texts = &world.Create("Texts").Add<FakeTexts>();
    keyIcon = &world.Create("KeyIcon").Add<FakeKeyIcon>();
    Flow();
  }

  // A gate at x = 5 whose moving part starts at (5, 1.5); the hero test looks at (5, 0.5).
  TheGate& Gate(bool locked) {
    SceneObject& o = world.Create("Gate");
    o.SetActive(false);  // set up first, as a loaded level is
    o.transform().SetPosition({5.0f, 0.5f, 0.0f});
    SceneObject& door = world.Create("Door", &o);
    door.transform().SetPosition({5.0f, 1.5f, 0.0f});
    SceneObject& prompt = world.Create("Prompt", &o);
    SceneObject& status = world.Create("Status", &o);
    auto& sr = status.Add<SpriteRenderer>();
    TheGate& g = o.Add<TheGate>();
    g.gate = &door;
    g.isLocked = locked;
    g.buttonTrigger = &prompt;
    g.statusDoorSr = &sr;
    g.lockedSprite = locked_;
    g.openImage = open_;
    g.soundLocked = Clip(AudioClip::Silence("locked", 0.05f));
    g.soundUnlock = Clip(AudioClip::Silence("unlock", 0.05f));
    g.soundOpen = Clip(AudioClip::Silence("open", 0.05f));
    g.lockMessage.message = "Need a key";
    g.unlockMessage.message = "Unlocked";
    prompt_ = &prompt;
    // Shown on purpose before the gate starts, so that finding it hidden after the first step
    // proves the gate hid it.
    prompt.SetActive(true);
    // Activation comes last, once the door, prompt, sprites, sounds and messages are all assigned.
    o.SetActive(true);
    return g;
  }
  // A stand-in for the hero's body: a box on the Player layer the test moves about.
  SceneObject& Visitor(vec2 at) {
    // Only a box on a layer, with no Player component added here, so the gate has to react to the
    // body alone.
    BoxCollider& b = Solid(at, {0.6f, 1.1f}, "Player");
    return b.object();
  }
  void MoveTo(SceneObject& o, vec2 at) { o.transform().SetPosition(vec3(at, 0.0f)); }
  vec3 DoorPos(TheGate& g) { return g.gate->transform().position(); }

  std::shared_ptr<Sprite> locked_ = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> open_ = std::make_shared<Sprite>();
  SceneObject* prompt_ = nullptr;
  FakeTexts* texts = nullptr;
  FakeKeyIcon* keyIcon = nullptr;
};

TEST_F(Gates, LockedGateWithoutKeyComplainsOncePerApproachAndStaysShut) {
  TheGate& g = Gate(true);
  world.Step();
  EXPECT_EQ(g.statusDoorSr->sprite, locked_);
  EXPECT_FALSE(prompt_->activeSelf());
  // Ten units left of the gate: half a second there must produce no message.
  SceneObject& v = Visitor({-5.0f, 0.5f});
  world.StepSeconds(0.5f);
  EXPECT_TRUE(texts->shown.empty());

  MoveTo(v, {5.0f, 0.5f});
  // Long enough for a message repeated by frame or by timer to show up as extra entries in the
  // list.
  world.StepSeconds(2.0f);  // standing at the gate
  EXPECT_EQ(texts->shown, std::vector<std::string>{"Need a key"});
  EXPECT_EQ(Plays("locked"), 1);
  EXPECT_TRUE(prompt_->activeSelf());

  // Leaving hides the prompt and re-arms the message, which is why the second approach brings the
  // totals to two.
  MoveTo(v, {-5.0f, 0.5f});
  world.StepSeconds(0.5f);
  EXPECT_FALSE(prompt_->activeSelf());
  MoveTo(v, {5.0f, 0.5f});
  world.StepSeconds(0.5f);
  EXPECT_EQ(texts->shown.size(), 2u);
  EXPECT_EQ(Plays("locked"), 2);
  EXPECT_TRUE(g.isLocked);
  EXPECT_NEAR(DoorPos(g).y, 1.5f, 1e-5f);
}

TEST_F(Gates, KeyIsUsedTheGateUnlocksOpensAndStaysOpen) {
  TheGate& g = Gate(true);
  gm->SetisHasKey(true);
  world.Step();
  SceneObject& v = Visitor({5.0f, 0.5f});
  // Shorter than the one-second wait, so the key is already spent and the lock open while the door
  // is still at y = 1.5.
  world.StepSeconds(0.3f);
  EXPECT_FALSE(gm->isHasKey());
  EXPECT_EQ(keyIcon->uses, 1);
  EXPECT_FALSE(g.isLocked);
  EXPECT_EQ(g.statusDoorSr->sprite, open_);
  EXPECT_EQ(texts->shown, std::vector<std::string>{"Unlocked"});
  EXPECT_EQ(Plays("unlock"), 1);
  EXPECT_EQ(sounds->Count("open"), 0);
  EXPECT_NEAR(DoorPos(g).y, 1.5f, 1e-5f);  // the gate waits a second first

  // Brings the time since the visitor appeared to about 1.3 s, past the wait, so the opening sound
  // has played.
  world.StepSeconds(1.0f);
  EXPECT_EQ(Plays("open"), 1);
  // 3 units at 2 units a second.
  world.StepSeconds(1.6f);
  // The rise takes 3 / 2 = 1.5 s, so 1.6 s completes it: 1.5 + 3 = 4.5.
  EXPECT_NEAR(DoorPos(g).y, 4.5f, 1e-4f);
  EXPECT_NEAR(DoorPos(g).x, 5.0f, 1e-5f);
  MoveTo(v, {-5.0f, 0.5f});
  // Twice the time the rise took, so a gate that closed behind the visitor would be seen away from
  // 4.5.
  world.StepSeconds(3.0f);
  EXPECT_NEAR(DoorPos(g).y, 4.5f, 1e-4f);
  EXPECT_EQ(sounds->Count("open"), 1);
  EXPECT_FALSE(prompt_->activeSelf());
}

TEST_F(Gates, UnlockedGateOpensWithoutUsingTheKey) {
  TheGate& g = Gate(false);
  gm->SetisHasKey(true);
  world.Step();
  EXPECT_EQ(g.statusDoorSr->sprite, open_);
  Visitor({5.0f, 0.5f});
  // Covers a one-second wait plus the 1.5 s rise, with half a second to spare.
  world.StepSeconds(3.0f);
  EXPECT_TRUE(gm->isHasKey());
  EXPECT_NEAR(DoorPos(g).y, 4.5f, 1e-4f);
  EXPECT_TRUE(texts->shown.empty());
  EXPECT_EQ(sounds->Count("unlock"), 0);
}

TEST_F(Gates, OpenGateAnswersByLockAndKey) {
  TheGate& g = Gate(true);
  // OpenGate is called directly with no world step, so its answer and the spending of the key must
  // both happen inside the call.
  EXPECT_FALSE(g.OpenGate());
  gm->SetisHasKey(true);
  EXPECT_TRUE(g.OpenGate());
  EXPECT_FALSE(gm->isHasKey());
  EXPECT_TRUE(g.OpenGate()) << "once unlocked it needs no key";
}

TEST_F(Gates, TheHeroTakesTheKeyByWalkingIntoIt) {
  Floor();
  Player& p = Hero({0.0f, 0.0f});
  gm->Player = static_cast<game::IHero*>(&p);
  world.Step(2);
  gm->StartGame();
  // The key overlaps the hero from the start, so no movement input is needed for the contact.
  SceneObject& key = PickupObject("Key", {0.0f, 0.5f});
  key.Get<CircleCollider>()->SetIsTrigger(true);
  auto& k = key.Add<game::KeyItem>();
  k.sound = Clip(AudioClip::Silence("key", 0.05f));
  // A Ref tests false once its object is destroyed; the plain references key and k must not be
  // used after that.
  Ref<SceneObject> obj(&key);
  world.StepSeconds(0.2f);
  EXPECT_FALSE(obj);
  EXPECT_TRUE(gm->isHasKey());
  EXPECT_EQ(keyIcon->gets, 1);
  EXPECT_TRUE(world.logs().Contains("Key is collected"));
  EXPECT_EQ(sounds->Count("key"), 1);
}

TEST_F(Gates, SomethingElseTouchingTheKeyLeavesIt) {
  SceneObject& key = PickupObject("Key", {0.0f, 0.5f});
  key.Get<CircleCollider>()->SetIsTrigger(true);
  key.Add<game::KeyItem>();
  Ref<SceneObject> obj(&key);
  BoxCollider& crate = Solid({0.0f, 0.5f}, {0.6f, 0.6f}, "Default");
  // Kinematic, so the crate stays exactly on the key for the whole wait instead of falling away
  // from it.
  crate.object().Add<RigidBody>().SetBodyType(RigidBodyType::Kinematic);
  world.StepSeconds(0.2f);
  EXPECT_TRUE(obj);
  EXPECT_FALSE(gm->isHasKey());
}

}  // namespace
}  // namespace pickuptest
