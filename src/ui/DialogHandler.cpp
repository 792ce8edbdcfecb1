/*
 * Shows a message in a cloned bubble on the left or right, then passes control back to the
 * DialogManager. Init has to come before the first frame, because OnFirstFrame calls Next to show
 * the bubble. The following Next forwards to the manager's Next and destroys this object, while
 * Skip forwards to the manager's Skip instead.
 */
#include "ui/DialogHandler.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "ui/DialogManager.h"
#include "ui/TextTyper.h"

namespace game {

void DialogHandler::DeclareFields(engine::Fields<DialogHandler>& f) {
  f("RightDialog", &DialogHandler::RightDialog);
  f("LeftDialog", &DialogHandler::LeftDialog);
  f("nextSound", &DialogHandler::nextSound);
  f("skipSound", &DialogHandler::skipSound);
  f("messageContainer", &DialogHandler::messageContainer);
  f("isRightTop", &DialogHandler::isRightTop);
  f("messages", &DialogHandler::messages);
  f("currentMessage", &DialogHandler::currentMessage);
  f("soundMessages", &DialogHandler::soundMessages);
}

void DialogHandler::DeclareMethods(engine::Methods<DialogHandler>& m) {
  m("Next", &DialogHandler::Next);
  m("Skip", &DialogHandler::Skip);
  m("ShowLeft", &DialogHandler::ShowLeft);
  m("ShowLRight", &DialogHandler::ShowLRight);
}

void DialogHandler::Init(std::string message, bool rightTop, Clip sound) {
  messages = std::move(message);
  isRightTop = rightTop;
  soundMessages = std::move(sound);
}

void DialogHandler::OnFirstFrame() {
  Next();
}

void DialogHandler::Next() {
  // gone_ is set before the manager is called, so another press on this bubble cannot advance the
  // conversation a second time.
  if (gone_) return;
  // currentMessage starts at 0, so the call from OnFirstFrame shows the bubble and makes it 1; the
  // next call closes.
  if (currentMessage >= 1) {
    gone_ = true;
    if (DialogManager* manager = DialogManager::Instance.get()) manager->Next();
    engine::Destroy(object());
    return;
  }
  if (isRightTop)
    ShowLRight();
  else
    ShowLeft();
  isRightTop = !isRightTop;
  ++currentMessage;
  SoundManager::PlaySfx(nextSound);
}

void DialogHandler::Skip() {
  if (gone_) return;
  gone_ = true;
  SoundManager::PlaySfx(skipSound);
  if (DialogManager* manager = DialogManager::Instance.get()) manager->Skip();
  engine::Destroy(object());
}

void DialogHandler::Show(const engine::Ref<TextTyper>& bubbleTemplate) {
  // The old bubble goes before the template is checked, so a missing template leaves no bubble and
  // plays no message sound.
  if (TextTyper* old = currentTyper.get()) engine::Destroy(old->object());
  currentTyper = nullptr;
  TextTyper* t = bubbleTemplate.get();
  if (!t) return;
  engine::SceneObject* parent = messageContainer ? messageContainer.get() : &object();
  engine::SceneObject& bubble = engine::Runtime::Get().Clone(t->object(), parent, true);
  currentTyper = bubble.Get<TextTyper>();
  if (TextTyper* typer = currentTyper.get()) typer->Init(messages);
  SoundManager::PlaySfx(soundMessages);
}

void DialogHandler::ShowLeft() {
  Show(LeftDialog);
}

void DialogHandler::ShowLRight() {
  Show(RightDialog);
}

}  // namespace game
