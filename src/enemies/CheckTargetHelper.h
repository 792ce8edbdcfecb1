#pragma once
// The probe an enemy notices the hero with: a fan of lines looking ahead, or a circle or a box
// beside it. CheckTarget(direction) answers the scene object found on the target layers.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

enum class CheckTargetType : int32_t { LookAHead = 0, Circle = 1, Box = 2 };

class CheckTargetHelper : public engine::Component {
 public:
  CheckTargetType checkTargetType = CheckTargetType::LookAHead;
  engine::LayerMask targetLayer;
  engine::Ref<engine::SceneObject> checkPoint;  // this object when not set
  float detectDistance = 5.0f;
  float width = 5.0f;
  int numberLineCheck = 5;  // the fan has this many lines plus one
  float radius = 3.0f;
  engine::vec2 circleOffset{0.0f};
  engine::vec2 size{5.0f, 2.0f};
  engine::vec2 boxOffset{0.0f};
  int dir = 1;
  engine::vec3 limitUp{0.0f};

  static void DeclareFields(engine::Fields<CheckTargetHelper>& f);

  // +1 probes to the right, -1 to the left.
  engine::SceneObject* CheckTarget(int direction);

 private:
  engine::SceneObject* LookAhead(engine::vec3 origin, engine::vec3 up, int direction);
};

}  // namespace game
