/*
 * Drives the key icon's animator: Get raises "get", enabling the HUD object copies the game
 * manager's hasKey into "got", and Used fires "use" and clears both bools, so the icon does not
 * stay in a held state.
 */
#include "ui/KeyUI.h"

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

namespace game {

engine::Ref<KeyUI> KeyUI::Instance;

void KeyUI::OnCreate() {
  Instance = this;
  if (!anim) anim = object().Get<engine::Animator>();
}

void KeyUI::OnEnable() {
  // A key carried while the HUD was hidden shows again.
  if (GameManager* gm = GameManager::Instance.get())
    if (engine::Animator* a = anim.get()) a->SetBool("got", gm->hasKey);
}

void KeyUI::Get() {
  if (engine::Animator* a = anim.get()) a->SetBool("get", true);
}

void KeyUI::Used() {
  engine::Animator* a = anim.get();
  if (!a) return;
  a->SetTrigger("use");
  a->SetBool("get", false);
  a->SetBool("got", false);
}

}  // namespace game
