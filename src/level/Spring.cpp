#include "level/Spring.h"

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "player/Player.h"

namespace game {

void Spring::DeclareFields(engine::Fields<Spring>& f) {
  f("pushUp", &Spring::pushUp);
  f("soundEffect", &Spring::soundEffect);
  f("centerOffset", &Spring::centerOffset);
  f("soundEffectVolume", &Spring::soundEffectVolume);
  f("anim", &Spring::anim);
}

void Spring::OnCreate() {
  if (!anim) anim = object().Get<engine::Animator>();
}

void Spring::StandOnEvent(engine::SceneObject* instigator) {
  // Only the hero standing here is thrown; a crate resting on the spring does nothing to a hero
  // somewhere else. The hero reports every grounded frame, so a push needs a fresh landing: a
  // frame in between without a report.
  Player* hero = instigator ? instigator->Get<Player>() : nullptr;
  if (!hero) return;
  const int64_t frame = engine::Time::frameCount();
  const bool freshLanding = frame - lastStandFrame_ > 1;
  lastStandFrame_ = frame;
  if (freshLanding) Push(*hero);
}

void Spring::Push() {
  if (Player* hero = GameManager::Instance ? GameManager::Instance->PlayerAs<Player>() : nullptr) Push(*hero);
}

void Spring::Push(Player& hero) {
  hero.SetForce(engine::vec2(hero.velocity.x, pushUp), true);
  if (engine::Animator* a = anim.get()) a->SetTrigger("push");
  SoundManager::PlaySfx(soundEffect, soundEffectVolume);
}

}  // namespace game
