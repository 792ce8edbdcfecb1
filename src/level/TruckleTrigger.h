#pragma once
// The weight sensor on one platform of a pulley pair: a box over the platform that counts as
// stood on when the grounded hero is above it or a crate rests in it.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

enum class TRUCKLEPOS { LEFT = 0, RIGHT = 1 };

class TruckleController;

class TruckleTrigger : public engine::Component {
 public:
  engine::LayerMask detectLayer;
  TRUCKLEPOS pos = TRUCKLEPOS::LEFT;
  engine::Ref<TruckleController> truckleController;
  engine::vec2 checkSize{1.0f, 0.5f};
  engine::vec2 offset{0.0f};
  bool detected = false;

  static void DeclareFields(engine::Fields<TruckleTrigger>& f);

  void OnFrame() override;
};

}  // namespace game
