/*
 * Writes the banner caption once, on the first frame, from the level number in GlobalValue; a
 * later change is not picked up.
 */
#include "ui/Menu_StartScreen.h"

#include "core/GlobalValue.h"
#include "engine/ui/Text.h"

namespace game {

std::string Menu_StartScreen::Caption(int levelPlaying) {
  return levelPlaying == -1 ? std::string("TEST GAMEPLAY") : "LEVEL: " + std::to_string(levelPlaying);
}

void Menu_StartScreen::OnFirstFrame() {
  if (engine::Text* t = worldTxt.get()) t->SetText(Caption(GlobalValue::levelPlaying));
}

}  // namespace game
