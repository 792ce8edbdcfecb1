#pragma once
// One row of the shop: darts or lives for coins, a coin pack or the special offer for money, or
// coins for a rewarded video. The row refreshes its texts every frame, so it follows coins, darts
// and lives changed anywhere. Instance is the first row created.
#include <string>

#include "core/ITEM_TYPE.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

class ShopItemUI : public engine::Component {
 public:
  static engine::Ref<ShopItemUI> Instance;

  engine::Ref<engine::Text> buyBtnTxt;
  ITEM_TYPE itemType = ITEM_TYPE::buyDart;
  engine::Ref<engine::SceneObject> watchVideocontainer;
  Clip soundRewarded;
  engine::Ref<engine::Text> priceTxt;
  engine::Ref<engine::Text> rewardedTxt;
  engine::Ref<engine::Text> rewardTimeCountDownTxt;

  static void DeclareFields(engine::Fields<ShopItemUI>& f);
  static void DeclareMethods(engine::Methods<ShopItemUI>& m);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override { UpdateStatus(); }

  void UpdateStatus();
  void Buy();
  // A coin pack came in (the purchase controller has credited it); the row that asked for it
  // plays its sound and refreshes.
  void Purchaser_iAPResult(int id);

  // The coin prices of darts and lives: the tuning holder's, read from the shop list when the
  // document was applied; without a holder the built-in list's price texts, else 5 and 50.
  static int BuyDartPrice();
  static int BuyLivePrice();
  // A cool-down as whole minutes, ":", the seconds left over in two digits (125.7 s -> "2:05").
  static std::string FormatCountDown(float seconds);
  // Darts are unlimited in this game (no need to buy any).
  static bool DartsUnlimited();

 private:
  void Shortage();
  int PackId() const;
  bool awaitingPack_ = false;
  engine::Event<int>::Id subscription_ = 0;
};

}  // namespace game
