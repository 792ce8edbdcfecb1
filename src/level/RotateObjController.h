#pragma once
// A gate or lever turned a step by each hit: it eases into the new angle and ignores hits until
// it gets there.
#include "core/ICanTakeDamage.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

namespace game {

class RotateObjController : public engine::Component, public ICanTakeDamage {
 public:
  engine::Ref<engine::Animator> anim;  // none: the object's own
  float angleStep = 45.0f;
  engine::Ref<engine::SceneObject> target;  // none: its own object
  float speedRotate = 10.0f;                // steps per second
  bool isRotating = false;

  static void DeclareFields(engine::Fields<RotateObjController>& f);

  void OnCreate() override;
  void OnDisable() override { isRotating = false; }
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;

 private:
  engine::Routine RotateCo();
};

}  // namespace game
