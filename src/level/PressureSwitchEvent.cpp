/*
 * Runs a plate around one flag, state. StandOnEvent starts StandOnCo, which raises the flag, sends
 * the on message and, for the player, waits to lower it and send the off message. OnFrame works
 * independently of the messages: it reads the flag and slides the target between two points fixed
 * on the first frame.
 */
#include "level/PressureSwitchEvent.h"

#include <algorithm>

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "player/Player.h"

namespace game {

using engine::vec3;

void PressureSwitchEvent::DeclareFields(engine::Fields<PressureSwitchEvent>& f) {
  f("moveTarget", &PressureSwitchEvent::moveTarget);
  f("target", &PressureSwitchEvent::target);
  f("localActive", &PressureSwitchEvent::localActive);
  f("localDisactive", &PressureSwitchEvent::localDisactive);
  f("moveSpeedA", &PressureSwitchEvent::moveSpeedA);
  f("moveSpeedD", &PressureSwitchEvent::moveSpeedD);
  f("targetObject", &PressureSwitchEvent::targetObject);
  f("eventOnMessage", &PressureSwitchEvent::eventOnMessage);
  f("eventOffMessage", &PressureSwitchEvent::eventOffMessage);
  f("soundOn", &PressureSwitchEvent::soundOn);
  f("soundOff", &PressureSwitchEvent::soundOff);
}

void PressureSwitchEvent::OnCreate() {
  anim = object().Get<engine::Animator>();
}

void PressureSwitchEvent::OnFirstFrame() {
  if (engine::SceneObject* t = target.get()) {
    // Both ends are offsets from where the target stood at the start. With the default offsets a
    // target at (5, 2) gets targetA (5, 2) and targetD (6, 3), and it is put at targetD even when
    // moveTarget is off.
    const vec3 at = t->transform().position();
    targetA = at + vec3(localActive, 0.0f);
    targetD = at + vec3(localDisactive, 0.0f);
    t->transform().SetPosition(targetD);
  }
}

void PressureSwitchEvent::OnFrame() {
  if (!moveTarget) return;
  engine::SceneObject* t = target.get();
  if (!t) return;
  const float dt = engine::Time::deltaTime();
  // movePercent is the share of the way to targetA, so the speeds are shares per second: at the
  // defaults pressing takes 1 second and releasing a third of one. The clamp stops a long frame
  // from overshooting.
  movePercent += state ? moveSpeedA * dt : -moveSpeedD * dt;
  movePercent = std::clamp(movePercent, 0.0f, 1.0f);
  t->transform().SetPosition(targetD + (targetA - targetD) * movePercent);
}

void PressureSwitchEvent::StandOnEvent(engine::SceneObject* instigator) {
  if (state) return;
  // A null instigator counts as something other than the player, so it presses the plate without a
  // release.
  const bool isPlayer = instigator && instigator->Get<Player>();
  StartRoutine(StandOnCo(isPlayer));
}

void PressureSwitchEvent::Send(const std::string& message) {
  if (engine::SceneObject* t = targetObject.get())
    engine::SendNamed(*t, message);
  else
    engine::log::Warn("NEED SET TARGET TO THIS: {}", object().name());
}

engine::Routine PressureSwitchEvent::StandOnCo(bool isPlayer) {
  state = true;
  if (engine::Animator* a = anim.get()) a->SetBool("state", true);
  Send(eventOnMessage);
  SoundManager::PlaySfx(soundOn);
  // The flag stays up on this path, and StandOnEvent then turns away later contacts, the hero's
  // included.
  if (!isPlayer) co_return;
  auto heroGrounded = [] {
    Player* hero = GameManager::Instance ? GameManager::Instance->PlayerAs<Player>() : nullptr;
    // Asks whether the hero is grounded at all, not on what, so walking off along level ground
    // keeps the plate pressed. A missing hero counts as off the ground, which ends the wait.
    return hero && hero->isGrounded();
  };
  while (heroGrounded()) co_await engine::NextFrame();
  state = false;
  if (engine::Animator* a = anim.get()) a->SetBool("state", false);
  Send(eventOffMessage);
  SoundManager::PlaySfx(soundOff);
}

}  // namespace game
