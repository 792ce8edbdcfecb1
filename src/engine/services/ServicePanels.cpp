/*
 * Helpers that assemble panels as trees of scene objects, and the key handling shared by them.
 * MakeOverlay makes the root, and boxes, texts and buttons are hung under it or under one another,
 * centred through Place. A panel then hands its buttons to OverlayKeys::Open, calls Read once a
 * frame and calls Close as it goes, because Open and Close pair up the overlay notices sent to
 * UiSystem.
 */
#include "engine/services/ServicePanels.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::panels {

namespace {

// Anchors and pivot all sit at the centre, so `pos` runs from the parent's centre to this object's
// centre. A size of 828x430 at (0, -30) therefore spans y from -245 to 185.
RectTransform& Place(SceneObject& o, vec2 pos, vec2 size) {
  auto& r = o.Add<RectTransform>();
  r.anchorMin = r.anchorMax = r.pivot = vec2(0.5f);
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return r;
}

}  // namespace

// A scene change does not remove the root, so whoever opens the overlay must destroy it.
SceneObject& MakeOverlay(const std::string& name, Color backdrop) {
  SceneObject& root = Create(name);
  KeepAcrossScenes(root);
  auto& canvas = root.Add<Canvas>();
  canvas.sortingOrder = kTopSortingOrder;
  SceneObject& back = Create("Backdrop", &root);
  back.Add<RectTransform>().Stretch();
  auto& img = back.Add<Image>();
  img.color = backdrop;
  img.raycastTarget = true;
  return root;
}

SceneObject& MakeBox(SceneObject& parent, const std::string& name, vec2 pos, vec2 size, Color color) {
  SceneObject& o = Create(name, &parent);
  Place(o, pos, size);
  auto& img = o.Add<Image>();
  img.color = color;
  img.raycastTarget = true;
  return o;
}

Text& MakeText(SceneObject& parent, const std::string& name, const std::string& text, vec2 pos, vec2 size,
               int fontSize, Color color, bool bold, TextAnchor align) {
  SceneObject& o = Create(name, &parent);
  Place(o, pos, size);
  auto& t = o.Add<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.bold = bold;
  t.alignment = align;
  t.wrap = true;
  return t;
}

// The child name "Label" is relied upon: SimulatedAdPanel::Build finds the text by it to change
// the caption later.
Button& MakeButton(SceneObject& parent, const std::string& name, const std::string& label, vec2 pos,
                   vec2 size, Color color, std::function<void()> onClick) {
  SceneObject& o = MakeBox(parent, name, pos, size, color);
  auto& b = o.Add<Button>();
  b.AddListener(std::move(onClick));
  MakeText(o, "Label", label, vec2(0.0f), size, 28, Color::White(), true);
  return b;
}

// Calling this on an open overlay swaps the buttons without a second notice, so one Close still
// balances it.
void OverlayKeys::Open(std::vector<Button*> buttons, Button* back) {
  buttons_.clear();
  for (Button* b : buttons) buttons_.emplace_back(b);
  back_ = back;
  if (!open_) UiSystem::OverlayOpens(true);
  open_ = true;
  Choose(0);
}

// A repeated call sends no second notice. Buttons that are already gone are passed over.
void OverlayKeys::Close() {
  if (open_) UiSystem::OverlayOpens(false);
  open_ = false;
  for (auto& b : buttons_)
    if (Button* x = b.get()) x->SetSelected(false);
}

Button* OverlayKeys::chosen() const {
  return chosen_ < buttons_.size() ? buttons_[chosen_].get() : nullptr;
}

// An index past the end lands on the last button: 5 with two buttons gives 1. An empty list leaves
// chosen_ alone, and chosen() then returns null.
void OverlayKeys::Choose(size_t i) {
  if (buttons_.empty()) return;
  chosen_ = std::min(i, buttons_.size() - 1);
  for (size_t k = 0; k < buttons_.size(); ++k)
    if (Button* b = buttons_[k].get()) b->SetSelected(k == chosen_);
}

// At most one key is acted on in a call, arrows first and Escape before Return or Space. An arrow
// pressed at the end of the row is not taken.
bool OverlayKeys::Read() {
  if (!open_) return false;
  const Input& in = Input::Get();
  if (in.WasPressed(Key::LeftArrow) && chosen_ > 0) {
    Choose(chosen_ - 1);
    UiSystem::TakeKeys();
    return true;
  }
  // Adding one to chosen_, rather than subtracting one from the size, keeps an empty list from
  // wrapping round.
  if (in.WasPressed(Key::RightArrow) && chosen_ + 1 < buttons_.size()) {
    Choose(chosen_ + 1);
    UiSystem::TakeKeys();
    return true;
  }
  Button* press = nullptr;
  if (in.WasPressed(Key::Escape))
    press = back_.get();
  else if (in.WasPressed(Key::Return) || in.WasPressed(Key::Space))
    press = chosen();
  if (!press) return false;
  // The keys are taken before the press because the listener may close this overlay. No member is
  // touched after Press returns.
  UiSystem::TakeKeys();
  press->Press();
  return true;
}

}  // namespace engine::panels
