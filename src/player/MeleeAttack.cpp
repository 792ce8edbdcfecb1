/*
 * Counts sword presses and deals the damage of a swing. Attack only raises currentCombo; Check4Hit
 * gathers the colliders in the circle and, for each different object with ICanTakeDamage, either
 * reflects a projectile or gives SwingDamage. ComboEnd must follow the swings, because it alone
 * brings currentCombo back to 0 here.
 */
#include "player/MeleeAttack.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/ICanTakeDamage.h"
#include "core/SpawnSystemHelper.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ScreenShake.h"
#include "player/Projectile.h"

namespace game {

using engine::vec2;
using engine::vec3;

void MeleeAttack::DeclareFields(engine::Fields<MeleeAttack>& f) {
  f("CollisionMask", &MeleeAttack::CollisionMask);
  f("multiDamage", &MeleeAttack::multiDamage);
  f("damageToGive", &MeleeAttack::damageToGive);
  f("pushObject", &MeleeAttack::pushObject);
  f("MeleePoint", &MeleeAttack::MeleePoint);
  f("areaSize", &MeleeAttack::areaSize);
  f("soundCombo1", &MeleeAttack::soundCombo1);
  f("soundCombo2", &MeleeAttack::soundCombo2);
  f("hitEffect", &MeleeAttack::hitEffect);
  f("combo", &MeleeAttack::combo);
  f("playEarthQuakeOnHit", &MeleeAttack::playEarthQuakeOnHit);
  f("_eqTime", &MeleeAttack::_eqTime);
  f("_eqSpeed", &MeleeAttack::_eqSpeed);
  f("_eqSize", &MeleeAttack::_eqSize);
}

void MeleeAttack::DeclareMethods(engine::Methods<MeleeAttack>& m) {
  m("Check4Hit", &MeleeAttack::Check4Hit);
  m("PlaySoundAttack", &MeleeAttack::PlaySoundAttack);
  m("ComboEnd", &MeleeAttack::ComboEnd);
}

void MeleeAttack::OnFirstFrame() {
  extraDamage = static_cast<int>(GlobalValue::UpgradeItemPower(UPGRADE_ITEM_TYPE::sword));
}

int MeleeAttack::SwingDamage() const {
  return AddDamage(damageToGive, extraDamage);
}

void MeleeAttack::Attack() {
  // With combo 2, two presses take currentCombo to 1 and 2, and a third is ignored until ComboEnd.
  if (currentCombo + 1 > combo) return;
  currentCombo = std::clamp(currentCombo + 1, 1, std::max(combo, 1));
}

void MeleeAttack::PlaySoundAttack(int comboNumber) {
  if (comboNumber == 1)
    SoundManager::PlaySfx(soundCombo1);
  else if (comboNumber == 2)
    SoundManager::PlaySfx(soundCombo2);
}

void MeleeAttack::ComboEnd() {
  currentCombo = 0;
  if (engine::Animator* a = Get<engine::Animator>()) a->SetInteger("combo_", 0);
}

void MeleeAttack::Check4Hit() {
  vec2 center = MeleePoint ? vec2(MeleePoint->transform().position()) : vec2(transform().position());
  engine::Physics::OverlapCircleAll(center, areaSize, CollisionMask, hits_);
  // Damage dealt in the loop may destroy other objects found, so the colliders are held by
  // references that are tested again on each turn.
  std::vector<engine::Ref<engine::Collider>> found(hits_.begin(), hits_.end());
  std::vector<engine::SceneObject*> done;
  for (auto& ref : found) {
    engine::Collider* col = ref.get();
    if (!col) continue;
    engine::SceneObject& other = col->object();
    if (&other == &object() || other.IsDestroyed()) continue;
    ICanTakeDamage* contract = other.Get<ICanTakeDamage>();
    if (!contract) continue;
    // One swing hurts an object once, however many of its colliders are in the circle.
    if (std::find(done.begin(), done.end(), &other) != done.end()) continue;
    done.push_back(&other);
    // Where the swing meets it: the point of its collider nearest the swing's centre.
    engine::Bounds b = col->bounds();
    // A centre at (0, 0) and a box from (1, -1) to (3, 2) give the point (1, 0); a centre inside
    // the box gives the centre itself.
    vec2 point = glm::clamp(center, b.min, b.max);
    if (Projectile* shot = other.Get<Projectile>()) {
      GameManager* gm = GameManager::Instance.get();
      shot->Reflect(gm ? gm->enemyLayer : engine::LayerMask());
    } else {
      contract->TakeDamage(SwingDamage(), pushObject, &object(), vec3(0.0f));
    }
    if (playEarthQuakeOnHit) engine::ScreenShake::Shake(_eqTime, _eqSpeed, _eqSize);
    if (SpawnSystemHelper* pool = SpawnSystemHelper::Instance.get(); pool && hitEffect)
      if (engine::SceneObject* fx = pool->GetNextObject(hitEffect, false)) {
        // The pooled copy is placed before it is switched on, so it does not show at its previous
        // place.
        fx->transform().SetPosition(vec3(point, 0.0f));
        fx->SetActive(true);
      }
    // Reached only after a damageable object, so things that cannot be hurt do not use up a
    // single-target swing.
    if (!multiDamage) break;
  }
}

}  // namespace game
