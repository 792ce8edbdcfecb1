#pragma once
// The item shop: single lives, darts, power darts and god items for coins, at the prices of the
// defaults holder. Its counts refresh every frame.
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

class MainMenuShopItems : public engine::Component {
 public:
  int livePrice = 10;
  int bulletPrice = 20;
  int powerBulletPrice = 30;
  int godPrice = 50;
  Clip boughtSound;
  float boughtSoundVolume = 0.5f;
  engine::Ref<engine::Text> livePriceTxt;
  engine::Ref<engine::Text> bulletPriceTxt;
  engine::Ref<engine::Text> powerBulletPriceTxt;
  engine::Ref<engine::Text> godPriceTxt;
  engine::Ref<engine::Text> livesTxt;  // kept for the layout; the lives show in the HUD bar
  engine::Ref<engine::Text> bulletTxt;
  engine::Ref<engine::Text> powerBulletTxt;
  engine::Ref<engine::Text> godItemTxt;
  engine::Ref<engine::SceneObject> normalBtn;

  static void DeclareFields(engine::Fields<MainMenuShopItems>& f);
  static void DeclareMethods(engine::Methods<MainMenuShopItems>& m);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void BuyLive();
  void BuyBullet();
  void BuyPowerBullet();
  void BuyGodItem();

 private:
  // Takes the coins when they cover `price`; otherwise opens the shortage popup.
  bool Pay(int price);
};

}  // namespace game
