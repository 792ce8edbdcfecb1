/*
 * Gates the dash behind a timer. A click or the dash key goes through OnBtnPress, which starts the
 * countdown and hands the dash to ControllerInput; OnFrame then runs the timer down, updates the
 * ring and recomputes canUse, which the next press is checked against.
 */
#include "player/CooldownBtn.h"

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/KeyBindings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "player/ControllerInput.h"
#include "player/DashCooldown.h"

namespace game {

void CooldownBtn::DeclareFields(engine::Fields<CooldownBtn>& f) {
  f("coolDown", &CooldownBtn::coolDown);
  f("image", &CooldownBtn::image);
  f("btn", &CooldownBtn::btn);
  f("canvasGroup", &CooldownBtn::canvasGroup);
}

// References already set are kept; the others are looked up on this object. The upgrade is applied
// to coolDown itself, so this must run only once.
void CooldownBtn::OnFirstFrame() {
  if (!btn) btn = Get<engine::Button>();
  if (!image) image = Get<engine::Image>();
  if (!canvasGroup) canvasGroup = Get<engine::PanelGroup>();
  if (engine::Button* b = btn.get()) b->AddListener([this] { OnBtnPress(); });
  reduceTime = GlobalValue::UpgradeItemPower(UPGRADE_ITEM_TYPE::doggeRecharge);
  // However large the upgrade, a dash waits at least one dodge's length.
  coolDown = DashCooldown::AfterUpgrade(coolDown, reduceTime);
}

void CooldownBtn::OnBtnPress() {
  // allowWork drops with the press itself, so a second press in the same frame is refused although
  // canUse is still true.
  if (!canUse || !allowWork) return;
  allowWork = false;
  coolDownCounter = coolDown;
  if (ControllerInput* c = ControllerInput::Instance.get()) c->Dogge();
}

void CooldownBtn::OnFrame() {
  if (!allowWork) {
    coolDownCounter -= engine::Time::deltaTime();
    if (coolDownCounter <= 0.0f) allowWork = true;
  }
  if (allowWork && engine::Input::Get().WasPressed(BoundKey(&KeyBindings::keyDogge))) OnBtnPress();

  if (engine::Image* i = image.get()) i->fillAmount = DashCooldown::Fill(coolDown, coolDownCounter);

  bool ready = coolDownCounter <= 0.0f;
  if (engine::Button* b = btn.get()) b->interactable = ready;
  // Without a group only the timer decides.
  bool receiving = true;
  if (engine::PanelGroup* g = canvasGroup.get()) {
    g->interactable = ready;
    receiving = g->blocksTouches;
  }
  canUse = ready && receiving;
}

void CooldownBtn::OnDisable() {
  // After a death and a continue the dash is ready at once.
  GameManager* gm = GameManager::Instance.get();
  // allowWork is left alone: the next OnFrame finds the counter at or below zero and raises it.
  if (gm && (gm->State == GameState::Dead || gm->State == GameState::Waiting)) coolDownCounter = 0.0f;
}

}  // namespace game
