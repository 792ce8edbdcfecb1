/*
 * Checks for the hero on a repeating timer and acts on the change between outside and inside. On
 * entry it fades the sprite in, shows the information, switches on the control the sign is about
 * and may start supplying an item; on leaving it fades out and hides the information. playerInArea
 * holds the last answer, so the entry steps run once per visit. The item supply has its own timer,
 * which goes on after the hero leaves, and isSpawning keeps it from being started twice.
 */
#include "ui/InformationSign.h"

#include "core/GameManager.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Fade.h"
#include "engine/render/SpriteRenderer.h"
#include "level/ItemType.h"
#include "player/ControllerInput.h"

namespace game {

namespace {
void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* p = o.get()) p->SetActive(shown);
}
}  // namespace

void InformationSign::DeclareFields(engine::Fields<InformationSign>& f) {
  f("activeButton", &InformationSign::activeButton);
  f("detectZone", &InformationSign::detectZone);
  f("radius", &InformationSign::radius);
  f("detectHigh", &InformationSign::detectHigh);
  f("sound", &InformationSign::sound);
  f("spriteRenderer", &InformationSign::spriteRenderer);
  f("inforContainer", &InformationSign::inforContainer);
  f("oriColor", &InformationSign::oriColor);
  f("colorTransparent", &InformationSign::colorTransparent);
  f("playerInArea", &InformationSign::playerInArea);
  f("mobileTut", &InformationSign::mobileTut);
  f("windowsTut", &InformationSign::windowsTut);
  f("spawnItem", &InformationSign::spawnItem);
  f("item", &InformationSign::item);
  f("spawnDelay", &InformationSign::spawnDelay);
  f("localOffset", &InformationSign::localOffset);
  f("forceSpawn", &InformationSign::forceSpawn);
  f("isSpawning", &InformationSign::isSpawning);
}

void InformationSign::DeclareMethods(engine::Methods<InformationSign>& m) {
  // Both names are used as strings in CallRepeating, so they must stay in step with those calls.
  m("CheckPlayerInRange", &InformationSign::CheckPlayerInRange);
  m("SpawnDartHelperInvoke", &InformationSign::SpawnDartHelperInvoke);
}

void InformationSign::OnFirstFrame() {
  SetShown(mobileTut, true);
  SetShown(windowsTut, false);
  engine::log::Warn("Comment here for tips");
  // The control is held back until the hero first reaches the sign.
  TurnControl(false);
  if (engine::SpriteRenderer* s = spriteRenderer.get()) {
    // The sprite's own colour must be read before it is made transparent, as it is the target of
    // the later fade in. The transparent one keeps the same red, green and blue, so a fade changes
    // only the alpha.
    oriColor = s->color;
    colorTransparent = engine::Color(oriColor.r, oriColor.g, oriColor.b, 0.0f);
    s->color = colorTransparent;
  }
  // The first check comes after one second, then ten times a second.
  CallRepeating("CheckPlayerInRange", 1.0f, 0.1f);
}

void InformationSign::TurnControl(bool on) {
  ControllerInput* controls = ControllerInput::Instance.get();
  if (!controls) return;
  switch (activeButton) {
    case SetButton::Jump:
      controls->TurnJump(on);
      break;
    case SetButton::Dash:
      controls->TurnDash(on);
      break;
    case SetButton::Weapon:
      controls->TurnRange(on);
      controls->TurnMelee(on);
      break;
    case SetButton::None:
      break;
  }
}

bool InformationSign::HeroInRange() const {
  engine::LayerMask mask = engine::LayerMask::Of(engine::Layers::Index("Player"));
  // The game manager's mask replaces the "Player" layer only when it is not empty, since an empty
  // mask would match nothing.
  if (GameManager* gm = GameManager::Instance.get(); gm && gm->playerLayer.value != 0) mask = gm->playerLayer;
  const engine::vec3 p = transform().position();
  const engine::vec2 at(p.x, p.y);
  // The box uses detectHigh and ignores radius; the circle does the reverse.
  if (detectZone == DetectZone::Box)
    return engine::Physics::OverlapBox(at, {1.0f, detectHigh}, 0.0f, mask) != nullptr;
  return engine::Physics::OverlapCircle(at, radius, mask) != nullptr;
}

void InformationSign::ShowTipForInput() {
  // The keys are shown while the keyboard or a controller drives the hero (the on-screen buttons
  // are hidden then); the touch tip otherwise.
  ControllerInput* controls = ControllerInput::Instance.get();
  // Without a windowsTut object the touch tip stays, so that the sign is not left with no tip at
  // all.
  const bool keys = controls && controls->buttonsHidden() && windowsTut;
  SetShown(mobileTut, !keys);
  SetShown(windowsTut, keys);
}

void InformationSign::CheckPlayerInRange() {
  if (!isActiveAndEnabled()) return;
  if (HeroInRange()) {
    // Runs on each check, ahead of the early return, so the tip follows a change of input device
    // while the hero stands here.
    ShowTipForInput();
    if (playerInArea) return;
    playerInArea = true;
    SoundManager::PlaySfx(sound);
    if (engine::SpriteRenderer* s = spriteRenderer.get()) engine::Fade::To(*s, oriColor, 0.2f);
    SetShown(inforContainer, true);
    // Once shown, the control stays.
    TurnControl(true);
    if (spawnItem && !isSpawning && item) {
      isSpawning = true;
      // The first item comes at once and the timer supplies the rest: a delay of 5 gives tries at
      // 0, 5 and 10 seconds.
      SpawnDartHelperInvoke();
      CallRepeating("SpawnDartHelperInvoke", spawnDelay, spawnDelay);
    }
    return;
  }
  // Only the check that sees the hero leave starts the fade; without this test a new one would
  // start every tenth of a second.
  if (playerInArea)
    if (engine::SpriteRenderer* s = spriteRenderer.get()) engine::Fade::To(*s, colorTransparent, 0.2f);
  playerInArea = false;
  SetShown(inforContainer, false);
}

void InformationSign::SpawnDartHelperInvoke() {
  ItemType* current = currentItemAvailable.get();
  // One item at a time: while the last copy is still active this try is skipped, and a later one
  // replaces it once it is gone or switched off.
  if (current && current->object().activeInHierarchy()) return;
  ItemType* tmpl = item.get();
  if (!tmpl) return;
  const engine::vec3 p = transform().position() + engine::vec3(localOffset, 0.0f);
  engine::SceneObject& copy = engine::Clone(tmpl->object(), p, engine::quat(1, 0, 0, 0));
  currentItemAvailable = copy.Get<ItemType>();
  if (ItemType* spawned = currentItemAvailable.get()) spawned->Init(true, {0.0f, 5.0f});
}

}  // namespace game
