#pragma once
// Switched on, it sends one shot to the right, and a second to the left when two-way, with a
// sound, then switches itself off. The first boss configures it through Init.
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

class TornadoBullet : public engine::Component {
 public:
  bool TA_twoDirection = true;
  int damagePerBullet = 50;
  engine::Ref<engine::SceneObject> projectile;
  float bulletSpeed = 5.0f;
  Clip sound;

  static void DeclareFields(engine::Fields<TornadoBullet>& f);

  void OnEnable() override;
  void Init(bool _TA_twoDirection, int _damagePerBullet, float _bulletSpeed);
};

}  // namespace game
