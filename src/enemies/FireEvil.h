#pragma once
// A fire spirit that drifts straight along its facing and burns out after a few seconds. A hit
// puts it out: it goes back to where it started, sounds, drops its item and is switched off (a
// spawner may light it again) — once, however many hits land in the same frame.
#include "core/ICanTakeDamage.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace game {

class FireEvil : public engine::Component, public ICanTakeDamage {
 public:
  float speed = 5.0f;
  engine::vec2 _direction{1.0f, 0.0f};
  engine::vec3 old_position{0.0f};
  Clip showUpSound;
  Clip deadSound;
  float timeLive = 5.0f;

  static void DeclareFields(engine::Fields<FireEvil>& f);

  void OnEnable() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
  bool isDead() const { return isDead_; }

 private:
  bool isDead_ = false;
};

}  // namespace game
