#pragma once
// A row of bullets laid out centred on where the row is placed; after `delay` they all drop.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace game {

class FallingProjectileBulletBullet;

class FallingProjectileBullet : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> bullet;
  float speed = 10.0f;
  float delay = 1.0f;
  float space = 1.5f;
  int numberBullet = 4;
  std::vector<engine::Ref<FallingProjectileBulletBullet>> bullets;

  static void DeclareFields(engine::Fields<FallingProjectileBullet>& f);
  static void DeclareMethods(engine::Methods<FallingProjectileBullet>& m);

  void OnFirstFrame() override;
  void Init(int _numberBullet, float _delay, float _speed, float _space);
  void Action();
};

}  // namespace game
