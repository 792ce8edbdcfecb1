/*
 * Shows a picture and caption in a panel while game time stands still. Open fills the widgets,
 * activates the panel and sets the time scale to 0; Close hides it and sets the scale to 1.
 * Whether it is open is read from the panel's own active flag, so there is no second state to keep
 * in step.
 */
#include "ui/Tutorial.h"

#include "core/GameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/Player.h"

namespace game {

engine::Ref<Tutorial> Tutorial::Instance;

void Tutorial::DeclareFields(engine::Fields<Tutorial>& f) {
  f("ImageTut", &Tutorial::ImageTut);
  f("Panel", &Tutorial::Panel);
  f("sound", &Tutorial::sound);
  f("TextTut", &Tutorial::TextTut);
}

void Tutorial::DeclareMethods(engine::Methods<Tutorial>& m) {
  m("Close", &Tutorial::Close);
}

void Tutorial::Open(const std::shared_ptr<engine::Sprite>& image) {
  // The empty caption clears any text left by an earlier Open.
  Open(image, std::string());
}

void Tutorial::Open(const std::shared_ptr<engine::Sprite>& image, const std::string& caption) {
  if (engine::Text* t = TextTut.get()) t->SetText(caption);
  // Drops the hero's sideways speed, which would otherwise still be there when time runs again.
  if (GameManager* gm = GameManager::Instance.get())
    if (Player* hero = gm->PlayerAs<Player>()) hero->velocity.x = 0.0f;
  SoundManager::PlaySfx(sound);
  if (engine::Image* img = ImageTut.get()) img->sprite = image;
  if (engine::SceneObject* p = Panel.get()) p->SetActive(true);
  engine::Time::SetTimeScale(0.0f);
}

void Tutorial::Close() {
  if (engine::SceneObject* p = Panel.get()) p->SetActive(false);
  engine::Time::SetTimeScale(1.0f);
}

bool Tutorial::isOpen() const {
  engine::SceneObject* p = Panel.get();
  return p && p->activeSelf();
}

}  // namespace game
