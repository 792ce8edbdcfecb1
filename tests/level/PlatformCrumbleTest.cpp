// Crumbling platforms and falling bridges under a hero who reports standing on them every frame.
#include "LevelScene.h"
#include "level/Bridge.h"
#include "level/DestroyPlatform.h"

namespace leveltest {
namespace {

// Stands on its target every frame, as the hero does while grounded on it.
class Stander : public Component {
 public:
  // Null means no report is sent, so a test can take the hero off its target by clearing this and
  // leave the object in the scene.
  game::IStandOnEvent* on = nullptr;
  void OnFrame() override {
    // The report goes out each frame with no memory of earlier ones, so telling a first contact
    // from a continued one is left to the target.
    if (on) on->StandOnEvent(&object());
  }
};

class Crumble : public LevelScene {};

TEST_F(Crumble, APlatformCrumblesAfterItsLiveTimeAndIsSolidAgainFiveSecondsAfterTheCrack) {
  SoundCapture sounds;
  Sounds();
  SceneObject& o = Block({0.0f, 0.0f}, {2.0f, 0.5f});
  auto& sprite = o.Add<SpriteRenderer>();
  auto& d = o.Add<game::DestroyPlatform>();
  d.contactSound = Clip("crack");
  d.crackedImage = std::make_shared<Sprite>();
  SceneObject& fx = world.runtime().CreateTemplate("Dust");
  d.destroyFX = &fx;
  world.Step();
  auto original = sprite.sprite;
  BoxCollider* box = o.Get<BoxCollider>();
  // Created after the platform has had a frame to itself, so the original sprite is read before
  // the first report can crack it.
  Stander& hero = world.Create("Hero").Add<Stander>();
  hero.on = &d;

  world.Step();  // cracked
  EXPECT_EQ(sprite.sprite, d.crackedImage);
  EXPECT_EQ(sounds.Count("crack"), 1);
  // The test leaves the live time at its default. Checks at 1.9 s and 2.1 s after the crack place
  // the collapse between them.
  world.StepSeconds(1.9f);
  EXPECT_TRUE(box->enabled());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(sprite.enabled());
  EXPECT_NE(world.runtime().FindByName("Dust"), nullptr);
  // Now 4.9 s after the crack, and the 0.2 s below makes it 5.1 s. The five seconds therefore run
  // from the crack, not from the collapse, which would put the return near 7 s.
  world.StepSeconds(2.8f);
  EXPECT_FALSE(box->enabled());
  hero.on = nullptr;  // nobody there when it comes back
  world.StepSeconds(0.2f);
  EXPECT_TRUE(box->enabled());
  EXPECT_TRUE(sprite.enabled());
  // A hero still reporting at the return could crack the platform again at once, and then neither
  // the original sprite nor a cleared isWorking could be checked.
  EXPECT_EQ(sprite.sprite, original);
  EXPECT_FALSE(d.isWorking);
  // Stood on again: it cracks again, once.
  hero.on = &d;
  // Three frames send three reports but add a single crack sound, taking the count from 1 to 2.
  world.Step(3);
  EXPECT_EQ(sounds.Count("crack"), 2);
}

TEST_F(Crumble, ABridgeShakesFallsAndComesBackWhenSetToComeBack) {
  SceneObject& o = Block({0.0f, 3.0f}, {1.0f, 0.3f}, "Bridge");
  auto& b = o.Add<game::Bridge>();
  b.respawnType = game::RespawnType::AfterTime;
  world.Step();
  // The bridge is given no object here, so starting the fall must not depend on who stands on it.
  b.StandOnEvent(nullptr);
  world.StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(o.transform().position().y, 3.0f);
  b.StandOnEvent(nullptr);  // busy: no second fall
  // 0.8 s after the report. The bridge still hung at its full height at 0.4 s, so the shake ends
  // and the collider goes off between the two checks.
  world.StepSeconds(0.4f);
  EXPECT_FALSE(o.Get<BoxCollider>()->enabled());
  world.StepSeconds(0.5f);
  EXPECT_LT(o.transform().position().y, 2.9f);
  world.StepSeconds(0.3f);  // 1 s after the fall began
  EXPECT_EQ(o.transform().position(), vec3(0.0f, 3.0f, 0.0f));
  EXPECT_TRUE(o.Get<BoxCollider>()->enabled());
  // Being kinematic again matters as much as the position: a body left dynamic would drop away
  // from the restored place.
  EXPECT_TRUE(o.Get<RigidBody>()->isKinematic());
  EXPECT_FALSE(b.isWorking);
}

TEST_F(Crumble, ABridgeThatWaitsForTheHerosDeathStaysDownUntilTheHeroRespawns) {
  SceneObject& o = Block({0.0f, 3.0f}, {1.0f, 0.3f}, "Bridge");
  auto& b = o.Add<game::Bridge>();
  b.respawnType = game::RespawnType::PlayerDead;
  world.Step();
  b.Work();
  // Three seconds is well past the 1.6 s in which the timed bridge above is back, so a bridge
  // still down here is really waiting for the respawn.
  world.StepSeconds(3.0f);
  EXPECT_LT(o.transform().position().y, 2.0f);
  EXPECT_TRUE(b.isWorking);
  b.IOnRespawn();
  // Checked with no frame in between, so the respawn call itself must put the bridge back.
  EXPECT_EQ(o.transform().position(), vec3(0.0f, 3.0f, 0.0f));
  EXPECT_TRUE(o.Get<BoxCollider>()->enabled());
  // Half a second more shows that the bridge rests after its return and does not carry on with the
  // old fall.
  world.Step(30);
  EXPECT_EQ(o.transform().position(), vec3(0.0f, 3.0f, 0.0f));
}

TEST_F(Crumble, ARespawnLeavesATimedBridgeAlone) {
  SceneObject& o = Block({0.0f, 3.0f}, {1.0f, 0.3f}, "Bridge");
  auto& b = o.Add<game::Bridge>();
  // The respawn type stays at its default here, and the test relies on that default not being
  // PlayerDead.
  world.Step();
  b.Work();
  // At 0.8 s the bridge is in mid-fall, before its own timer would restore it. The respawn must
  // leave it below 3.0.
  world.StepSeconds(0.8f);
  b.IOnRespawn();
  EXPECT_LT(o.transform().position().y, 3.0f);
}

}  // namespace
}  // namespace leveltest
