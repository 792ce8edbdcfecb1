#pragma once
// An interface text in DejaVu Sans: size in canvas units, colour, alignment in its rectangle,
// word wrap, bold, and the rich-text subset (<color>, <b>, <size>).
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 24;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1.0f;

  static void DeclareFields(Fields<Text>& f) {
    f("text", &Text::text);
    f("fontSize", &Text::fontSize);
    f("alignment", &Text::alignment);
    f("bold", &Text::bold);
    f("richText", &Text::richText);
    f("wrap", &Text::wrap);
    f("lineSpacing", &Text::lineSpacing);
  }

  Text() { raycastTarget = false; }

  void SetText(std::string t) { text = std::move(t); }
  TextStyle Style(float scale) const;
  void DrawGraphic(Graphics& g, const SDL_FRect& px, float alpha, float scale) override;
};

}  // namespace engine
