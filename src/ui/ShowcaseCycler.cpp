/*
 * Runs several looping effects from one accumulated clock. OnFrame hands the frame time to
 * Advance, which keeps the clock from before and after the step: the shake, fades and bursts
 * compare the two to find a tick, while the runner's swing and the fills are computed straight
 * from the new time. OnFirstFrame plays the first state and notes the runner's resting x, the
 * centre of its swing.
 */
#include "ui/ShowcaseCycler.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/AfterimageTrail.h"
#include "engine/render/Fade.h"
#include "engine/render/IFadable.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenShake.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// True when a timer of period `every` ticked between `from` (exclusive) and `to` (inclusive).
bool Ticked(float from, float to, float every) {
  if (every <= 0.0f) return false;
  // Floor counts whole periods: with a period of 3, a step from 2.9 to 3.1 goes from 0 to 1 and
  // ticks. A long step across several periods still ticks once.
  return std::floor(to / every) > std::floor(from / every);
}

}  // namespace

void ShowcaseCycler::OnFirstFrame() {
  if (runner) {
    runnerBaseX_ = runner->transform().position().x;
    runnerPlaced_ = true;
  }
  ShowState(0);
  UpdateLabel();
}

void ShowcaseCycler::OnFrame() {
  Advance(engine::Time::deltaTime());
}

void ShowcaseCycler::ShowState(int index) {
  if (states.empty()) return;
  stateIndex_ = index % static_cast<int>(states.size());
  if (hero)
    if (auto* anim = hero->Get<engine::Animator>()) anim->Play(states[static_cast<size_t>(stateIndex_)]);
}

void ShowcaseCycler::UpdateLabel() {
  if (!hero || !stateLabel) return;
  auto* anim = hero->Get<engine::Animator>();
  auto* text = stateLabel->Get<engine::Text>();
  // The last name shown is kept so that the text is rebuilt only when the animator's state
  // changes.
  if (!anim || !text || anim->currentStateName() == shownState_) return;
  shownState_ = anim->currentStateName();
  text->text = "Hero: <color=#FFD34D>" + shownState_ + "</color>";
}

void ShowcaseCycler::Advance(float dt) {
  if (dt <= 0.0f) return;
  float from = clock_;
  clock_ += dt;
  float to = clock_;

  if (stateSeconds > 0.0f && !states.empty()) {
    // With stateSeconds 1 and three states, 4.2 s gives floor 4, modulo 3, so state 1.
    int index = static_cast<int>(std::floor(to / stateSeconds)) % static_cast<int>(states.size());
    if (index != stateIndex_) ShowState(index);
  }
  UpdateLabel();

  if (Ticked(from, to, shakeEvery)) {
    engine::ScreenShake::Shake(shakeDuration, shakeSpeed, shakeSize);
    ++shakes_;
  }

  if (Ticked(from, to, fadeEvery)) {
    // Odd ticks fade out, even ticks back in.
    bool out = static_cast<long>(std::floor(to / fadeEvery)) % 2 == 1;
    for (auto& target : fadeTargets) {
      if (!target) continue;
      // A panel group fades everything below it; otherwise the object's own picture fades.
      engine::Component* part = target->Get<engine::PanelGroup>();
      // The cast gets from the interface to the component that Fade::Alpha is given; it yields
      // null when the object has no fadable part.
      if (!part) part = dynamic_cast<engine::Component*>(target->Get<engine::IFadable>());
      if (!part) continue;
      engine::Fade::Alpha(*part, out ? fadeLowAlpha : 1.0f, fadeEvery * 0.5f);
    }
    ++fades_;
  }

  if (runner) {
    // Advance can run before OnFirstFrame or with a runner set later. The base must be read before
    // the first swing moves the runner, or the swing would centre on a shifted point.
    if (!runnerPlaced_) {
      runnerBaseX_ = runner->transform().position().x;
      runnerPlaced_ = true;
    }
    // One swing spans two trail intervals: with trailEvery 2 the period is 4 s, and the trail is
    // on from 0 to 2 s and off from 2 to 4.
    float period = trailEvery > 0.0f ? trailEvery * 2.0f : 4.0f;
    float phase = to / period * 6.2831853f;
    engine::vec3 p = runner->transform().position();
    p.x = runnerBaseX_ + std::sin(phase) * runnerSwing;
    runner->transform().SetPosition(p);
    // Cosine is the slope of the sine, so with a positive runnerSwing a negative value means the
    // runner is moving towards smaller x.
    if (auto* sprite = runner->Get<engine::SpriteRenderer>()) sprite->flipX = std::cos(phase) < 0.0f;
    if (auto* trail = runner->Get<engine::AfterimageTrail>()) {
      bool on = trailEvery > 0.0f && std::fmod(to, trailEvery * 2.0f) < trailEvery;
      if (trail->On() != on) trail->SetOn(on);
    }
  }

  if (fillSeconds > 0.0f) {
    // Climbs from 0 to just under 1, then starts over: with fillSeconds 3, 4.5 s gives 0.5.
    float amount = std::fmod(to, fillSeconds) / fillSeconds;
    for (auto& f : fills)
      if (f)
        if (auto* img = f->Get<engine::Image>()) img->fillAmount = amount;
    if (slider)
      if (auto* s = slider->Get<engine::Slider>())
        s->SetNormalizedValue(0.5f + 0.5f * std::sin(to * 6.2831853f / fillSeconds));
  }

  if (sparks && Ticked(from, to, burstEvery))
    if (auto* ps = sparks->Get<engine::ParticleSystem>()) ps->Emit(burstCount);
}

}  // namespace game
