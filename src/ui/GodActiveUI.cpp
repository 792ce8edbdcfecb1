/*
 * Refreshes the button and the count from the stored stock every frame, and sends the key press
 * through the same Active method that is registered by name.
 */
#include "ui/GodActiveUI.h"

#include <string>

#include "core/GlobalValue.h"
#include "core/IHeroStatus.h"
#include "core/KeyBindings.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace game {

void GodActiveUI::OnFrame() {
  const int stock = GlobalValue::storeGod();
  if (engine::SceneObject* b = godBtn.get()) b->SetActive(stock > 0);
  if (engine::Text* t = godLeftTxt.get()) t->SetText(std::to_string(stock));
  engine::Key key = BoundKey(&KeyBindings::keyGod);
  // An unbound key is ruled out before the input is asked.
  if (key != engine::Key::None && engine::Input::Get().WasPressed(key)) Active();
}

void GodActiveUI::Active() {
  // The keyboard is a real player's input on the desktop: an empty stock buys nothing.
  if (GlobalValue::storeGod() <= 0) return;
  IHeroStatus* hero = engine::FindFirst<IHeroStatus>();
  // Tested before the stock is lowered, so no item is lost without a hero or during god mode.
  if (!hero || hero->IsGodMode()) return;
  GlobalValue::SetstoreGod(GlobalValue::storeGod() - 1);
  hero->InitGodmode();
}

}  // namespace game
