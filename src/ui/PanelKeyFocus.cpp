/*
 * Keeps one button of a shown panel focused and turns key and pad input into focus moves and
 * presses. A shared list holds the enabled panels, and its last live entry alone reacts to the
 * keys. OnEnable joins the list and tells the UI system that a panel takes keys; OnDisable undoes
 * both. Each frame OnFrame first repairs the focus, then reads the input if its panel is on top.
 */
#include "ui/PanelKeyFocus.h"

#include <algorithm>
#include <cmath>

#include "core/KeyBindings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace game {

namespace {
// The panels shown, in the order they were shown.
std::vector<engine::Ref<PanelKeyFocus>>& Shown() {
  static std::vector<engine::Ref<PanelKeyFocus>> list;
  return list;
}
}  // namespace

PanelKeyFocus* PanelKeyFocus::Top() {
  auto& list = Shown();
  // Entries whose panel is gone have turned null and are dropped first, so the last one left is a
  // live panel.
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }), list.end());
  return list.empty() ? nullptr : list.back().get();
}

void PanelKeyFocus::OnEnable() {
  Shown().emplace_back(this);
  if (!registered_) engine::UiSystem::PanelTakesKeys(true);
  registered_ = true;
  // The key that opened the panel is not also an answer to it.
  shownFrame_ = engine::Time::frameCount();
  padBackHeld_ = engine::Input::Get().GamepadHeld(engine::GamepadButton::B);
}

void PanelKeyFocus::OnDisable() {
  auto& list = Shown();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& r) { return !r || r.get() == this; }),
             list.end());
  // OnDestroy runs this method too; registered_ keeps one claim from being released twice.
  if (registered_) engine::UiSystem::PanelTakesKeys(false);
  registered_ = false;
  Unfocus();
}

std::vector<engine::Button*> PanelKeyFocus::Pressable() const {
  std::vector<engine::Button*> out;
  for (engine::Button* b : object().GetAllInChildren<engine::Button>())
    if (b->isActiveAndEnabled() && b->IsInteractable()) out.push_back(b);
  return out;
}

void PanelKeyFocus::Unfocus() {
  if (engine::Button* b = focused_.get()) {
    b->SetSelected(false);
    b->transform().SetLocalScale(focusedScale_);
  }
  focused_ = nullptr;
}

void PanelKeyFocus::Focus(engine::Button* b) {
  if (b == focused_.get()) return;
  Unfocus();
  if (!b) return;
  focused_ = b;
  // Saved before the button is enlarged, so that Unfocus can put back exactly this scale and
  // repeated focusing does not make it grow. With the default focusScale a width of 1 becomes
  // 1.12; depth is left alone.
  focusedScale_ = b->transform().localScale();
  b->SetSelected(true);
  b->transform().SetLocalScale(focusedScale_ * engine::vec3(focusScale, focusScale, 1.0f));
}

void PanelKeyFocus::Move(engine::vec2 direction) {
  engine::Button* cur = focused_.get();
  if (!cur) return;
  const engine::vec2 from = engine::RectOf(cur->object()).center();
  // The direction must not be zero, since a zero vector cannot be normalized.
  const engine::vec2 d = glm::normalize(direction);
  engine::Button* best = nullptr;
  float bestScore = 1e30f;
  for (engine::Button* b : Pressable()) {
    if (b == cur) continue;
    const engine::vec2 v = engine::RectOf(b->object()).center() - from;
    const float along = glm::dot(v, d);
    // Buttons behind the current one, level with it or at most 1 unit ahead do not lie that way.
    if (along <= 1.0f) continue;
    // The sideways distance counts double, so a button straight ahead is preferred. Moving right,
    // one at offset (100, 0) scores 100 and one at (60, 40) scores 60 + 2 * 40 = 140, so the
    // farther one in line wins.
    const float across = std::fabs(v.x * d.y - v.y * d.x);
    const float score = along + 2.0f * across;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  if (best) Focus(best);
}

void PanelKeyFocus::OnFrame() {
  const std::vector<engine::Button*> pressable = Pressable();
  // A focused button that went away (hidden, no longer interactable) gives the focus back.
  if (engine::Button* f = focused_.get();
      f && std::find(pressable.begin(), pressable.end(), f) == pressable.end())
    Unfocus();
  // Done before the check for the top panel, so a covered panel has a valid focus as well.
  if (!focused_ && !pressable.empty()) {
    engine::Button* d = defaultButton.get();
    Focus(d && std::find(pressable.begin(), pressable.end(), d) != pressable.end() ? d : pressable.front());
  }

  const engine::Input& in = engine::Input::Get();
  const bool padBack = in.GamepadHeld(engine::GamepadButton::B);
  const bool padBackPressed = padBack && !padBackHeld_;
  // Updated before the early returns, so a B held down while something else has the keys is not
  // taken for a new press afterwards.
  padBackHeld_ = padBack;
  if (Top() != this || engine::Time::frameCount() == shownFrame_) return;
  // A simulated advert or purchase over everything has the keys.
  if (engine::UiSystem::OverlayOpen()) return;

  using engine::Key;
  if (in.WasPressed(Key::LeftArrow)) Move({-1.0f, 0.0f});
  if (in.WasPressed(Key::RightArrow)) Move({1.0f, 0.0f});
  if (in.WasPressed(Key::UpArrow)) Move({0.0f, 1.0f});
  if (in.WasPressed(Key::DownArrow)) Move({0.0f, -1.0f});

  const KeyBindings* keys = CurrentKeyBindings();
  const bool back = in.WasPressed(Key::Escape) || padBackPressed || (keys && in.WasPressed(keys->keyPause));
  if (back && backButton) {
    // The keys are taken before the button runs, and the return keeps one frame from pressing both
    // the back button and the focused one.
    engine::UiSystem::TakeKeys();
    backButton->Press();
    return;
  }
  // Return and Space (pad A stands for both) press once.
  if (in.WasPressed(Key::Return) || in.WasPressed(Key::Space)) {
    if (engine::Button* f = focused_.get()) {
      engine::UiSystem::TakeKeys();
      f->Press();
    }
  }
}

}  // namespace game
