#pragma once
// Drives the showcase scene: shows the hero's animation state by name (and, given `states`,
// steps the hero's animator through them itself; the shipped showcase's controller walks through
// its states on its own by exit times), shakes the screen,
// fades pickups and a panel out and back, runs a second hero to and fro with its afterimage
// trail on and off, fills images and a slider round and round, and bursts particles — each on
// its own timer, so every effect of the game shows up within a few seconds.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class ShowcaseCycler : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> hero;  // the Animator whose state is shown
  std::vector<std::string> states;        // played in turn, `stateSeconds` each, when given
  float stateSeconds = 1.0f;
  engine::Ref<engine::SceneObject> stateLabel;  // a Text showing the state's name

  float shakeEvery = 3.0f;  // 0: never
  float shakeDuration = 0.5f, shakeSpeed = 30.0f, shakeSize = 2.0f;

  std::vector<engine::Ref<engine::SceneObject>> fadeTargets;  // their panel group, else their picture, fades
  float fadeEvery = 2.0f;
  float fadeLowAlpha = 0.25f;

  engine::Ref<engine::SceneObject> runner;  // swings sideways; its AfterimageTrail turns on and off
  float runnerSwing = 3.0f;
  float trailEvery = 2.0f;

  std::vector<engine::Ref<engine::SceneObject>> fills;  // Images whose fill goes round
  float fillSeconds = 3.0f;
  engine::Ref<engine::SceneObject> slider;

  engine::Ref<engine::SceneObject> sparks;  // ParticleSystem bursts
  float burstEvery = 1.5f;
  int burstCount = 20;

  static void DeclareFields(engine::Fields<ShowcaseCycler>& f) {
    f("hero", &ShowcaseCycler::hero);
    f("states", &ShowcaseCycler::states);
    f("stateSeconds", &ShowcaseCycler::stateSeconds);
    f("stateLabel", &ShowcaseCycler::stateLabel);
    f("shakeEvery", &ShowcaseCycler::shakeEvery);
    f("shakeDuration", &ShowcaseCycler::shakeDuration);
    f("shakeSpeed", &ShowcaseCycler::shakeSpeed);
    f("shakeSize", &ShowcaseCycler::shakeSize);
    f("fadeTargets", &ShowcaseCycler::fadeTargets);
    f("fadeEvery", &ShowcaseCycler::fadeEvery);
    f("fadeLowAlpha", &ShowcaseCycler::fadeLowAlpha);
    f("runner", &ShowcaseCycler::runner);
    f("runnerSwing", &ShowcaseCycler::runnerSwing);
    f("trailEvery", &ShowcaseCycler::trailEvery);
    f("fills", &ShowcaseCycler::fills);
    f("fillSeconds", &ShowcaseCycler::fillSeconds);
    f("slider", &ShowcaseCycler::slider);
    f("sparks", &ShowcaseCycler::sparks);
    f("burstEvery", &ShowcaseCycler::burstEvery);
    f("burstCount", &ShowcaseCycler::burstCount);
  }

  void OnFirstFrame() override;
  void OnFrame() override;
  // Moves the show on by `dt` seconds (the frame does this with the frame time).
  void Advance(float dt);

  float clock() const { return clock_; }
  int stateIndex() const { return stateIndex_; }
  int shakes() const { return shakes_; }
  int fades() const { return fades_; }

 private:
  void ShowState(int index);
  void UpdateLabel();

  float clock_ = 0.0f;
  int stateIndex_ = -1;
  std::string shownState_;
  int shakes_ = 0, fades_ = 0;
  float runnerBaseX_ = 0.0f;
  bool runnerPlaced_ = false;
};

}  // namespace game
