#pragma once
// Base of the interface's visible widgets (images, texts). `color` is the widget's own colour;
// buttons add a tint for their pressed and disabled looks, panel groups multiply the alpha.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/Graphics.h"
#include "engine/render/IFadable.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic : public Component, public IFadable {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  static void DeclareFields(Fields<Graphic>& f) {
    f("color", &Graphic::color);
    f("raycastTarget", &Graphic::raycastTarget);
  }

  // Draws into `px` (pixels of the game view, top-left origin) at the canvas scale.
  virtual void DrawGraphic(Graphics& g, const SDL_FRect& px, float alpha, float scale) = 0;

  Color FadeColor() const override { return color; }
  void SetFadeColor(const Color& c) override { color = c; }

  // The colour to draw: colour x button tint, alpha x group alpha.
  Color DrawColor(float groupAlpha) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
  }
  Color tint = Color::White();  // set by a button
};

// Screen rectangle (bottom-left origin) to drawing pixels (top-left origin).
SDL_FRect ToPixels(const UiRect& screen);

}  // namespace engine
