/*
 * Runs a simulated advert from opening to its single outcome. Open creates the overlay, fills in
 * the fields and builds the widgets; OnFrame then adds up real time, reads the keys and refreshes
 * the texts. Time running out and the button both lead to End, while removal from outside is
 * reported by OnDestroy. The ended_ flag is shared by these paths and keeps the outcome from being
 * reported twice.
 */
#include "engine/services/SimulatedAdPanel.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
const Color kBackdrop = Color::FromBytes(10, 10, 18, 245);
const Color kFrame = Color::FromBytes(246, 198, 64);
const Color kInner = Color::FromBytes(28, 34, 64);
const Color kInk = Color::FromBytes(21, 18, 30);
const Color kPale = Color::FromBytes(216, 226, 238);
const Color kButton = Color::FromBytes(232, 64, 58);
const Color kButtonDone = Color::FromBytes(76, 176, 80);

// Rounding up keeps the count from showing 0 while time remains: 2.1 gives "3", and -0.2 gives
// "0".
std::string Seconds(float s) {
  return std::to_string(static_cast<int>(std::ceil(std::max(s, 0.0f))));
}
}  // namespace

SimulatedAdPanel& SimulatedAdPanel::Open(AdFormat format, const std::string& placement,
                                         const std::string& network, float duration, float closeAfter,
                                         std::function<void(AdOutcome)> onEnd) {
  SceneObject& root = panels::MakeOverlay("Simulated Advertisement", kBackdrop);
  // The fields must be set before Build, which reads the format and names and calls Refresh, which
  // needs the times.
  auto& p = root.Add<SimulatedAdPanel>();
  p.format = format;
  p.placement = placement;
  p.networkName = network;
  p.duration = duration;
  p.closeAfter = closeAfter;
  p.onEnd = std::move(onEnd);
  p.Build();
  return p;
}

void SimulatedAdPanel::Build() {
  SceneObject& frame = panels::MakeBox(object(), "Frame", vec2(0.0f), vec2(860, 520), kFrame);
  // Set 30 below centre, the inner box reaches up to y 185 in the frame, leaving room for the
  // header, which starts at 198.
  SceneObject& inner = panels::MakeBox(frame, "Inner", vec2(0, -30), vec2(828, 430), kInner);
  panels::MakeText(frame, "Header", "SIMULATED ADVERTISEMENT", vec2(0, 226), vec2(820, 56), 40, kInk, true);
  const bool rewarded = format == AdFormat::Rewarded;
  panels::MakeText(inner, "Kind",
                   std::string(rewarded ? "Rewarded video" : "Full-screen advert") + " from " + networkName,
                   vec2(0, 165), vec2(780, 40), 26, kPale);
  panels::MakeText(inner, "Placement", "Placement: " + placement, vec2(0, 115), vec2(780, 48), 34, kFrame,
                   true);
  panels::MakeText(inner, "Notice", "Not a real advert: nothing is downloaded and nothing is tracked.",
                   vec2(0, 55), vec2(760, 60), 22, kPale);
  countdown_ =
      &panels::MakeText(inner, "Countdown", "", vec2(0, -40), vec2(780, 90), 52, Color::White(), true);
  button_ = &panels::MakeButton(inner, "Close", "", vec2(0, -150), vec2(300, 76), kButton,
                                [this] { PressClose(); });
  if (SceneObject* label = button_->object().Find("Label")) buttonLabel_ = label->Get<Text>();
  // The one button is both the chosen and the back button, so Return, Space and Escape all lead to
  // PressClose.
  keys_.Open({button_.get()}, button_.get());
  Refresh();
}

// With closeAfter at 3, an interstitial is shut at 2.9 s and open at 3.0 s.
bool SimulatedAdPanel::CanClose() const {
  return format == AdFormat::Rewarded || elapsed >= closeAfter;
}

// An interstitial of 5 s with closeAfter 3 shows "Ends in 4 s" and "Close in 2 s" at 1.5 s. A
// rewarded video keeps the same label and colour throughout.
void SimulatedAdPanel::Refresh() {
  const bool rewarded = format == AdFormat::Rewarded;
  const float left = duration - elapsed;
  if (Text* t = countdown_.get())
    t->SetText(rewarded ? "Reward in " + Seconds(left) + " s" : "Ends in " + Seconds(left) + " s");
  if (Button* b = button_.get()) {
    b->interactable = CanClose();
    if (Text* l = buttonLabel_.get())
      l->SetText(rewarded     ? "Skip (no reward)"
                 : CanClose() ? "Close"
                              : "Close in " + Seconds(closeAfter - elapsed));
    if (Image* img = b->object().Get<Image>()) img->color = !rewarded && CanClose() ? kButtonDone : kButton;
  }
}

void SimulatedAdPanel::OnFrame() {
  if (ended_) return;
  elapsed += Time::unscaledDeltaTime();
  // The time is checked before the keys, so Escape on the very last frame still counts as Finished
  // and a rewarded video pays.
  if (elapsed >= duration) {
    End(AdOutcome::Finished);
    return;
  }
  // Return, Space and Escape (pad A and B) press the button; a shut button does nothing.
  if (keys_.Read() && ended_) return;
  Refresh();
}

// The condition is tested again here because this method is public and can be called without the
// button.
void SimulatedAdPanel::PressClose() {
  if (ended_ || !CanClose()) return;
  // A rewarded video closed before its end pays nothing; an interstitial closed counts as seen.
  End(format == AdFormat::Rewarded ? AdOutcome::Skipped : AdOutcome::Finished);
}

void SimulatedAdPanel::End(AdOutcome outcome) {
  if (ended_) return;
  // Set before Destroy, so that OnDestroy finds the advert already ended and does not report
  // Failed as well.
  ended_ = true;
  keys_.Close();
  Destroy(object());
  // The callback runs last, from a local copy, as it may drop the network's reference to this
  // panel or lead to another advert.
  if (auto f = std::move(onEnd)) f(outcome);
}

void SimulatedAdPanel::OnDestroy() {
  // Removed from outside (the program closing): the advert did not play out.
  if (!ended_) {
    ended_ = true;
    // Without this, UiSystem would go on counting the overlay as open.
    keys_.Close();
    if (auto f = std::move(onEnd)) f(AdOutcome::Failed);
  }
}

}  // namespace engine
