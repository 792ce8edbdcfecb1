#pragma once
// A parallax layer: it moves with the main camera, by `speed` hundredths of the camera's travel.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace game {

class FollowPlayerOffset : public engine::Component {
 public:
  float speed = 1.0f;

  static void DeclareFields(engine::Fields<FollowPlayerOffset>& f) { f("speed", &FollowPlayerOffset::speed); }

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::vec3 startPos_{0.0f};
  engine::vec3 cameraStartPos_{0.0f};
  bool haveCamera_ = false;
};

}  // namespace game
