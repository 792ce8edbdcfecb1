#pragma once
// An upgrade row of the shop: five (or so) levels of the sword, darts, dart capacity, dodge
// recharge or lives, each bought once for coins, shown as a row of dots. Prices and powers come
// from the tuning document's upgrade tables (the shield keeps its own).
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalValue.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UpgradeValue.h"

namespace game {

class UpgradeItemUI : public engine::Component {
 public:
  UPGRADE_ITEM_TYPE upgradeType = UPGRADE_ITEM_TYPE::sword;
  std::string itemName = "ITEM NAME";
  int maxUpgrade = 0;
  std::vector<UpgradeValue> itemUpgrade;
  std::vector<engine::Ref<engine::Image>> upgradeDots;
  std::shared_ptr<engine::Sprite> dotImageOn;
  std::shared_ptr<engine::Sprite> dotImageOff;
  engine::Ref<engine::Text> nameTxt;
  engine::Ref<engine::Text> extraTxt;
  engine::Ref<engine::Text> coinTxt;
  int coinPrice = 1;
  engine::Ref<engine::Button> upgradeButton;
  int nextUpgradeLevel = 0;

  static void DeclareFields(engine::Fields<UpgradeItemUI>& f);
  static void DeclareMethods(engine::Methods<UpgradeItemUI>& m);

  void OnFirstFrame() override;
  void OnEnable() override;

  void Upgrade();
  void BuyLifes();
  void UpdateStatus();
  void SetDots(int number);

 private:
  void CopyRemoteLevels();
  bool Buy(bool lives);
  bool ready_ = false;
};

}  // namespace game
