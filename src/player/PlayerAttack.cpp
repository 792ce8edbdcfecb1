/*
 * Turns the attack keys into melee hits and ranged shots for the Player it gets through Hero.
 * OnFrame polls the keys and calls MeleeAttack or RangeAttack; these check that the hero may act,
 * pass the work to the matching weapon component, then add the animation, voice sound and a short
 * forced stand. A power shot refused for lack of darts ends in a sound and a floating message
 * instead.
 */
#include "player/PlayerAttack.h"

#include "core/DefaultValue.h"
#include "core/GlobalValue.h"
#include "core/IFloatingTexts.h"
#include "core/KeyBindings.h"
#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/Input.h"
#include "player/MeleeAttack.h"
#include "player/Player.h"
#include "player/RangeAttack.h"

namespace game {

void PlayerAttack::DeclareFields(engine::Fields<PlayerAttack>& f) {
  f("allowMeleeAttack", &PlayerAttack::allowMeleeAttack);
  f("allowRangeAttack", &PlayerAttack::allowRangeAttack);
  f("meleeVocalSound", &PlayerAttack::meleeVocalSound);
  f("rangeVocalSound", &PlayerAttack::rangeVocalSound);
  f("meleeVocalSoundVolume", &PlayerAttack::meleeVocalSoundVolume);
  f("rangeVocalSoundVolume", &PlayerAttack::rangeVocalSoundVolume);
}

void PlayerAttack::DeclareMethods(engine::Methods<PlayerAttack>& m) {
  m("MeleeAttack", &PlayerAttack::MeleeAttack);
  m("RangeAttack", &PlayerAttack::RangeAttack);
}

// Looks the names up in Player's declared methods; finding either one stops all key polling in
// OnFrame, while direct calls to the attack methods still work.
bool PlayerAttack::HeroHandlesAttacks() const {
  const engine::TypeInfo& t = engine::Types::Of<Player>();
  return t.FindMethod("MeleeAttack") || t.FindMethod("RangeAttack");
}

Player* PlayerAttack::Hero() const {
  return Get<Player>();
}

void PlayerAttack::OnFirstFrame() {
  rangeAttack = Get<game::RangeAttack>();
  meleeAttack = Get<game::MeleeAttack>();
}

void PlayerAttack::OnFrame() {
  if (HeroHandlesAttacks()) return;
  Player* p = Hero();
  if (!p) return;
  if (const KeyBindings* keys = CurrentKeyBindings()) {
    const engine::Input& in = engine::Input::Get();
    if (in.WasPressed(keys->keyNormalBullet)) RangeAttack(false);
    if (in.WasPressed(keys->keyPowerBullet)) RangeAttack(true);
    if (in.WasPressed(keys->keyMelee)) MeleeAttack();
  }
  DefaultValue* d = DefaultValue::Instance.get();
  // Runs on every frame the button is held, so Fire's return value decides which frames count as
  // shots.
  if (p->isHoldNormalBullet && d && d->normalBulletType == NormalBulletType::HoldShooting) RangeAttack(false);
}

void PlayerAttack::MeleeAttack() {
  Player* p = Hero();
  // Retries the lookup while the reference is empty, so an attack does not depend on OnFirstFrame
  // having found the component.
  if (!meleeAttack) meleeAttack = Get<game::MeleeAttack>();
  game::MeleeAttack* m = meleeAttack.get();
  if (!p || !p->CanAct() || p->wallSliding || !allowMeleeAttack || !m) return;
  m->Attack();
  // Read after Attack so that the animator gets the combo value that call leaves behind.
  if (engine::Animator* a = p->anim.get()) a->SetInteger("combo_", m->currentCombo);
  SoundManager::PlaySfx(meleeVocalSound, meleeVocalSoundVolume);
  if (p->isGrounded()) p->ForceStanding(0.2f);
}

void PlayerAttack::RangeAttack(bool power) {
  Player* p = Hero();
  if (!rangeAttack) rangeAttack = Get<game::RangeAttack>();
  game::RangeAttack* r = rangeAttack.get();
  if (!p || !p->CanAct() || !allowRangeAttack || !r) return;
  // A refused shot plays no animation or voice and forces no stand; only a power shot with the
  // count at zero or below gives feedback.
  if (!r->Fire(power)) {
    if (power && GlobalValue::powerBullet() <= 0) NoPowerDarts();
    return;
  }
  if (engine::Animator* a = p->anim.get()) a->SetTrigger("range_attack");
  SoundManager::PlaySfx(rangeVocalSound, rangeVocalSoundVolume);
  if (r->standToFire && p->isGrounded()) p->ForceStanding(r->standTime);
}

void PlayerAttack::NoPowerDarts() {
  const float now = static_cast<float>(engine::Time::unscaledTime());
  // Limits sound and text together to once a second of unscaled time: shown at 10.0, a press at
  // 10.6 is ignored and one at 11.0 shows again.
  if (now - noPowerDartsShownAt < 1.0f) return;
  noPowerDartsShownAt = now;
  if (SoundManager* s = SoundManager::Instance.get()) SoundManager::PlaySfx(s->soundNotEnoughCoin);
  if (IFloatingTexts* texts = engine::FindFirst<IFloatingTexts>()) {
    FloatingTextParameter para;
    para.message = "No power darts";
    para.localTextOffset = {0.0f, 1.8f};
    para.textColor = engine::Color(1.0f, 0.45f, 0.35f, 1.0f);
    const engine::vec3 at = transform().position();
    texts->ShowText(para, {at.x, at.y});
  }
}

}  // namespace game
