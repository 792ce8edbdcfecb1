// The spread and tornado emitters, the collectable-dart spawner and the effect pickers.
#include <cmath>

#include "CombatFixture.h"
#include "player/DartCreator.h"
#include "player/EffectChoose.h"
#include "player/EffectChooseHelper.h"
#include "player/EffectFollower.h"
#include "player/SpreadBullet.h"
#include "player/TornadoBullet.h"

namespace combattest {
namespace {

using game::SimpleProjectile;

class Emitters : public CombatScene {
 protected:
  // Keeps the order FindAll gives, which the tests below compare shot by shot. Pooled copies not
  // yet fired are inactive and do not appear: the spread test stocks 12 and finds 8.
  std::vector<SimpleProjectile*> Shots() {
    std::vector<SimpleProjectile*> out;
    for (SimpleProjectile* s : FindAll<SimpleProjectile>()) out.push_back(s);
    return out;
  }
};

TEST_F(Emitters, SpreadSendsShotsEvenlyAllRoundThenSwitchesOff) {
  SceneObject& shot = DartTemplate();
  Pool({{&shot, 12}});
  SceneObject& e = world.Create("Spread", nullptr);
  // Switched off while it is being set up, because activation is what fires the shots.
  // SetActive(true) then emits all of them and turns the emitter off again before it returns, with
  // no world step in between.
  e.SetActive(false);
  e.transform().SetPosition({2.0f, 3.0f, 0.0f});
  auto& s = e.Add<game::SpreadBullet>();
  s.projectile = &shot;
  s.numberBullet = 8;
  s.damagePerBullet = 12;
  e.SetActive(true);
  EXPECT_FALSE(e.activeSelf());
  std::vector<SimpleProjectile*> shots = Shots();
  ASSERT_EQ(shots.size(), 8u);
  for (size_t i = 0; i < shots.size(); ++i) {
    // Eight shots share 360 degrees, so they are 45 apart: shot 0 goes along (1, 0), shot 2 at 90
    // degrees along (0, 1), and shot 4 along (-1, 0).
    float a = 45.0f * static_cast<float>(i) * static_cast<float>(M_PI) / 180.0f;
    EXPECT_NEAR(shots[i]->Direction().x, std::cos(a), 1e-5f) << i;
    EXPECT_NEAR(shots[i]->Direction().y, std::sin(a), 1e-5f) << i;
    EXPECT_EQ(shots[i]->Damage, 12);
    // The dart template has speed 10, so a speed of 5 shows that the emitter replaces the
    // template's value.
    EXPECT_FLOAT_EQ(shots[i]->Speed, 5.0f);
    EXPECT_EQ(shots[i]->Owner(), &e);
    EXPECT_EQ(vec2(shots[i]->transform().position()), vec2(2.0f, 3.0f));
  }
}

TEST_F(Emitters, TornadoGoesBothWaysOrOne) {
  SceneObject& shot = DartTemplate();
  Pool({{&shot, 4}});
  for (bool two : {true, false}) {
    SceneObject& e = world.Create("Tornado");
    e.SetActive(false);
    auto& t = e.Add<game::TornadoBullet>();
    t.projectile = &shot;
    t.Init(two, 70, 8.0f);
    e.SetActive(true);
    EXPECT_FALSE(e.activeSelf());
    std::vector<vec2> dirs;
    // No step runs between the two rounds, so the first emitter's shots are still about in the
    // second. The owner tells them apart, and the four pooled darts cover the three shots needed.
    for (SimpleProjectile* s : Shots())
      if (s->Owner() == &e) {
        dirs.push_back(s->Direction());
        EXPECT_EQ(s->Damage, 70);
        EXPECT_FLOAT_EQ(s->Speed, 8.0f);
      }
    EXPECT_EQ(dirs, two ? std::vector<vec2>({{1, 0}, {-1, 0}}) : std::vector<vec2>({{1, 0}})) << two;
  }
}

TEST_F(Emitters, CollectableDartComesAfterFiveSecondsAndStaysTen) {
  SceneObject& dart = world.runtime().CreateTemplate("DartPickup");
  SceneObject& a = world.Create("PointA");
  a.transform().SetPosition({4.0f, 1.0f, 0.0f});
  auto& c = world.Create("Creator").Add<game::DartCreator>();
  c.pointsHolder = {&a};
  c.dartTemplate = &dart;
  EXPECT_EQ(game::DartCreator::Instance.get(), &c);
  world.Create("Second").Add<game::DartCreator>();
  EXPECT_EQ(game::DartCreator::Instance.get(), &c);  // the first keeps it
  c.StartRoutine(c.createDart());
  // 4.9 seconds stops just short of the five-second wait, and the next 0.2 brings the clock to
  // 5.1, just past it.
  world.StepSeconds(4.9f);
  EXPECT_FALSE(c.dartHolder);
  world.StepSeconds(0.2f);
  ASSERT_TRUE(c.dartHolder);
  EXPECT_EQ(c.dartHolder->parent(), &a);
  EXPECT_EQ(c.dartHolder->transform().position(), vec3(4.0f, 1.0f, 0.0f));
  // Holds on to this particular dart, since dartHolder may later refer to its successor. The Ref
  // reads as false once its object is destroyed.
  Ref<SceneObject> first = c.dartHolder;
  world.StepSeconds(10.0f);
  EXPECT_FALSE(first);  // gone after its ten seconds
  // The first dart goes at about 15 seconds and the wait starts over, so the next is due at about
  // 20; the clock now stands at about 20.1.
  world.StepSeconds(5.0f);
  EXPECT_TRUE(c.dartHolder);  // and the next one comes
}

// The two pickers work differently: EffectChoose switches between three objects already in the
// scene, while EffectChooseHelper creates a copy of the chosen template and keeps it on the
// followed object.
TEST_F(Emitters, EffectPickersShowAndPlaceTheChosenOne) {
  SceneObject& holder = world.Create("Holder");
  SceneObject& fx1 = world.Create("FX1", &holder);
  SceneObject& fx2 = world.Create("FX2", &holder);
  SceneObject& fx3 = world.Create("FX3", &holder);
  auto& pick = holder.Add<game::EffectChoose>();
  pick.effectType = game::EffectChoose::Type::Effect2;
  pick.FX1 = &fx1;
  pick.FX2 = &fx2;
  pick.FX3 = &fx3;
  SceneObject& t1 = world.runtime().CreateTemplate("Glow1");
  SceneObject& t3 = world.runtime().CreateTemplate("Glow3");
  SceneObject& follow = world.Create("Followed");
  SceneObject& h = world.Create("Helper");
  h.transform().SetPosition({1.0f, 2.0f, 0.0f});
  auto& helper = h.Add<game::EffectChooseHelper>();
  helper.Effect1 = &t1;
  helper.Effect3 = &t3;
  helper.effectChoose = game::EffectType::Effect3;
  helper.followTarget = &follow;
  helper.autoDestroy = 0.5f;
  world.Step();
  EXPECT_FALSE(fx1.activeSelf());
  EXPECT_TRUE(fx2.activeSelf());
  EXPECT_FALSE(fx3.activeSelf());
  ASSERT_NE(helper.created(), nullptr);
  EXPECT_EQ(helper.created()->name(), "Glow3");
  // The helper itself stands at (1, 2), so finding the effect at (7, 0) proves that it tracks the
  // followed object and not its creator.
  follow.transform().SetPosition({7.0f, 0.0f, 0.0f});
  world.Step();
  EXPECT_EQ(helper.created()->transform().position(), vec3(7.0f, 0.0f, 0.0f));
  Ref<SceneObject> self(&h);
  world.StepSeconds(0.6f);
  EXPECT_FALSE(self);
}

}  // namespace
}  // namespace combattest
