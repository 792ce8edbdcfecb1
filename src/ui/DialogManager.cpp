/*
 * Runs a conversation one line at a time. StartDialog copies the lines and the closing options,
 * then calls Next, which has ShowBubble clone a bubble for the current line, sets the portraits
 * and moves the index on. When no line is left Next calls Skip, so pressing skip and reaching the
 * end share one clean-up path. isWorking guards the cycle: StartDialog is ignored while it is
 * true, Next and Skip while it is false.
 */
#include "ui/DialogManager.h"

#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "ui/BlackScreenUI.h"
#include "ui/DialogPlayerImages.h"
#include "ui/DialogUITrigger.h"
#include "ui/TextTyper.h"

namespace game {

engine::Ref<DialogManager> DialogManager::Instance;

void DialogManager::DeclareFields(engine::Fields<DialogManager>& f) {
  f("Panel", &DialogManager::Panel);
  f("Container", &DialogManager::Container);
  f("leftIconImage", &DialogManager::leftIconImage);
  f("rightIconImage", &DialogManager::rightIconImage);
  f("colorNoTalk", &DialogManager::colorNoTalk);
  f("hideSmallFaceIcon", &DialogManager::hideSmallFaceIcon);
  f("dialogs", &DialogManager::dialogs);
  f("currentDialog", &DialogManager::currentDialog);
  f("totalDialogs", &DialogManager::totalDialogs);
  f("isWorking", &DialogManager::isWorking);
  f("talkingGuy", &DialogManager::talkingGuy);
  f("disableWhenDone", &DialogManager::disableWhenDone);
  f("isFinishLevel", &DialogManager::isFinishLevel);
  f("currentTrigger", &DialogManager::currentTrigger);
  f("RightDialog", &DialogManager::RightDialog);
  f("LeftDialog", &DialogManager::LeftDialog);
}

void DialogManager::DeclareMethods(engine::Methods<DialogManager>& m) {
  m("Next", &DialogManager::Next);
  m("Skip", &DialogManager::Skip);
  m("ShowLeft", &DialogManager::ShowLeft);
  m("ShowLRight", &DialogManager::ShowLRight);
}

void DialogManager::OnFirstFrame() {
  Instance = this;
}

void DialogManager::StartDialog(const std::vector<Dialogs>& dialog, engine::SceneObject* obj, bool disable,
                                bool finishLevel, bool hideIconImage, DialogUITrigger* trigger) {
  engine::log::Info("StartDialog");
  if (isWorking) return;
  if (engine::SceneObject* p = Panel.get()) p->SetActive(true);
  // Stays empty unless the game manager, the hero, the image table and a set for the hero's ID are
  // all found, so portraits from an earlier conversation are not kept.
  currentPlayerImages.reset();
  if (GameManager* gm = GameManager::Instance.get())
    if (Player* hero = gm->PlayerAs<Player>(); hero && DialogPlayerImages::Instance)
      if (const PlayerImage* set = DialogPlayerImages::Instance->GetListImage(hero->ID))
        currentPlayerImages = *set;
  // The lines are copied, so the caller's list may change or go during the conversation.
  dialogs = dialog;
  totalDialogs = static_cast<int>(dialogs.size());
  currentDialog = 0;
  talkingGuy = obj;
  disableWhenDone = disable;
  isFinishLevel = finishLevel;
  hideSmallFaceIcon = hideIconImage;
  currentTrigger = trigger;
  // Running before the first line: a conversation without lines ends inside Next and must not be
  // left marked as running afterwards.
  isWorking = true;
  Next();
}

void DialogManager::Next() {
  if (!isWorking) return;
  if (currentDialog >= static_cast<int>(dialogs.size())) {
    Skip();
    return;
  }
  const Dialogs& line = dialogs[static_cast<size_t>(currentDialog)];
  engine::Image* left = leftIconImage.get();
  engine::Image* right = rightIconImage.get();
  if (line.isLeftFirst) {
    ShowLeft();
    if (right) right->color = colorNoTalk;
    if (left) left->color = engine::Color::White();
  } else {
    ShowLRight();
    if (right) right->color = engine::Color::White();
    if (left) left->color = colorNoTalk;
  }
  if (left) left->sprite = line.leftIcon;
  if (right) right->sprite = line.rightIcon;
  // Moved on only now because ShowBubble reads the line at currentDialog.
  ++currentDialog;
}

void DialogManager::ShowBubble(const engine::Ref<TextTyper>& bubbleTemplate) {
  if (TextTyper* old = currentDialogue.get()) engine::Destroy(old->object());
  currentDialogue = nullptr;
  // ShowLeft and ShowLRight can also be called directly, so the index is checked here too; after
  // the last line it is past the end and only the old bubble is removed.
  if (currentDialog < 0 || currentDialog >= static_cast<int>(dialogs.size())) return;
  const Dialogs& line = dialogs[static_cast<size_t>(currentDialog)];
  if (TextTyper* t = bubbleTemplate.get()) {
    engine::SceneObject& bubble = engine::Runtime::Get().Clone(t->object(), Container.get(), true);
    currentDialogue = bubble.Get<TextTyper>();
    if (TextTyper* typer = currentDialogue.get()) typer->Init(line.messages);
  }
  // Plays even when there is no template to clone.
  SoundManager::PlaySfx(line.soundMessages);
}

void DialogManager::ShowLeft() {
  ShowBubble(LeftDialog);
}

void DialogManager::ShowLRight() {
  ShowBubble(RightDialog);
}

void DialogManager::Skip() {
  // Only a running conversation ends: a second press of skip does not close it again.
  if (!isWorking) return;
  engine::log::Info("Finish Dialog");
  // Cleared before the zone is called, so a Next or Skip made from within FinishDialog returns at
  // once.
  isWorking = false;
  currentDialog = 0;
  if (TextTyper* old = currentDialogue.get()) engine::Destroy(old->object());
  currentDialogue = nullptr;
  if (DialogUITrigger* zone = currentTrigger.get()) zone->FinishDialog();
  // The level goes on in play only when it is still being played: a level that died, waits for a
  // continue or was finished meanwhile keeps its state (the state is never written here).
  GameManager* gm = GameManager::Instance.get();
  // With disableWhenDone true the talking character is hidden, with false it is made active again.
  if (engine::SceneObject* guy = talkingGuy.get()) guy->SetActive(!disableWhenDone);
  if (isFinishLevel && gm) {
    if (BlackScreenUI* black = BlackScreenUI::instance.get()) black->Show(1.0f);
    gm->GameFinish(0);
  }
  // Also closes the panel that StartDialog opened for a conversation without lines.
  if (engine::SceneObject* p = Panel.get()) p->SetActive(false);
}

}  // namespace game
