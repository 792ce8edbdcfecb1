/*
 * Turns a throw request into pooled projectiles in two steps. Fire checks the stock and the shared
 * nextFire time, takes the payment at once and starts Launch. Launch waits for fireDelay and only
 * then reads the facing, position and damage, so the darts leave from where the hero is at
 * release. Each copy is positioned and initialized while still inactive, then switched on.
 */
#include "player/RangeAttack.h"

#include "core/DefaultValue.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/RemoteConfigManager.h"
#include "core/SpawnSystemHelper.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "player/Player.h"
#include "player/Projectile.h"

namespace game {

using engine::vec2;
using engine::vec3;

void RangeAttack::DeclareFields(engine::Fields<RangeAttack>& f) {
  f("FirePoint", &RangeAttack::FirePoint);
  f("standToFire", &RangeAttack::standToFire);
  f("standTime", &RangeAttack::standTime);
  f("fireDelay", &RangeAttack::fireDelay);
  f("fireRate", &RangeAttack::fireRate);
  f("inverseDirection", &RangeAttack::inverseDirection);
  f("bulletSpeed", &RangeAttack::bulletSpeed);
  f("normalSpeadBullet", &RangeAttack::normalSpeadBullet);
  f("Projectile", &RangeAttack::Projectile);
  f("useTrack", &RangeAttack::useTrack);
  f("speadBullet", &RangeAttack::speadBullet);
  f("ProjectilePower", &RangeAttack::ProjectilePower);
  f("soundAttack", &RangeAttack::soundAttack);
}

void RangeAttack::OnFirstFrame() {
  // DartDamage uses this stored value, not the upgrade's current one.
  extraDamage = static_cast<int>(GlobalValue::UpgradeItemPower(UPGRADE_ITEM_TYPE::dart));
}

bool RangeAttack::DartsUnlimited() {
  DefaultValue* d = DefaultValue::Instance.get();
  return d && d->defaultBulletMax;
}

bool RangeAttack::InPracticeScene() {
  int i = engine::Runtime::Get().activeScene().buildIndex;
  return i == kPracticeSceneA || i == kPracticeSceneB;
}

// Without a RemoteConfigManager and with extraDamage 10, a normal dart does 30 + 10 = 40 and a
// power dart 55.
int RangeAttack::DartDamage(bool power) const {
  RemoteConfigManager* rc = RemoteConfigManager::Instance.get();
  int base = rc ? rc->jsnData.Dart_Damage : kDefaultDartDamage;
  int d = AddDamage(base, extraDamage);
  return power ? AddDamage(d, kPowerDartBonus) : d;
}

// The steps add up: for i = 3 they are 0, +0.1, -0.2 and +0.3, which end at +0.2. The result is
// not normalized.
vec2 RangeAttack::FanDirection(vec2 base, int i) {
  vec2 d = base;
  for (int k = 0; k <= i; ++k) d.y += static_cast<float>(k) * 0.1f * (k % 2 == 1 ? 1.0f : -1.0f);
  return d;
}

bool RangeAttack::Fire(bool power) {
  const float now = static_cast<float>(engine::Time::time());
  // The power branch asks neither DartsUnlimited nor InPracticeScene, so a power throw costs one
  // power dart there too. A refused throw changes neither stock nor cooldown.
  if (power) {
    if (GlobalValue::powerBullet() <= 0 || !(now > nextFire)) return false;
    nextFire = now + fireRate;
    GlobalValue::SetpowerBullet(GlobalValue::powerBullet() - 1);
    StartRoutine(Launch(true));
    return true;
  }
  const bool unlimited = DartsUnlimited();
  if (!unlimited) {
    GameManager* gm = GameManager::Instance.get();
    const bool hideGUI = gm && gm->hideGUI;
    if (GlobalValue::Bullets() <= 0 && !hideGUI) return false;
  }
  if (!(now > nextFire)) return false;
  nextFire = now + fireRate;
  if (!unlimited && !InPracticeScene()) GlobalValue::SetBullets(GlobalValue::Bullets() - 1);
  StartRoutine(Launch(false));
  return true;
}

engine::Routine RangeAttack::Launch(bool power) {
  if (fireDelay > 0.0f) co_await engine::WaitSeconds(fireDelay);
  Player* hero = Get<Player>();
  const bool sliding = hero && hero->wallSliding;
  vec2 dir(transform().localScale().x > 0.0f ? 1.0f : -1.0f, 0.0f);
  // Both conditions together still flip the throw once, not twice.
  if (inverseDirection || sliding) dir = -dir;
  vec3 start = FirePoint ? FirePoint->transform().position() : transform().position();
  // A wall throw goes away from the side the hero faces, so it starts at the hero's own x instead
  // of the fire point's.
  if (sliding) start.x = transform().position().x;
  start.z = 0.0f;
  const engine::SceneObject* templ = power ? ProjectilePower.get() : Projectile.get();
  const int n = power ? speadBullet : normalSpeadBullet;
  const int damage = DartDamage(power);
  SpawnSystemHelper* pool = SpawnSystemHelper::Instance.get();
  for (int i = 0; i < n && templ && pool; ++i) {
    // dir carries over between passes, so these steps build the same fan as FanDirection.
    dir.y += static_cast<float>(i) * 0.1f * (i % 2 == 1 ? 1.0f : -1.0f);
    engine::SceneObject* dart = pool->GetNextObject(templ, false);
    // An empty answer from the pool ends the fan early; darts already sent fly on and the cost is
    // not returned.
    if (!dart) break;
    dart->transform().SetPosition(start);
    if (game::Projectile* p = dart->Get<game::Projectile>())
      p->Initialize(&object(), dir, vec2(0.0f), power, power ? useTrack : false, damage, bulletSpeed);
    dart->SetActive(true);
  }
  SoundManager::PlaySfx(soundAttack);
}

}  // namespace game
