#pragma once
// An artillery piece. Asked to shoot, it works out by simulating ballistic arcs the launch force
// (at a fixed angle) or the launch angle (at a fixed force) that brings its arrow closest to the
// target, turns its barrel that way and fires a physics-driven arrow or cannonball, then reloads.
#include <vector>

#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

namespace game {

enum class ShootingType { FixedAngle = 0, FixedForce = 1 };
enum class ShootingTarget { FixedTarget = 0, DetectedTarget = 1 };

// What the arc search needs; all plain values so that it can be worked out anywhere.
struct ArcSearchInput {
  ShootingType type = ShootingType::FixedAngle;
  engine::vec2 start{0.0f};
  engine::vec2 target{0.0f};
  bool targetRight = true;
  float fixedAngle = 45.0f;     // degrees, for FixedAngle
  float force = 20.0f;          // launch speed, for FixedForce
  float stepForceCheck = 0.5f;  // force increment, FixedAngle
  float stepAngleCheck = 1.0f;  // degrees, FixedForce
  float stepCheck = 0.1f;       // sample step as a fraction of the physics step
  float physicsStep = 0.02f;    // seconds
  float gravity = -9.81f;       // the world's vertical gravity
  float gravityScale = 1.0f;
};

struct ArcSearchResult {
  bool found = false;  // false: no arc can be worked out from these values
  float angle = 0.0f;  // degrees
  float force = 0.0f;
  float closest = 0.0f;  // how near the first arc that stopped improving came
  engine::vec2 lastSample{0.0f};
};

class SmartProjectileAttack : public engine::Component {
 public:
  // Upper bounds that keep a search finite whatever the tuning.
  static constexpr int kMaxSearchSteps = 2000;
  static constexpr int kMaxSamples = 20000;

  ShootingType shootingType = ShootingType::FixedAngle;
  ShootingTarget shootingTarget = ShootingTarget::FixedTarget;
  engine::Ref<engine::SceneObject> arrow;
  engine::Ref<engine::SceneObject> startFX;
  float shootRate = 1.0f;
  float gravityScale = 1.0f;
  engine::Ref<engine::SceneObject> fixedTarget;
  float stepCheck = 0.1f;
  bool onlyShootTargetInFront = true;
  engine::Ref<engine::SceneObject> headPos;
  engine::Ref<engine::SceneObject> cannonBody;
  float fixedAngle = 45.0f;
  float stepForceCheck = 0.5f;
  float force = 20.0f;
  float stepAngleCheck = 1.0f;
  std::vector<Clip> soundShoot;
  float soundShootVolume = 0.5f;
  float x1 = 0.0f, y1 = 0.0f;
  bool isTargetRight = false;
  float lastShoot = 0.0f;
  bool isAvailable = true;
  engine::Ref<engine::Animator> anim;
  bool forceManualShoot = false;
  engine::vec2 forceManualShootPoint{0.0f};
  engine::Ref<engine::SceneObject> firePoint;

  static void DeclareFields(engine::Fields<SmartProjectileAttack>& f);

  void OnFirstFrame() override;

  bool Shoot(engine::SceneObject* target);

  // The search itself: the parameters of the first arc that failed to come closer to the target.
  static ArcSearchResult SearchArc(const ArcSearchInput& in);
  // The nearest a simulated arc comes to `target`; `last` gets its last sample.
  static float ClosestOnArc(const ArcSearchInput& in, float angle, float force, engine::vec2* last = nullptr);

 private:
  engine::Routine AimAndFire();
  engine::Routine Reload();
  engine::vec2 AimPoint() const;
};

}  // namespace game
