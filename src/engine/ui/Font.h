#pragma once
// Text drawing with DejaVu Sans through SDL2_ttf. Glyphs are rendered once per pixel size and
// weight into atlas pages, so a text is one draw call per page.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/RichText.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextStyle {
  int size = 14;  // pixels
  Color color = Color::White();
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool rich = true;
  float runSizeScale = 1.0f;  // <size=N> is in the same units as `size` before scaling
};

class Font {
 public:
  struct Glyph {
    Texture* page = nullptr;
    SDL_Rect src{0, 0, 0, 0};
    int advance = 0;
    int ascent = 0;  // the picture's top lies this far above the baseline
  };
  struct Placed {  // one glyph laid out, in pixels from the box's top-left
    const Glyph* glyph;
    float x, y;
    Color color;
  };

  // The font files: DejaVu Sans regular and bold. False (and one log line) when missing.
  static bool Available();
  static const Glyph* GetGlyph(uint32_t codepoint, int size, bool bold);
  static int LineHeight(int size, bool bold);
  static int Ascent(int size, bool bold);

  // Lays the text out inside a box of w x h pixels.
  static std::vector<Placed> Layout(const std::string& text, const TextStyle& style, float w, float h,
                                    vec2* usedSize = nullptr);
  // Draws inside the box (pixels, top-left origin); `alpha` multiplies every colour.
  static void Draw(Graphics& g, const std::string& text, const TextStyle& style, const SDL_FRect& box,
                   float alpha = 1.0f);
  static vec2 Measure(const std::string& text, const TextStyle& style, float maxWidth = 1e9f);

  static void Shutdown();  // closes the fonts and drops the glyph pages
};

// UTF-8 to code points; bad bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& s);

}  // namespace engine
