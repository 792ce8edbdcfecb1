#pragma once
// Fires a PathedProjectile at its destination every fireRate seconds while the level is played.
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

class PathedProjectileSpawner : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Destination;
  engine::Ref<engine::SceneObject> Projectile;
  engine::Ref<engine::SceneObject> SpawnEffect;
  Clip spawnSound;
  float spawnSoundVolume = 0.5f;
  float speed = 0.0f;
  float fireRate = 0.0f;
  float nextFireRate = 0.0f;

  static void DeclareFields(engine::Fields<PathedProjectileSpawner>& f);

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
