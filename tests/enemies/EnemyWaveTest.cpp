// Ambush zones: frozen groups, the glance, waking all or group by group, the clean sign and the
// key; and the enemy spawner.
#include "EnemyScene.h"
#include "enemies/AutoSpawn.h"
#include "enemies/GroupEnemySystem.h"
#include "enemies/GroupEnemySystemUI.h"
#include "engine/render/Camera.h"
#include "player/CameraFollow.h"

namespace enemytest {
namespace {

// Stands in for an enemy's behaviour and counts the wake-up messages it hears.
class Brain : public Component, public game::IListener {
 public:
  // The two counters keep the wake-up routes apart: plays rises on the call made by the name
  // "Play", iplays on the IListener interface call. A test can then demand exactly one of each.
  int plays = 0;
  int iplays = 0;
  void Play() { ++plays; }
  void IPlay() override { ++iplays; }
  static void DeclareMethods(Methods<Brain>& m) { m("Play", &Brain::Play); }
};

class Wave : public EnemyScene {
 protected:
  void SetUp() override {
    EnemyScene::SetUp();
    Types::Register<Brain>("TestBrain");
    Floor();
  }

  // The box has no offset, so it is centred on `at`, unlike the real enemy's, which stands on its
  // feet. There is no mover or probe, which leaves the Brain as the one behaviour to freeze.
  SceneObject& Member(vec2 at) {
    SceneObject& o = world.Create("Member");
    o.SetLayer(L("Enemy"));
    o.transform().SetPosition(vec3(at, 0.0f));
    o.Add<BoxCollider>().SetSize({0.8f, 1.0f});
    o.Add<Brain>();
    return o;
  }

  // A zone 4 wide at x = 10 holding `sizes` groups of stand-in enemies.
  game::GroupEnemySystem& Zone(std::vector<int> sizes, game::SHOWENEMYTYPE type) {
    BoxCollider& b = Trigger({10.0f, 1.0f}, {4.0f, 2.0f}, "Untagged");
    auto& z = b.object().Add<game::GroupEnemySystem>();
    z.showEnemyType = type;
    z.sendMessage = true;
    z.soundShowUp = Sound("show_up");
    z.soundWarning = Sound("siren");
    z.soundClean = Sound("clean");
    z.soundGetKey = Sound("get_key");
    SceneObject& look = world.Create("Look");
    // The x of 18 is what the glance test expects as the camera's farthest point; change both
    // together.
    look.transform().SetPosition(vec3(18.0f, 2.0f, 0.0f));
    z.targetCameraLook = &look;
    // x is raised before each member is placed and runs on across groups, so sizes {2, 1, 2} stand
    // at 15, 16, then 17, then 18, 19. All are right of the zone, whose 4 width ends at 12. An
    // empty list leaves EnemyGroup empty for the test to fill.
    float x = 14.0f;
    for (int n : sizes) {
      game::GroupMiniEnemy g;
      for (int i = 0; i < n; ++i) g.miniGroup.emplace_back(&Member({x += 1.0f, 0.0f}));
      z.EnemyGroup.push_back(g);
    }
    return z;
  }

  game::CameraFollow& FollowCamera() {
    auto& o = world.Create("Main Camera");
    o.SetTag("MainCamera");
    o.transform().SetPosition({0.0f, 0.0f, -10.0f});
    o.Add<engine::Camera>();
    return o.Add<game::CameraFollow>();
  }

  // Both signs are children of one object. A test that leaves this call out runs its zone with no
  // signs at all.
  game::GroupEnemySystemUI& Signs() {
    auto& o = world.Create("Signs");
    auto& ui = o.Add<game::GroupEnemySystemUI>();
    ui.warning = &world.Create("Warning", &o);
    ui.clean = &world.Create("Clean", &o);
    ui.DisableCo();
    return ui;
  }

