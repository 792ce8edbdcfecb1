#pragma once
// Building blocks of the simulated services' panels (the advert and the purchase confirmation):
// a top-most canvas kept across scene changes, boxes, texts and buttons laid out in canvas units
// of the 1280x720 reference screen. Plain colours only, so the panels need no game art.
#include <functional>
#include <string>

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

// Lets the arrows, Return and a pad's d-pad and A reach the panel's buttons while it is open, and
// gives the setting back when it closes.
class KeyNavigation {
 public:
  void Take(Button* first);
  void Give();

 private:
  bool taken_ = false;
  bool before_ = false;
};

}  // namespace panels
}  // namespace engine
