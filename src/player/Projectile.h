#pragma once
// The base of everything thrown or shot: the hero's darts and the enemies' bullets and arrows. It
// keeps speed, damage, the layers it reacts to, who launched it and where it flies, but moves
// nothing itself. Each frame it sweeps the segment from where it was at the end of the last frame
// to where it is now, so a fast dart cannot pass through a thin target, and hands every collider
// crossed to one of its hooks. Copies come from the scene's pool and are prepared by Initialize
// before they are switched on.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RaycastHit.h"

namespace game {

class ICanTakeDamage;

// Damage sums never wrap: a hit that should kill stays the largest possible hit.
inline int32_t AddDamage(int64_t a, int64_t b) {
  int64_t s = a + b;
  if (s > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (s < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(s);
}

class Projectile : public engine::Component {
 public:
  float Speed = 10.0f;
  int Damage = 50;
  engine::LayerMask LayerCollision;
  bool isPower = false;
  bool isUseRadar = false;
  bool isDetect = false;
  float radarRadius = 3.0f;
  engine::Ref<engine::SceneObject> target;
  float originalSpeed = 0.0f;
  bool newSpeed = false;
  engine::vec2 lastPosition{0.0f};

  engine::SceneObject* Owner() const { return owner_.get(); }
  void SetOwner(engine::SceneObject* o) { owner_ = o; }
  engine::vec2 Direction() const { return direction_; }
  void SetDirection(engine::vec2 d) { direction_ = d; }
  engine::vec2 InitialVelocity() const { return initialVelocity_; }
  void SetInitialVelocity(engine::vec2 v) { initialVelocity_ = v; }

  static void DeclareFields(engine::Fields<Projectile>& f);
  static void DeclareMethods(engine::Methods<Projectile>& m);

  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnLateFrame() override;

  // Prepares a pooled copy before it is switched on. A negative damage keeps the template's; a
  // speed of 0 or less flies at the template's speed. Speed and layers always start from the
  // template's, so a copy that was sent back by a sword swing flies for its own side again.
  void Initialize(engine::SceneObject* owner, engine::vec2 direction, engine::vec2 initialVelocity,
                  bool powerBullet, bool _isUseRadar, int damage, float speed);
  void SetUseRadarDelay() { isUseRadar = true; }

  // A sword swing sends it back: it flies the other way and can now hit enemies too.
  void Reflect(engine::LayerMask enemyLayer);

  // True for projectiles that must not hit their own side's shots (the straight bullets and darts).
  virtual bool IgnoresSiblingShots() const { return false; }

  // The projectile whose hit is being handed to a target right now, else null. A hit names the
  // projectile's owner as its instigator, so a target that only a thrown thing may hurt (a lava
  // ball that only darts put out) asks this to tell a dart from the hero's own sword.
  static Projectile* Delivering() { return delivering_; }

  // The template's speed and layers this copy starts from on each Initialize.
  float TemplateSpeed() const { return templateSpeed_; }
  engine::LayerMask TemplateLayers() const { return templateLayers_; }

 protected:
  virtual void OnInitialized() {}
  virtual void OnNotCollideWith(const engine::RaycastHit&) {}
  virtual void OnCollideOwner() {}
  virtual void OnCollideTakeDamage(const engine::RaycastHit&, ICanTakeDamage&) {}
  virtual void OnCollideOther(const engine::RaycastHit&) {}

  // The sweep from lastPosition to here and the dispatch of what it crossed.
  void SweepAndDispatch();
  engine::vec2 Position2D() const;

 private:
  void CaptureTemplate();

  engine::Ref<engine::SceneObject> owner_;
  engine::vec2 direction_{1.0f, 0.0f};
  engine::vec2 initialVelocity_{0.0f};
  bool templateCaptured_ = false;
  float templateSpeed_ = 10.0f;
  engine::LayerMask templateLayers_;
  bool templateRadar_ = false;
  std::vector<engine::RaycastHit> hits_;
  static inline Projectile* delivering_ = nullptr;
};

}  // namespace game