  // Both halves matter: a frozen member of a ShowAll zone is active with its Brain off, while a
  // group still waiting in a OneByOne zone is inactive as a whole.
  static bool Awake(SceneObject* e) { return e->activeSelf() && e->Get<Brain>()->enabled(); }
  static void Kill(const game::GroupMiniEnemy& g) {
    // The objects are switched off, not destroyed, so their references stay usable afterwards. A
    // member that has been destroyed must not be passed through here.
    for (auto& r : g.miniGroup) r->SetActive(false);
  }
  // Walks the hero into the zone and waits out the glance.
  void Enter(Player& p, game::GroupEnemySystem& z) {
    p.transform().SetPosition(vec3(10.0f, 0.0f, 0.0f));
    // A failed ASSERT leaves this helper but not the calling test, which goes on and reports its
    // own failures too.
    ASSERT_TRUE(world.StepUntil([&] { return z.isWorked; }, 200));
  }
};

struct OrderCase {
  const char* name;
  std::vector<int> order;
};

class WaveOrder : public Wave, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(WaveOrder, GroupsWakeInTheirOrderEachWhenTheLastIsGone) {
  const OrderCase& c = GetParam();
  Player& p = HeroAt({0.0f, 0.0f});
  // Group numbers in showOrderGroup count from 1, so this zone accepts 1 to 3.
  auto& z = Zone({2, 1, 2}, game::SHOWENEMYTYPE::OneByOne);
  z.showOrderGroup = c.order;
  world.Step(3);
  // Takes the 1-based number and returns a copy of the group's list. The copy holds references to
  // the same enemies, and it lives as long as the range loop that uses it.
  auto group = [&](int n) { return z.EnemyGroup[static_cast<size_t>(n - 1)].miniGroup; };
  // Only the first group of the order stands in the level, frozen.
  for (int n = 1; n <= 3; ++n)
    for (auto& e : group(n)) {
      EXPECT_EQ(e->activeSelf(), n == c.order[0]) << c.name;
      EXPECT_FALSE(e->Get<Brain>()->enabled());
    }
  Enter(p, z);
  for (size_t turn = 0; turn < c.order.size(); ++turn) {
    const int n = c.order[turn];
    // currentGroup counts the groups shown so far, so turn 0 waits for 1 and turn 2 for 3.
    ASSERT_TRUE(world.StepUntil([&] { return z.currentGroup == static_cast<int>(turn) + 1; }, 30)) << c.name;
    for (int m = 1; m <= 3; ++m)
      for (auto& e : group(m)) {
        if (m == n) {
          EXPECT_TRUE(Awake(e.get())) << c.name << " turn " << turn;
          // Exactly one wake-up is expected, so a group woken again by a later step of the zone
          // would fail here.
          EXPECT_EQ(e->Get<Brain>()->plays, 1);
          EXPECT_EQ(e->Get<Brain>()->iplays, 1);
        } else if (std::find(c.order.begin(), c.order.begin() + static_cast<long>(turn), m) ==
                   c.order.begin() + static_cast<long>(turn)) {
          // The search covers just the first `turn` entries, and not finding m means its turn is
          // still to come. With {2, 1, 3} at turn 1, group 3 is checked, while group 2, already
          // killed, is passed over.
          EXPECT_FALSE(e->activeSelf()) << c.name << " group " << m << " woke early";
        }
      }
    // The next group wakes only once this one is gone, so without this the next turn would time
    // out.
    Kill(z.EnemyGroup[static_cast<size_t>(n - 1)]);
    world.Step(3);
  }
  world.Step(5);
  EXPECT_TRUE(z.isFinishUse);
  EXPECT_EQ(sounds->Count("clean"), 1);
  // getKeyType is left at its default here, and that default hands over the key; the NOKEY test
  // covers the other choice.
  EXPECT_TRUE(gm->isHasKey());
}

INSTANTIATE_TEST_SUITE_P(Table, WaveOrder,
                         ::testing::Values(OrderCase{"two_one_three", {2, 1, 3}},
                                           OrderCase{"in_order", {1, 2, 3}},
                                           OrderCase{"last_first", {3, 2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadOrderCase {
  const char* name;
  std::vector<int> order;
  // Also the expected final currentGroup: {1, 3} shows group 1 and sticks on 3, while {2} shows
  // group 2 and then runs out of entries.
  int groupsShown;  // before the zone sticks
};

class WaveBadOrder : public Wave, public ::testing::WithParamInterface<BadOrderCase> {};

TEST_P(WaveBadOrder, AnOrderThatNamesNoGroupIsReportedOnceAndTheZoneStaysPut) {
  const BadOrderCase& c = GetParam();
  Player& p = HeroAt({0.0f, 0.0f});
  auto& z = Zone({1, 1}, game::SHOWENEMYTYPE::OneByOne);
  z.showOrderGroup = c.order;
  world.Step(3);
  Enter(p, z);
  // Reads only order entries that named a real group, so the index stays in range; for "zero" and
  // "empty" the body does not run.
  for (int i = 0; i < c.groupsShown; ++i) {
    world.Step(3);
    Kill(z.EnemyGroup[static_cast<size_t>(z.showOrderGroup[static_cast<size_t>(i)] - 1)]);
  }
  // Twenty more frames give the stuck zone plenty of chances to log again, so a count of 1 shows
  // the report is not repeated.
  world.Step(20);
  EXPECT_EQ(world.logs().Count(game::GroupEnemySystem::kWrongOrder), 1) << c.name;
  EXPECT_EQ(z.currentGroup, c.groupsShown) << c.name;
  EXPECT_FALSE(z.isFinishUse);
}

INSTANTIATE_TEST_SUITE_P(Table, WaveBadOrder,
                         ::testing::Values(BadOrderCase{"zero", {0, 1}, 0},
                                           BadOrderCase{"too_large", {1, 3}, 1},
                                           BadOrderCase{"too_short", {2}, 1}, BadOrderCase{"empty", {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wave, TheGlancePausesTheHeroMovesTheCameraOutAndBackAndSoundsTheSiren) {
  Player& p = HeroAt({0.0f, 0.0f});
  auto& cam = FollowCamera();
  auto& ui = Signs();
  auto& z = Zone({1}, game::SHOWENEMYTYPE::ShowAll);
  world.Step(3);
  const vec3 start = cam.transform().position();
  p.transform().SetPosition(vec3(10.0f, 0.0f, 0.0f));
  // Enter() is not used because it waits until the glance is over, and the checks below need it
  // under way.
  ASSERT_TRUE(world.StepUntil([&] { return z.isCameraLooking; }, 10));
  EXPECT_FALSE(p.isPlaying());
  EXPECT_FALSE(cam.enabled());
  EXPECT_TRUE(ui.warning->activeSelf());
  EXPECT_EQ(sounds->Count("show_up"), 1);
  EXPECT_TRUE(z.soundWarningScr->isPlaying());
  // A second contact meanwhile does not start it over.
  p.transform().SetPosition(vec3(0.0f, 0.0f, 0.0f));
  // The frame between the two moves is needed for the hero to be seen outside; without it he would
  // never have left the zone.
  world.Step();
  p.transform().SetPosition(vec3(10.0f, 0.0f, 0.0f));
  float farthest = 0.0f;
  int frames = 0;
  // The limit of 100 frames keeps a glance that never ends from hanging the test.
  while (z.isCameraLooking && frames < 100) {
    world.Step();
    ++frames;
    farthest = std::max(farthest, cam.transform().position().x);
  }
  EXPECT_NEAR(frames, 24, 3);  // two legs of 0.2 s
  // The maximum is tracked during the loop because the camera is back from the target by the time
  // the loop ends.
  EXPECT_NEAR(farthest, 18.0f, 0.01f);
  EXPECT_EQ(sounds->Count("show_up"), 1);
  world.Step();
  // The look target stands at z = 0, so a move that took over its z as well would lose the
  // camera's own -10.
  EXPECT_EQ(cam.transform().position().z, start.z);
  EXPECT_TRUE(cam.enabled());
  EXPECT_TRUE(p.isPlaying());
  EXPECT_FALSE(ui.warning->activeSelf());
  EXPECT_FALSE(z.soundWarningScr->isPlaying());
  EXPECT_TRUE(z.isWorked);
}

TEST_F(Wave, TheSirenFollowsTheSoundSwitch) {
  Player& p = HeroAt({0.0f, 0.0f});
  FollowCamera();
  auto& z = Zone({1}, game::SHOWENEMYTYPE::ShowAll);
  game::SoundManager::ApplySoundSwitch(false);
  world.Step(3);
  p.transform().SetPosition(vec3(10.0f, 0.0f, 0.0f));
  ASSERT_TRUE(world.StepUntil([&] { return z.isCameraLooking; }, 10));
  EXPECT_FLOAT_EQ(z.soundWarningScr->volume, 0.0f);
  // The switch is set through a static call, not on this test's manager, so it is turned on again
  // for what runs next.
  game::SoundManager::ApplySoundSwitch(true);
}

TEST_F(Wave, AShowAllZoneWithoutAKeyWakesEveryoneAndShowsTheCleanSignForTwoSeconds) {
  Player& p = HeroAt({0.0f, 0.0f});
  auto& ui = Signs();
  auto& z = Zone({2, 2}, game::SHOWENEMYTYPE::ShowAll);
  z.getKeyType = game::GETKEYTYPE::NOKEY;
  world.Step(3);
  for (auto& g : z.EnemyGroup)
    for (auto& e : g.miniGroup) {
      EXPECT_TRUE(e->activeSelf());
      EXPECT_FALSE(e->Get<Brain>()->enabled());
    }
  Enter(p, z);
  for (auto& g : z.EnemyGroup)
    for (auto& e : g.miniGroup) {
      EXPECT_TRUE(Awake(e.get()));
      EXPECT_EQ(e->Get<Brain>()->plays, 1);
    }
  Kill(z.EnemyGroup[0]);
  world.Step(3);
  EXPECT_FALSE(z.isFinishUse);
  // One member is destroyed and the other merely switched off: the zone must count both as gone.
  world.runtime().Destroy(*z.EnemyGroup[1].miniGroup[0]);
  z.EnemyGroup[1].miniGroup[1]->SetActive(false);
  world.Step(2);
  EXPECT_TRUE(z.isFinishUse);
  EXPECT_EQ(sounds->Count("clean"), 1);
  EXPECT_EQ(sounds->Count("get_key"), 0);
  EXPECT_FALSE(gm->isHasKey());
  EXPECT_TRUE(ui.clean->activeSelf());
  world.StepSeconds(2.1f);
  EXPECT_FALSE(ui.clean->activeSelf());
  // Walking in again does nothing.
  p.transform().SetPosition(vec3(0.0f, 0.0f, 0.0f));
  // Two frames outside end the old contact, so the return is a fresh one that could start the zone
  // again.
  world.Step(2);
  p.transform().SetPosition(vec3(10.0f, 0.0f, 0.0f));
  world.Step(10);
  EXPECT_EQ(sounds->Count("show_up"), 1);
  EXPECT_FALSE(z.isCameraLooking);
}

TEST_F(Wave, ARealEnemyIsFrozenInBodyAndWokenInMind) {
  Player& p = HeroAt({0.0f, 0.0f});
  auto& z = Zone({}, game::SHOWENEMYTYPE::ShowAll);
  game::Enemy& e = MakeEnemy({16.0f, 0.0f});
  // The enemy joins the group before the first frame, because the zone freezes its members in the
  // frames that follow.
  z.EnemyGroup.push_back(game::GroupMiniEnemy{{Ref<SceneObject>(&e.object())}});
  world.Step(3);
  EXPECT_FALSE(e.enabled());
  EXPECT_FALSE(e.Get<game::Controller2D>()->enabled());
  EXPECT_TRUE(e.Get<BoxCollider>()->enabled());  // still there to be hit and seen
  Enter(p, z);
  EXPECT_TRUE(e.enabled());
  EXPECT_TRUE(e.Get<game::Controller2D>()->enabled());
  EXPECT_TRUE(e.isPlaying());
}

TEST_F(Wave, AZoneWithoutSignsOrCameraStillRuns) {
  Player& p = HeroAt({0.0f, 0.0f});
  auto& z = Zone({1}, game::SHOWENEMYTYPE::OneByOne);
  // A OneByOne zone needs this: with an empty order it would stick before showing a group.
  z.showOrderGroup = {1};
  world.Step(3);
  Enter(p, z);
  world.Step(3);
  Kill(z.EnemyGroup[0]);
  world.Step(5);
  EXPECT_TRUE(z.isFinishUse);
  EXPECT_TRUE(gm->isHasKey());
  EXPECT_EQ(sounds->Count("get_key"), 1);
}

TEST_F(Wave, TheSpawnerMakesItsCountWhilePlayRunsAndWaitsWhileItDoesNot) {
  SceneObject& tpl = PlainTemplate("Spawned");
  struct Case {
    int max;
    int made;
  };
  // A maximum of 0 does not mean none or endless: it still gives one copy.
  for (Case c : {Case{3, 3}, Case{0, 1}}) {
    FxCounter::made = 0;
    auto& s = world.Create("Spawner").Add<game::AutoSpawn>();
    s.SpawnObjects = {&tpl};
    s.maxItemsSpawned = c.max;
    s.TimeMin = 0.2f;
    s.TimeMax = 0.4f;
    s.spawnSound = Sound("spawn");
    s.autoSpawn = true;
    // Three pauses of at most 0.4 s take about 1.2 s, so the remaining time would show a copy
    // beyond the count.
    world.StepSeconds(2.0f);
    EXPECT_EQ(FxCounter::made, c.made) << c.max;
    EXPECT_EQ(s.counter, c.made);
    // Removed so that it cannot add to the shared FxCounter::made during the next case.
    world.runtime().Destroy(s.object());
  }
  FxCounter::made = 0;
  auto& s = world.Create("Spawner").Add<game::AutoSpawn>();
  s.SpawnObjects = {&tpl};
  s.maxItemsSpawned = 3;
  s.TimeMin = s.TimeMax = 0.2f;
  s.Play();
  // The first copy comes at 0.2 s, so at 0.25 s the second pause has just begun.
  world.StepSeconds(0.25f);
  EXPECT_EQ(FxCounter::made, 1);
  gm->State = game::GameState::Dead;  // the pause under way still ends in a copy, then it waits
  world.StepSeconds(2.0f);
  EXPECT_EQ(FxCounter::made, 2);
  gm->State = game::GameState::Playing;  // play resumes: so does the spawner
  world.StepSeconds(1.0f);
  EXPECT_EQ(FxCounter::made, 3);
}

}  // namespace
}  // namespace enemytest
