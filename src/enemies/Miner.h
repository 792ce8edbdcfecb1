#pragma once
// A mine. It blinks between its two pictures, may watch for anything of targetLayer coming within
// checkRadius, and blows up when told to, when something hurts it or at once when it was made to:
// explosion effects from the pool, a camera shake, everything of targetLayer within radius takes
// the full damageFromCenter (frozen first when it freezes), the blast sounds and the mine is gone.
// A mine goes off once: two mines in each other's reach set each other off and stop there.
#include <memory>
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
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace game {

class Miner : public engine::Component, public ICanTakeDamage {
 public:
  // Seconds between two looks for a target while it watches.
  static constexpr float kCheckPeriod = 0.1f;

  bool blowUpOnStart = false;
  engine::Ref<engine::SpriteRenderer> sprite;  // its own when not set
  bool blinking = true;
  std::shared_ptr<engine::Sprite> imageOn;
  std::shared_ptr<engine::Sprite> imageOff;
  float delayOn = 0.8f;   // how long the off picture shows
  float delayOff = 0.2f;  // how long the on picture shows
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
  void CheckTarget();
  bool exploded() const { return exploded_; }

 private:
  engine::Routine Blink();
  bool exploded_ = false;
  std::vector<engine::Collider*> hits_;
};

}  // namespace game
