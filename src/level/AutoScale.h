#pragma once
// Breathes an object's scale between two sizes: out at one speed, back at another, resting one
// frame at each end.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

class AutoScale : public engine::Component {
 public:
  engine::vec3 scaleA{1.0f, 1.0f, 1.0f};
  engine::vec3 scaleB{1.2f, 1.2f, 1.2f};
  float speedAB = 1.0f;
  float speedBA = 2.0f;
  engine::Ref<engine::SceneObject> target;  // none: its own object
  float percent = 0.0f;
  bool isAB = true;

  static void DeclareFields(engine::Fields<AutoScale>& f);

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
