/*
 * Clones a projectile on a timer and hands it the destination and speed. The timer compares the
 * clock with the time of the last shot, which is what nextFireRate holds despite its name.
 */
#include "enemies/PathedProjectileSpawner.h"

#include "core/GameManager.h"
#include "enemies/PathedProjectile.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void PathedProjectileSpawner::DeclareFields(engine::Fields<PathedProjectileSpawner>& f) {
  f("Destination", &PathedProjectileSpawner::Destination);
  f("Projectile", &PathedProjectileSpawner::Projectile);
  f("SpawnEffect", &PathedProjectileSpawner::SpawnEffect);
  f("spawnSound", &PathedProjectileSpawner::spawnSound);
  f("spawnSoundVolume", &PathedProjectileSpawner::spawnSoundVolume);
  f("speed", &PathedProjectileSpawner::speed);
  f("fireRate", &PathedProjectileSpawner::fireRate);
}

void PathedProjectileSpawner::OnFirstFrame() {
  // Counting from here delays the first shot by a full interval: a first frame at 2.0 s with a
  // fireRate of 1.5 fires at 3.5 s.
  nextFireRate = static_cast<float>(engine::Time::time());
}

void PathedProjectileSpawner::OnFrame() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm || gm->State != GameState::Playing) return;
  float now = static_cast<float>(engine::Time::time());
  if (now < nextFireRate + fireRate) return;
  // Restarting from now rather than adding fireRate means that a long pause is followed by one
  // shot, not a burst to catch up.
  nextFireRate = now;
  engine::vec3 at = transform().position();
  if (Projectile) {
    engine::SceneObject& shot = engine::Clone(*Projectile, at, engine::quat(1, 0, 0, 0));
    // Replaces whatever destination and speed the copied object carried.
    if (PathedProjectile* p = shot.Get<PathedProjectile>()) p->Initalize(Destination.get(), speed);
  }
  if (SpawnEffect) engine::Clone(*SpawnEffect, at, SpawnEffect->transform().rotation());
  SoundManager::PlaySfx(spawnSound, spawnSoundVolume);
}

}  // namespace game
