/*
 * Builds the purchase confirmation on a new overlay and reports the answer through one callback.
 * Open creates the boxes, texts and buttons and hands the two buttons to the key handler, which
 * OnFrame reads until the panel has ended. Buy and Cancel both lead to End, while a removal from
 * outside arrives in OnDestroy; the flag ended_ lets just the first of these paths report.
 */
#include "engine/services/SimulatedStorePanel.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
const Color kBackdrop = Color::FromBytes(10, 10, 18, 220);
const Color kFrame = Color::FromBytes(138, 224, 122);
const Color kInner = Color::FromBytes(28, 34, 64);
const Color kInk = Color::FromBytes(21, 18, 30);
const Color kPale = Color::FromBytes(216, 226, 238);
const Color kBuy = Color::FromBytes(76, 176, 80);
const Color kCancel = Color::FromBytes(138, 138, 154);
}  // namespace

SimulatedStorePanel& SimulatedStorePanel::Open(const std::string& title, const std::string& price,
                                               std::function<void(bool)> onEnd) {
  SceneObject& root = panels::MakeOverlay("Simulated Store", kBackdrop);
  auto& p = root.Add<SimulatedStorePanel>();
  p.onEnd = std::move(onEnd);
  SceneObject& frame = panels::MakeBox(root, "Frame", vec2(0.0f), vec2(760, 440), kFrame);
  SceneObject& inner = panels::MakeBox(frame, "Inner", vec2(0, -28), vec2(728, 356), kInner);
  panels::MakeText(frame, "Header", "SIMULATED STORE", vec2(0, 188), vec2(720, 52), 38, kInk, true);
  panels::MakeText(inner, "Product", title, vec2(0, 120), vec2(680, 48), 34, Color::White(), true);
  panels::MakeText(inner, "Price", "Price shown: " + price, vec2(0, 70), vec2(680, 40), 28, kFrame);
  panels::MakeText(inner, "Notice", "This is a simulated purchase: no money is charged.", vec2(0, 10),
                   vec2(680, 60), 26, kPale);
  p.buy_ = &panels::MakeButton(inner, "Buy", "Buy", vec2(-140, -110), vec2(230, 72), kBuy, [&p] { p.Buy(); });
  p.cancel_ = &panels::MakeButton(inner, "Cancel", "Cancel", vec2(140, -110), vec2(230, 72), kCancel,
                                  [&p] { p.Cancel(); });
  // The keys open last because both button references must be filled before get() can pass them
  // on.
  p.keys_.Open({p.buy_.get(), p.cancel_.get()}, p.cancel_.get());
  return p;
}

void SimulatedStorePanel::OnFrame() {
  if (!ended_) keys_.Read();
}

void SimulatedStorePanel::End(bool bought) {
  if (ended_) return;
  // Set before Destroy, so that OnDestroy finds the panel already ended and does not report a
  // second result of false.
  ended_ = true;
  keys_.Close();
  Destroy(object());
  // The callback runs from a local, so it does not depend on the member while it runs; an empty
  // one is skipped.
  if (auto f = std::move(onEnd)) f(bought);
}

void SimulatedStorePanel::OnDestroy() {
  // Removed from outside (the program closing): nothing was bought.
  if (ended_) return;
  ended_ = true;
  keys_.Close();
  if (auto f = std::move(onEnd)) f(false);
}

}  // namespace engine
