/*
 * Keeps the first defaults holder across scene loads and hands its dart limit to GlobalValue.
 * Which holder stays is settled at creation; the limit is copied on the first frame, after that
 * choice. Other values are read in place through Instance, as SavedCoins does with defaultCoin.
 */
#include "core/DefaultValue.h"

#include "core/GlobalValue.h"
#include "engine/core/Runtime.h"

namespace game {

void DefaultValue::OnCreate() {
  if (Instance && Instance.get() != this) {
    engine::Destroy(object());
    return;
  }
  Instance = this;
  engine::KeepAcrossScenes(object());
}

void DefaultValue::OnFirstFrame() {
  // A copy that is on its way out must not overwrite what the kept one set.
  if (Instance.get() != this) return;
  // Replaces the 6 set by ResetRunValues; getDartLimited adds the dartHoler upgrade on top of this
  // base.
  GlobalValue::normalBulletLimited = normalBulletLimited;
}

void DefaultValue::DeclareFields(engine::Fields<DefaultValue>& f) {
  f("continueAdType", &DefaultValue::continueAdType);
  f("defaultLives", &DefaultValue::defaultLives);
  f("defaultCoin", &DefaultValue::defaultCoin);
  f("normalBulletType", &DefaultValue::normalBulletType);
  f("normalBulletLimited", &DefaultValue::normalBulletLimited);
  f("defaultBulletMax", &DefaultValue::defaultBulletMax);
  f("defaultBullet", &DefaultValue::defaultBullet);
  f("defaultPowerBullet", &DefaultValue::defaultPowerBullet);
  f("defaultGodItem", &DefaultValue::defaultGodItem);
  f("livePrice", &DefaultValue::livePrice);
  f("bulletPrice", &DefaultValue::bulletPrice);
  f("powerBulletPrice", &DefaultValue::powerBulletPrice);
  f("godPrice", &DefaultValue::godPrice);
  f("char2Price", &DefaultValue::char2Price);
  f("char3Price", &DefaultValue::char3Price);
  f("gotoCheckpointAd", &DefaultValue::gotoCheckpointAd);
  f("nextLevelAd", &DefaultValue::nextLevelAd);
  f("restartLevelAd", &DefaultValue::restartLevelAd);
  f("rewardedLives", &DefaultValue::rewardedLives);
  // The key bindings belong to the KeyBindings base, which declares them itself for both this
  // class and DefaultValueKeyboard.
  KeyBindings::DeclareKeyFields(f);
}

}  // namespace game
