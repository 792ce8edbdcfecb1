#pragma once
// A one-shot effect that hides itself when its animation is over, shown at a random size and
// with a random picture each time (suits pooled effects).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace game {

class AnimDisableAuto : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;  // none: the object's own
  std::string clipName = "clipTrigger";
  engine::vec2 minScale{0.5f, 0.5f};
  engine::vec2 maxScale{1.0f, 1.0f};
  std::vector<std::shared_ptr<engine::Sprite>> RandomSprite;
  engine::Ref<engine::SpriteRenderer> SpriteRandom;
  engine::vec3 oriSize{1.0f};

  static void DeclareFields(engine::Fields<AnimDisableAuto>& f);
  static void DeclareMethods(engine::Methods<AnimDisableAuto>& m);

  void OnCreate() override;
  void OnEnable() override;
  void Disable();
};

}  // namespace game
