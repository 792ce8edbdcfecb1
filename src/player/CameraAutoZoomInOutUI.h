#pragma once
// A slow breathing zoom for menu cameras: the view grows from minSize to maxSize over 1 / speed
// seconds and shrinks back over the same time, for ever.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"

namespace game {

class CameraAutoZoomInOutUI : public engine::Component {
 public:
  float speed = 1.0f;
  float minSize = 4.0f;
  float maxSize = 5.0f;
  engine::Ref<engine::Camera> camera;

  static void DeclareFields(engine::Fields<CameraAutoZoomInOutUI>& f) {
    f("speed", &CameraAutoZoomInOutUI::speed);
    f("minSize", &CameraAutoZoomInOutUI::minSize);
    f("maxSize", &CameraAutoZoomInOutUI::maxSize);
    f("camera", &CameraAutoZoomInOutUI::camera);
  }

  void OnFirstFrame() override;

 private:
  engine::Routine Breathe();
};

}  // namespace game
