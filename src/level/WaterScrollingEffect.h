#pragma once
// Scrolls a water surface's texture sideways, wrapping round every 1/speed seconds.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class WaterScrollingEffect : public engine::Component {
 public:
  float speed = 0.0f;
  engine::Ref<engine::SpriteRenderer> water;  // found on the first frame

  static void DeclareFields(engine::Fields<WaterScrollingEffect>& f);

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
