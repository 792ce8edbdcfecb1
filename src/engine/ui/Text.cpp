#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

TextStyle Text::Style(float scale) const {
  TextStyle s;
  s.size = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  s.color = DrawColor(1.0f);
  s.bold = bold;
  s.alignment = alignment;
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  s.rich = richText;
  s.runSizeScale = scale;
  return s;
}

void Text::DrawGraphic(Graphics& g, const SDL_FRect& px, float alpha, float scale) {
  if (text.empty()) return;
  // Scaled to nothing (an animation hiding it) it is not drawn, as a picture would not be.
  const vec3 ls = transform().localScale();
  if (ls.x == 0.0f || ls.y == 0.0f) return;
  TextStyle s = Style(scale);
  if (s.color.a * alpha <= 0.0f) return;
  Font::Draw(g, text, s, px, alpha);
}

}  // namespace engine
