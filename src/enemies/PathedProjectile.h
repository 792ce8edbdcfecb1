#pragma once
// A shot that flies straight to a fixed point and vanishes there; some can be shot down.
#include "core/ICanTakeDamage.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

class PathedProjectile : public engine::Component, public ICanTakeDamage {
 public:
  engine::Ref<engine::SceneObject> _destination;
  float _speed = 0.0f;
  bool canBeKill = false;
  engine::Ref<engine::SceneObject> DestroyEffect;
  int pointToGivePlayer = 0;
  Clip soundDestroy;
  float soundDestroyVolume = 0.5f;

  static void DeclareFields(engine::Fields<PathedProjectile>& f);

  void OnFrame() override;
  void Initalize(engine::SceneObject* destination, float speed);
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;

 private:
  bool gone_ = false;
};

}  // namespace game
