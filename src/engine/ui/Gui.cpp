/*
 * Passes immediate-mode labels, rectangles and textures to the Graphics set by Begin, and drops
 * them while none is set.
 */
#include "engine/ui/Gui.h"

namespace engine {

void Gui::Label(const SDL_FRect& rect, const std::string& text, int size, Color color, TextAnchor alignment) {
  if (!g_ || text.empty()) return;
  TextStyle s;
  s.size = std::max(1, size);
  s.color = color;
  s.alignment = alignment;
  s.wrap = false;
  s.rich = false;
  Font::Draw(*g_, text, s, rect);
}

void Gui::DrawRect(const SDL_FRect& rect, Color color) {
  if (g_) g_->FillRect(rect, color);
}

void Gui::DrawTexture(const SDL_FRect& rect, Texture* texture, Color tint) {
  if (!g_) return;
  // Without a texture the rectangle is still filled, in the plain tint.
  if (!texture) return DrawRect(rect, tint);
  g_->Rect(texture, SDL_Rect{0, 0, texture->width(), texture->height()}, rect, tint);
}

}  // namespace engine
