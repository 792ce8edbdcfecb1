#pragma once
// The edges the camera keeps inside, carried by a level's content (the level's own map knows how
// wide and high it is; the level scene's camera is shared by every level).
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

class CameraLimits : public engine::Component {
 public:
  float left = 0.0f;
  float right = 100.0f;
  float down = 0.0f;
  float up = 20.0f;

  static void DeclareFields(engine::Fields<CameraLimits>& f);

  void OnCreate() override;
  // Hands the edges to the level's camera follower; false when there is none.
  bool Apply() const;
};

}  // namespace game
