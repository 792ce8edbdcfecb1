#pragma once
// The ground flame of the boss's flame attack: it finds the ground under the hero, shows its
// warning there, lights timeOn seconds later and burns for timeOff seconds. It hurts the hero
// once at most; over a pit with no ground in reach it never lights.
#include <vector>

#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "player/EffectChooseHelper.h"

namespace engine {
class BoxCollider;
class Collider;
class ParticleSystem;
}  // namespace engine

namespace game {

class Boss_SuperAttackFlame : public engine::Component {
 public:
  engine::LayerMask layerGround;
  float timeOn = 1.0f;   // from the warning to ignition
  float timeOff = 1.5f;  // how long it burns
  int damage = 20;
  engine::Ref<engine::ParticleSystem> beginParticSys;
  EffectType effectChoose = EffectType::Effect1;
  std::vector<engine::Ref<engine::ParticleSystem>> FX1, FX2, FX3;
  std::vector<engine::Ref<engine::ParticleSystem>> ParticlsSys;
  bool hitPlayer = false;
  engine::Ref<engine::BoxCollider> box2D;
  Clip sound;

  static void DeclareFields(engine::Fields<Boss_SuperAttackFlame>& f);
  static void DeclareMethods(engine::Methods<Boss_SuperAttackFlame>& m);

  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void TurnOn();
  void TurnOff();
  bool lit() const { return lit_; }

 private:
  bool lit_ = false;
};

}  // namespace game
