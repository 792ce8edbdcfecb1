#pragma once
// A mine. It blinks between two pictures, can watch a small circle for anything of its target
// layers, and blows up when that comes near, when hit or when told to at once: pooled explosion
// effects, a camera shake, the full damage to everything of its target layers within its radius
// (frozen first when it freezes), its sound, and it is gone. A mine blows up once, so two mines in
// reach of each other set each other off without going round in circles.
#include <vector>

#include "core/ICanTakeDamage.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider;
class SceneObject;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace game {

class Miner : public engine::Component, public ICanTakeDamage {
 public:
  bool blowUpOnStart = false;
  engine::Ref<engine::SpriteRenderer> sprite;
  bool blinking = true;
  std::shared_ptr<engine::Sprite> imageOn;
  std::shared_ptr<engine::Sprite> imageOff;
  float delayOn = 0.8f;   // how long the off-picture stays
  float delayOff = 0.2f;  // how long the on-picture stays
  std::vector<engine::Ref<engine::SceneObject>> ExplosionFX;
  Clip soundDestroy;
  bool autoCheckPlayer = false;
  float checkRadius = 2.0f;
  bool canMakeDamage = true;
  bool canFreezeEnemy = false;
  int damageFromCenter = 100;
  float radius = 5.0f;
  engine::LayerMask targetLayer;
  bool isImageOn = false;
  bool playEarthQuake = true;
  float _eqTime = 0.1f;
  float _eqSpeed = 60.0f;
  float _eqSize = 1.0f;

  static void DeclareFields(engine::Fields<Miner>& f);
  static void DeclareMethods(engine::Methods<Miner>& m);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  void Init(bool blowUpImmediately, int damageMax, float damageRadius);
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
  void BlowUp();
  bool exploded() const { return exploded_; }

 private:
  void CheckPlayer();
  engine::Routine Blink();
  bool exploded_ = false;
  std::vector<engine::Collider*> hits_;
};

}  // namespace game
