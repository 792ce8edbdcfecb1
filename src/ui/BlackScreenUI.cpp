/*
 * Drives the fade through the panel group's alpha, while the image supplies only the colour;
 * without a group nothing fades.
 */
#include "ui/BlackScreenUI.h"

#include "engine/render/Fade.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"

namespace game {

engine::Ref<BlackScreenUI> BlackScreenUI::instance;

void BlackScreenUI::OnFirstFrame() {
  instance = this;
  if (engine::PanelGroup* g = canvas.get()) g->alpha = 0.0f;
}

void BlackScreenUI::Show(float timer) {
  Show(timer, engine::Color::Black());
}

void BlackScreenUI::Show(float timer, engine::Color _color) {
  if (engine::Image* i = image.get()) i->color = _color;
  engine::PanelGroup* g = canvas.get();
  if (!g) return;
  g->alpha = 0.0f;
  // Real time: the fade also runs over a stopped game.
  engine::Fade::Alpha(*g, 1.0f, timer, engine::FadeTime::Real);
}

void BlackScreenUI::Hide(float timer) {
  engine::PanelGroup* g = canvas.get();
  if (!g) return;
  // Hide starts from fully covered whatever the level was: called at 0.3, it jumps to 1 and then
  // fades to 0.
  g->alpha = 1.0f;
  engine::Fade::Alpha(*g, 0.0f, timer, engine::FadeTime::Real);
}

}  // namespace game
