/*
 * Switches two optional sign objects on and off; the static Instance points to the component
 * created last, and the clean sign is taken down by a delayed call.
 */
#include "enemies/GroupEnemySystemUI.h"

#include "engine/core/SceneObject.h"

namespace game {

engine::Ref<GroupEnemySystemUI> GroupEnemySystemUI::Instance;

void GroupEnemySystemUI::DeclareFields(engine::Fields<GroupEnemySystemUI>& f) {
  f("warning", &GroupEnemySystemUI::warning);
  f("clean", &GroupEnemySystemUI::clean);
}

void GroupEnemySystemUI::DeclareMethods(engine::Methods<GroupEnemySystemUI>& m) {
  m("DisableCo", &GroupEnemySystemUI::DisableCo);
}

void GroupEnemySystemUI::OnCreate() {
  Instance = this;
  DisableCo();
}

void GroupEnemySystemUI::ShowWarning(bool show) {
  if (engine::SceneObject* w = warning.get()) w->SetActive(show);
}

void GroupEnemySystemUI::ShowClean() {
  if (engine::SceneObject* c = clean.get()) c->SetActive(true);
  // A repeat call restarts the wait, so a hide still pending cannot cut the new showing short.
  CancelCalls("DisableCo");
  CallLater("DisableCo", kCleanShowTime);
}

void GroupEnemySystemUI::DisableCo() {
  if (engine::SceneObject* w = warning.get()) w->SetActive(false);
  if (engine::SceneObject* c = clean.get()) c->SetActive(false);
}

}  // namespace game
