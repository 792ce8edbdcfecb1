#pragma once
// A stone the boss throws: it flies straight at the point it was aimed at, or, homing, follows the
// hero until it reaches him and then flies on. Any hit smashes it.
#include <cstdint>

#include "core/ICanTakeDamage.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class Player;

class ChasingStone : public engine::Component, public ICanTakeDamage {
 public:
  engine::Ref<Player> player;
  float speedMin = 2.0f, speedMax = 3.0f;
  float speed = 0.0f;
  engine::vec2 direction{0.0f};
  engine::Ref<engine::SceneObject> ExplosionFx;
  Clip destroySound;
  bool isUseRadar = false;
  bool isChasingPlayer = true;

  static void DeclareFields(engine::Fields<ChasingStone>& f);

  // Aims at the hero + (XOffset, YOffset); homes in on him when `_isUseRadar`.
  void Init(float YOffset, float XOffset, bool _isUseRadar);
  void OnFirstFrame() override;
  void OnFrame() override;
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;

 private:
  static Player* LevelHero();
  static engine::vec2 Towards(engine::vec2 from, engine::vec2 to);
};

}  // namespace game
