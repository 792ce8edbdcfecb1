#pragma once
// The straight shot of shooting enemies and of the hero's darts. It flies along its own right
// axis, or, once its radar is on, looks ahead for something to lock onto and steers at it. It
// lives timeToLive seconds, ends once (one effect, and a payload for powered shots) and can
// itself be shot down. Copies belong to the scene's pool: switching one on resets it, ending it
// switches it off.
#include <vector>

#include "core/ICanTakeDamage.h"
#include "core/SoundManager.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "player/Projectile.h"

namespace engine {
class Collider;
}

namespace game {

class SimpleProjectile : public Projectile, public ICanTakeDamage {
 public:
  engine::Ref<engine::SceneObject> DestroyEffect;
  int pointToGivePlayer = 0;
  float timeToLive = 2.0f;
  float timeLiveCounter = 0.0f;
  engine::Ref<engine::SceneObject> newBulletEffect;
  Clip soundHitEnemy;
  float soundHitEnemyVolume = 0.5f;
  Clip soundHitNothing;
  float soundHitNothingVolume = 0.5f;
  bool isDestroy = false;

  static void DeclareFields(engine::Fields<SimpleProjectile>& f);
  static void DeclareMethods(engine::Methods<SimpleProjectile>& m);

  void OnEnable() override;
  void OnFrame() override;

  void DestroyProjectile();
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
  bool IgnoresSiblingShots() const override { return true; }

  // Whether a hit by `instigator` counts as the hero's: the hero itself or a shot the hero owns.
  static bool IsHeroShot(const engine::SceneObject* instigator);

 protected:
  void OnCollideTakeDamage(const engine::RaycastHit& hit, ICanTakeDamage& contract) override;
  void OnCollideOther(const engine::RaycastHit& hit) override;

 private:
  void Fizzle();
  void LookForTarget();
  std::vector<engine::Collider*> radarHits_;
};

}  // namespace game
