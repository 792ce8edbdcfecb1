#pragma once
// Building blocks of the simulated services' panels (the advert and the purchase confirmation):
// a top-most canvas kept across scene changes, boxes, texts and buttons laid out in canvas units
// of the 1280x720 reference screen. Plain colours only, so the panels need no game art.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

#include "engine/core/Math.h"
#include "engine/ui/Font.h"

namespace engine {

class SceneObject;
class Text;
class Button;

namespace panels {

// Above every canvas the game makes.
constexpr int kTopSortingOrder = 32000;

// A full-screen canvas object over everything, kept across scene loads, with a backdrop that takes
// every touch so nothing under the panel can be pressed.
SceneObject& MakeOverlay(const std::string& name, Color backdrop);
// A box of `size` at `pos` (from the parent's centre, y up).
SceneObject& MakeBox(SceneObject& parent, const std::string& name, vec2 pos, vec2 size, Color color);
Text& MakeText(SceneObject& parent, const std::string& name, const std::string& text, vec2 pos, vec2 size,
               int fontSize, Color color, bool bold = false, TextAnchor align = TextAnchor::MiddleCenter);
Button& MakeButton(SceneObject& parent, const std::string& name, const std::string& label, vec2 pos,
                   vec2 size, Color color, std::function<void()> onClick);

// The keys and pad of an overlay: while it is open the panels under it leave the keys alone;
// Left and Right (d-pad) move between its buttons, Return, Space and pad A press the chosen one,
// Escape and pad B press its back button.
class OverlayKeys {
 public:
  void Open(std::vector<Button*> buttons, Button* back);
  void Close();
  // Reads this frame's keys; true when one was acted on.
  bool Read();
  Button* chosen() const;

 private:
  void Choose(size_t i);
  std::vector<Ref<Button>> buttons_;
  Ref<Button> back_;
  size_t chosen_ = 0;
  bool open_ = false;
};

}  // namespace panels
}  // namespace engine
