#pragma once
// Immediate-mode drawing for diagnostics: components implementing IGuiDrawer are asked every
// frame, after the canvases, to draw labels and rectangles with Gui. Rectangles are in pixels of
// the game view with the top-left origin.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Font.h"

namespace engine {

class IGuiDrawer {
 public:
  virtual ~IGuiDrawer() = default;
  virtual void OnGui() = 0;
};

class Gui {
 public:
  static void Label(const SDL_FRect& rect, const std::string& text, int size = 14,
                    Color color = Color::White(), TextAnchor alignment = TextAnchor::UpperLeft);
  static void DrawRect(const SDL_FRect& rect, Color color);
  // A picture stretched over the rectangle, tinted (a full-screen fade draws a white one).
  static void DrawTexture(const SDL_FRect& rect, Texture* texture, Color tint = Color::White());
  // Outside the interface pass these draw nothing.
  static bool inPass() { return g_ != nullptr; }

  static void Begin(Graphics* g) { g_ = g; }
  static void End() { g_ = nullptr; }

 private:
  static inline Graphics* g_ = nullptr;
};

}  // namespace engine
