#pragma once
// The hero's darts. A normal throw costs one stored dart (none with unlimited darts or in the
// practice scenes) and releases one dart, or three after the triple-dart power-up; a power throw
// costs one power dart and releases a fan of five. Both share one cooldown. The darts come from
// the scene's pool fireDelay seconds after the throw.
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class RangeAttack : public engine::Component {
 public:
  // Dart damage while the tuning document is not there.
  static constexpr int kDefaultDartDamage = 30;
  // What a power dart adds to a normal dart's damage.
  static constexpr int kPowerDartBonus = 15;
  // Build indexes of the two practice scenes.
  static constexpr int kPracticeSceneA = 5;
  static constexpr int kPracticeSceneB = 6;

  engine::Ref<engine::SceneObject> FirePoint;
  bool standToFire = true;
  float standTime = 0.1f;
  float fireDelay = 0.0f;
  float fireRate = 0.2f;
  bool inverseDirection = false;
  float bulletSpeed = 10.0f;
  int extraDamage = 0;
  int normalSpeadBullet = 1;
  engine::Ref<engine::SceneObject> Projectile;
  bool useTrack = false;
  int speadBullet = 5;
  engine::Ref<engine::SceneObject> ProjectilePower;
  float nextFire = 0.0f;
  Clip soundAttack;

  static void DeclareFields(engine::Fields<RangeAttack>& f);

  void OnFirstFrame() override;

  // True when a throw started.
  bool Fire(bool power);

  // The damage of one dart of a throw.
  int DartDamage(bool power) const;
  // The direction of dart i of a throw whose first dart flies along `base`: y offsets
  // 0, +0.1, -0.1, +0.2, -0.2, ...
  static engine::vec2 FanDirection(engine::vec2 base, int i);
  static bool DartsUnlimited();
  static bool InPracticeScene();

 private:
  engine::Routine Launch(bool power);
};

}  // namespace game
