#pragma once
// Runs the interface: delivers queued pointer events to the widgets and draws every canvas over
// the world (then the immediate-mode drawers). A pointer event goes to the top-most widget under
// it that takes touches, in drawing order (canvas sorting order, then hierarchy order); a widget
// inside a panel group that does not block touches is skipped. Enter and exit go to every object
// with pointer handlers from the widget up to its canvas.
#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Graphic;

class UiSystem : public System, public IOverlay {
 public:
  // Joins the frame and draws on the current renderer, if there is one.
  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;
  static UiSystem* Current();
  // The current one, made (and kept) when there is none: the first canvas enabled calls this, so
  // a game needs no set-up. A UiSystem made explicitly (tests) replaces the kept one.
  static UiSystem& Ensure();

  // Each frame starts by delivering what the pointers did (the input module's changes of the
  // frame, converted from window pixels to screen points), then the events pushed here, in order.
  static void PushPointer(const PointerEvent& e);
  bool readInput = true;
  // Keyboard and gamepad (its d-pad and A button stand for the arrow keys and Return): the
  // arrows move the selection between the interactable buttons, Return presses the selected one.
  // Off by default, because levels use the arrows for the hero; menus switch it on.
  bool keyNavigation = false;
  static size_t queued();

  void BeginFrame() override;
  int order() const override { return 50; }
  void DrawOverlay(Graphics& g) override;
  int overlayOrder() const override { return 0; }
  void AttachRenderer(Renderer* r);

  // Delivers one event now.
  void Dispatch(PointerEvent e);
  // The graphic's object on top at a screen point that takes touches, or null.
  SceneObject* HitTest(vec2 screen) const;
  // Selection for keyboard and gamepad: moves to the nearest interactable button in `direction`
  // (screen axes, y up) from the selected one, or selects the first one.
  void Navigate(vec2 direction);
  // Presses the selected button; false when there is none.
  bool Submit();
  class Button* selected() const;
  void Select(class Button* b);

  // Panels driven by keys and pad: while one is shown it has the keys (the game's own keys leave
  // them alone), and a key a panel acted on this frame is taken (nothing else acts on it).
  static void PanelTakesKeys(bool on);
  static bool PanelHasKeys() { return keyPanels_ > 0; }
  static void TakeKeys();
  static bool KeysTakenThisFrame();
  // A service overlay over everything (a simulated advert or purchase): while one is open it alone
  // reads the keys; panels under it leave them alone.
  static void OverlayOpens(bool open) { overlays_ = std::max(0, overlays_ + (open ? 1 : -1)); }
  static bool OverlayOpen() { return overlays_ > 0; }

  // Whether a pointer is over a widget (game code ignores such touches for the world).
  bool IsPointerOverUi(int pointerId = 0) const;

 private:
  struct PointerState {
    vec2 position{0.0f};
    bool down = false;
    std::vector<Ref<SceneObject>> hover;  // objects with handlers, from the widget up
    Ref<SceneObject> press;
    Ref<SceneObject> hit;
  };
  void UpdateHover(PointerState& s, SceneObject* hit, const PointerEvent& e);
  Renderer* renderer_ = nullptr;
  Ref<Component> selected_;
  std::map<int, PointerState> pointers_;
  static inline int keyPanels_ = 0;
  static inline int64_t keysTakenFrame_ = -1;
  static inline int overlays_ = 0;
};

}  // namespace engine
