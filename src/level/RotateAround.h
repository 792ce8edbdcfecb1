#pragma once
// Turns its object a fixed number of degrees every frame, clockwise or counter-clockwise.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

enum class RotateType { Clk = 0, CClk = 1 };

class RotateAround : public engine::Component {
 public:
  RotateType rotateType = RotateType::Clk;
  float speed = 0.5f;  // degrees per frame

  static void DeclareFields(engine::Fields<RotateAround>& f);

  void OnFrame() override;
};

}  // namespace game
