/*
 * Checks the hero controllers as they are stored on disk. The first test loads each one and wants
 * no warnings, 14 states and a sprite for every frame; the second plays hero1 through moves,
 * swings and death. Swordsman receives the clip events and writes back to the Animator, which
 * closes the loop between a swing's end and its combo parameter.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

// Stands in for the hero's melee code: the swing's last event ends the combo.
class Swordsman : public Component {
 public:
  int hits = 0, sounds = 0;
  static void DeclareMethods(Methods<Swordsman>& m) {
    m("PlaySoundAttack", &Swordsman::PlaySoundAttack);
    m("Check4Hit", &Swordsman::Check4Hit);
    m("ComboEnd", &Swordsman::ComboEnd);
  }
  void PlaySoundAttack(int) { ++sounds; }
  void Check4Hit() { ++hits; }
  // Runs as a clip event, so the parameter changes while the Animator is playing.
  void ComboEnd() { Get<Animator>()->SetInteger("combo_", 0); }
};

TEST(HeroController, EveryShippedControllerLoadsCleanlyWithItsFrames) {
  for (const char* path :
       {"anim/hero1.controller.json", "anim/hero2.controller.json", "anim/hero3.controller.json"}) {
    engine::testing::World w;
    // Makes Load read the file anew, so its warnings land in this World's log.
    AnimatorController::ClearCache();
    auto c = AnimatorController::Load(path);
    ASSERT_NE(c, nullptr) << path;
    EXPECT_EQ(w.logs().CountAtLeast(log::Level::Warn), 0) << path;
    EXPECT_EQ(c->states.size(), 14u);
    for (const auto& clip : c->clips) {
      ASSERT_FALSE(clip.frames.empty()) << clip.name;
      for (const auto& f : clip.frames) EXPECT_NE(f.sprite, nullptr) << path << " " << f.name;
    }
  }
}

TEST(HeroController, PlaysTheHerosMoves) {
  engine::testing::World w;
  auto& hero = w.Create("hero");
  auto& sr = hero.Add<SpriteRenderer>();
  auto& sword = hero.Add<Swordsman>();
  auto& a = hero.Add<Animator>();
  a.controller = AnimatorController::Load("anim/hero1.controller.json");
  ASSERT_NE(a.controller, nullptr);
  w.Step();
  EXPECT_EQ(a.currentStateName(), "Idle");
  EXPECT_NE(sr.sprite, nullptr);

  a.SetFloat("speed", 5);
  w.Step();
  EXPECT_EQ(a.currentStateName(), "Run");
  a.SetBool("isGrounded", false);
  a.SetFloat("height_speed", 8);
  w.Step();
  EXPECT_EQ(a.currentStateName(), "Jump");
  a.SetFloat("height_speed", -2);
  w.Step();
  EXPECT_EQ(a.currentStateName(), "Fall");
  a.SetTrigger("doubleJump");
  w.Step();
  EXPECT_EQ(a.currentStateName(), "DoubleJump");
  a.SetBool("isGrounded", true);
  // Set together with the landing, so that the hero comes down into Idle and not Run.
  a.SetFloat("speed", 0);
  w.Step();
  EXPECT_EQ(a.currentStateName(), "Idle");

  a.SetInteger("combo_", 1);
  w.Step();
  EXPECT_EQ(a.currentStateName(), "Swing1");
  a.SetInteger("combo_", 2);  // a second press during the first swing
  w.Step();
  EXPECT_EQ(a.currentStateName(), "Swing2");
  // Long enough for the second swing to finish, fire its events and return to Idle.
  w.StepSeconds(0.5f);
  EXPECT_EQ(a.currentStateName(), "Idle");
  EXPECT_EQ(a.GetInteger("combo_"), 0);  // the swing's end event ended the combo
  EXPECT_EQ(sword.sounds, 2);
  EXPECT_EQ(sword.hits, 1);  // the first swing was cut short before its hit
  EXPECT_GT(a.ClipLength("swing1"), 0.2f);

  a.SetTrigger("dead");
  // Dead has to last the full two seconds; only "reset" leads out of it.
  w.StepSeconds(2.0f);
  EXPECT_EQ(a.currentStateName(), "Dead");
  a.SetTrigger("reset");
  w.Step();
  EXPECT_EQ(a.currentStateName(), "Idle");
}

}  // namespace
