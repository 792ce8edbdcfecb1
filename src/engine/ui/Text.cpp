#include "engine/ui/Text.h"

#include <cmath>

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
  TextStyle s = Style(scale);
  if (s.color.a * alpha <= 0.0f) return;
  Font::Draw(g, text, s, px, alpha);
}

}  // namespace engine
