#pragma once
// A full-screen black fade for the menus (the level map's page turns). It drives a sprite and,
// since the interface draws over the world, an interface image laid over the menus as well;
// either may be absent. On its first frame it remembers the sprite's colour and makes both
// fully transparent; `instance` is set then.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace game {

class BlackScreenSprite : public engine::Component {
 public:
  static engine::Ref<BlackScreenSprite> instance;

  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the sprite on this object when not set
  engine::Ref<engine::Image> image;                    // the interface cover, optional

  static void DeclareFields(engine::Fields<BlackScreenSprite>& f);
  static void DeclareMethods(engine::Methods<BlackScreenSprite>& m);

  void OnFirstFrame() override;

  // Black at alpha 0, faded to alpha 1 over `duration` seconds of game time.
  void Show(float duration);
  // The same from `color` (its alpha set to 0).
  void Show(float duration, engine::Color color);
  // Fades the alpha to 0 over `duration` seconds.
  void Hide(float duration);

  engine::Color startColor() const { return startColor_; }
  // The alpha the fade stands at now.
  float alpha() const;

 private:
  engine::Color startColor_ = engine::Color::Black();
};

}  // namespace game
