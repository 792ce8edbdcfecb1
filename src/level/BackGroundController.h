#pragma once
// A layered background that scrolls its three layers' textures with the camera, the far ones
// slower, so they seem farther away.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class BackGroundController : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> Background;
  engine::Ref<engine::SpriteRenderer> Midground;
  engine::Ref<engine::SpriteRenderer> Forceground;
  float speedBG = 0.0f;
  float speedMG = 0.0f;
  float speedFG = 0.0f;
  engine::Ref<engine::SceneObject> target;  // none: the main camera
  float startPosX = 0.0f;

  static void DeclareFields(engine::Fields<BackGroundController>& f);

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
