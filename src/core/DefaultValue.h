#pragma once
// The defaults holder: starting values, shop prices and keyboard bindings. The first one created
// is kept for the whole run (across scene loads); later copies remove themselves.
#include "core/KeyBindings.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

enum class ContinueAdType { rewardedVideo = 0, None = 1 };
enum class NormalBulletType { SinglePress = 0, HoldShooting = 1 };

class DefaultValue : public engine::Component, public KeyBindings {
 public:
  static inline engine::Ref<DefaultValue> Instance;

  ContinueAdType continueAdType = ContinueAdType::rewardedVideo;
  int defaultLives = 3;
  int defaultCoin = 100;
  NormalBulletType normalBulletType = NormalBulletType::SinglePress;
  int normalBulletLimited = 6;
  bool defaultBulletMax = false;  // darts are unlimited
  int defaultBullet = 0;
  int defaultPowerBullet = 0;
  int defaultGodItem = 0;
  int livePrice = 10;
  int bulletPrice = 20;
  int powerBulletPrice = 30;
  int godPrice = 50;
  int char2Price = 200;
  int char3Price = 300;
  bool gotoCheckpointAd = false;
  bool nextLevelAd = false;
  bool restartLevelAd = false;
  int rewardedLives = 3;

  void OnCreate() override;
  void OnFirstFrame() override;

  static void DeclareFields(engine::Fields<DefaultValue>& f);
};

}  // namespace game
