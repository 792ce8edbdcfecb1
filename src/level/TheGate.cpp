/*
 * Runs the gate as one routine: it polls for the hero, tries the lock, and once let through slides
 * the gate part up frame by frame and ends. Enabling the component starts the routine afresh,
 * while the lock state sits in a field and outlasts such a restart.
 */
#include "level/TheGate.h"

#include "core/GameManager.h"
#include "core/IFloatingTexts.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void TheGate::DeclareFields(engine::Fields<TheGate>& f) {
  f("gate", &TheGate::gate);
  f("speed", &TheGate::speed);
  f("moveY", &TheGate::moveY);
  f("checkingRadius", &TheGate::checkingRadius);
  f("isLocked", &TheGate::isLocked);
  f("buttonTrigger", &TheGate::buttonTrigger);
  f("statusDoorSr", &TheGate::statusDoorSr);
  f("lockedSprite", &TheGate::lockedSprite);
  f("openImage", &TheGate::openImage);
  f("soundOpen", &TheGate::soundOpen);
  f("soundLocked", &TheGate::soundLocked);
  f("soundUnlock", &TheGate::soundUnlock);
  f("isOpening", &TheGate::isOpening);
  f("lockMessage", &TheGate::lockMessage);
  f("unlockMessage", &TheGate::unlockMessage);
}

void TheGate::OnCreate() {
  // Taken once at creation, so a slide that is restarted halfway still aims at the same open
  // place: from y = 1 with moveY = 3, that is y = 4.
  if (engine::SceneObject* g = gate.get()) oriGatePos = g->transform().position();
}

void TheGate::OnFirstFrame() {
  ShowStatus();
  ShowButton(false);
}

void TheGate::OnEnable() {
  // Drops any earlier watcher, so that two never move the same gate.
  StopAllRoutines();
  StartRoutine(WatchCo());
}

void TheGate::ShowButton(bool on) {
  if (engine::SceneObject* b = buttonTrigger.get()) b->SetActive(on);
}

void TheGate::ShowStatus() {
  if (engine::SpriteRenderer* sr = statusDoorSr.get()) sr->sprite = isLocked ? lockedSprite : openImage;
}

void TheGate::ShowMessage(const FloatingTextParameter& message) {
  if (IFloatingTexts* texts = engine::FindFirst<IFloatingTexts>())
    texts->ShowText(message, engine::vec2(transform().position()));
}

bool TheGate::HeroAtGate() const {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return false;
  return engine::Physics::OverlapCircle(engine::vec2(transform().position()), checkingRadius,
                                        gm->playerLayer) != nullptr;
}

bool TheGate::OpenGate() {
  GameManager* gm = GameManager::Instance.get();
  // No game manager counts as no key. That is why gm needs no check further down: a locked gate
  // gets past the refusal only with a key, and so with a manager.
  const bool hasKey = gm && gm->isHasKey();
  if (isLocked && !hasKey) {
    SoundManager::PlaySfx(soundLocked);
    ShowMessage(lockMessage);
    return false;
  }
  if (isLocked) {
    gm->SetisHasKey(false);
    isLocked = false;
    ShowStatus();
    SoundManager::PlaySfx(soundUnlock);
    ShowMessage(unlockMessage);
  }
  return true;
}

engine::Routine TheGate::WatchCo() {
  while (true) {
    co_await engine::WaitSeconds(kCheckPeriod);
    if (!HeroAtGate()) continue;
    ShowButton(true);
    // An unlocked gate gets through here at once, with no key and no message.
    if (OpenGate()) break;
    // Locked: wait for the hero to go away, so that the message shows once per approach.
    while (HeroAtGate()) co_await engine::WaitSeconds(kCheckPeriod);
    ShowButton(false);
  }
  ShowButton(false);
  co_await engine::WaitSeconds(1.0f);
  SoundManager::PlaySfx(soundOpen);
  const engine::vec3 target = OpenPosition();
  // The reference is read again each frame, so the slide simply ends if the gate part is gone.
  // With speed 2 and moveY 3 it lasts about 1.5 seconds.
  while (engine::SceneObject* g = gate.get()) {
    engine::Transform& t = g->transform();
    if (glm::length(t.position() - target) < kArrived) break;
    t.SetPosition(engine::math::MoveTowards(t.position(), target, speed * engine::Time::deltaTime()));
    co_await engine::NextFrame();
  }
  ShowButton(false);
}

}  // namespace game
