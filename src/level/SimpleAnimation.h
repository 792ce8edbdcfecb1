#pragma once
// Flips a sprite through a list of pictures at a fixed rate (torches, waterfalls, flags).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace game {

class SimpleAnimation : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> ownerSpriteRenderer;  // none: the object's own
  float ratePerSprite = 0.1f;
  std::vector<std::shared_ptr<engine::Sprite>> spriters;
  int currentPos = 0;

  static void DeclareFields(engine::Fields<SimpleAnimation>& f);
  static void DeclareMethods(engine::Methods<SimpleAnimation>& m);

  void OnFirstFrame() override;
  void ChangeSprite();
};

}  // namespace game
