#pragma once
// The tuning document: every value the game takes from the remote configuration (health, damage,
// rewards, prices, upgrade tables, ad switches and pacing, notice, promotion, share and reminder
// texts). Field names are the document's keys, spelled as the document spells them. The records
// are always read together with the document, so they live here with it.
//
// The document is read in place through RemoteConfigManager::Instance->jsnData; nothing copies it.
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace game {

// The menu's notice button and text.
struct updateNotice {
  bool active = false;
  std::string Description;
  float MinVersion = 0.0f;  // kept, not read
  float MaxVersion = 0.0f;  // kept, not read

  static void DeclareFields(engine::Fields<updateNotice>& f) {
    f("active", &updateNotice::active);
    f("Description", &updateNotice::Description);
    f("MinVersion", &updateNotice::MinVersion);
    f("MaxVersion", &updateNotice::MaxVersion);
  }
};

// Promoted apps: the three lists are parallel, one app per index.
struct inGame_Promotion {
  bool active = false;
  std::vector<std::string> Title;
  std::vector<std::string> ImageURL;
  std::vector<std::string> OpenURL;

  static void DeclareFields(engine::Fields<inGame_Promotion>& f) {
    f("active", &inGame_Promotion::active);
    f("Title", &inGame_Promotion::Title);
    f("ImageURL", &inGame_Promotion::ImageURL);
    f("OpenURL", &inGame_Promotion::OpenURL);
  }
};

// The compulsory update: versions below OlderVersion_Code must update.
struct updateVersion {
  bool active = false;
  float OlderVersion_Code = 0.0f;

  static void DeclareFields(engine::Fields<updateVersion>& f) {
    f("active", &updateVersion::active);
    f("OlderVersion_Code", &updateVersion::OlderVersion_Code);
  }
};

// Interstitial pacing: shown on levels whose number is a multiple of ShowRate and above
// ShowAfterLevel.
struct interstitialShow {
  bool active = false;
  int ShowRate = 0;
  int ShowAfterLevel = 0;

  static void DeclareFields(engine::Fields<interstitialShow>& f) {
    f("active", &interstitialShow::active);
    f("ShowRate", &interstitialShow::ShowRate);
    f("ShowAfterLevel", &interstitialShow::ShowAfterLevel);
  }
};

struct shareButton {
  bool shareActive = false;
  std::string shareSubject;
  std::string shareText;
  std::string imageURL;

  static void DeclareFields(engine::Fields<shareButton>& f) {
    f("shareActive", &shareButton::shareActive);
    f("shareSubject", &shareButton::shareSubject);
    f("shareText", &shareButton::shareText);
    f("imageURL", &shareButton::imageURL);
  }
};

// The reminder notification: Title and DescriptionText are parallel lists.
struct brannocNotification {
  bool active = false;
  float SendAfterHours = 0.0f;
  std::vector<std::string> Title;
  std::vector<std::string> DescriptionText;

  static void DeclareFields(engine::Fields<brannocNotification>& f) {
    f("active", &brannocNotification::active);
    f("SendAfterHours", &brannocNotification::SendAfterHours);
    f("Title", &brannocNotification::Title);
    f("DescriptionText", &brannocNotification::DescriptionText);
  }
};

// One shop row's caption, price text and amount; rows have fixed roles by position
// (0 remove ads, 1 small coin pack, 2 large coin pack, 3 lives by coins, 4 darts by coins).
struct shopItem {
  std::string text;
  std::string price;
  int value = 0;

  static void DeclareFields(engine::Fields<shopItem>& f) {
    f("text", &shopItem::text);
    f("price", &shopItem::price);
    f("value", &shopItem::value);
  }
};

// Per-level prices and values of the upgrade rows, indexed by upgrade level.
struct upgradeItem {
  std::vector<int> swordpower_price;
  std::vector<int> swordpower_value;
  std::vector<int> dartpower_price;
  std::vector<int> dartpower_value;
  std::vector<int> dartholder_price;
  std::vector<int> dartholder_value;
  std::vector<int> doggerecharge_price;
  std::vector<int> doggerecharge_value;
  std::vector<int> life_price;
  std::vector<int> life_value;

  static void DeclareFields(engine::Fields<upgradeItem>& f) {
    f("swordpower_price", &upgradeItem::swordpower_price);
    f("swordpower_value", &upgradeItem::swordpower_value);
    f("dartpower_price", &upgradeItem::dartpower_price);
    f("dartpower_value", &upgradeItem::dartpower_value);
    f("dartholder_price", &upgradeItem::dartholder_price);
    f("dartholder_value", &upgradeItem::dartholder_value);
    f("doggerecharge_price", &upgradeItem::doggerecharge_price);
    f("doggerecharge_value", &upgradeItem::doggerecharge_value);
    f("life_price", &upgradeItem::life_price);
    f("life_value", &upgradeItem::life_value);
  }
};

// The special offer; the two prices are texts as shown and are parsed for the discount.
struct offer {
  bool active = false;
  bool no_ads = false;
  std::string coin_txt;
  std::string old_price;
  std::string new_price;
  int coin_qty = 0;

  static void DeclareFields(engine::Fields<offer>& f) {
    f("active", &offer::active);
    f("no_ads", &offer::no_ads);
    f("coin_txt", &offer::coin_txt);
    f("old_price", &offer::old_price);
    f("new_price", &offer::new_price);
    f("coin_qty", &offer::coin_qty);
  }
};

class JsonDatasClass {
 public:
  std::string G_AppId;  // kept, not read
  std::string G_InterId;
  std::string G_RewardId;
  std::string IS_AppKey;
  std::string IS_InterId;
  std::string IS_RewardId;
  std::string Privacy_URL;
  std::string Term_Cond_URL;
  std::string Contact_URL;
  bool G_Status = false;
  bool IS_Status = false;
  bool Show_ContactUs = false;
  bool Show_Update = false;
  int Start_Gold = 0;   // kept, not read
  int Start_Lifes = 0;  // kept, not read
  int BuyMax_Lifes = 0;
  int Player_Health = 0;
  int MapCollect_CoinsReward = 0;
  int MapCollect_LifesReward = 0;  // kept, not read
  int RewardAd_CoinsReward = 0;
  int Dart_Damage = 0;
  int ContinueGame_Cost = 0;
  int RewardAd_LifesReward = 0;
  int BloodCollect = 0;
  int Dash_Power = 0;
  float CoinCollect_Multiplier = 0.0f;
  float EnemiesHealth_Multiplier = 0.0f;
  float Game_Version = 0.0f;
  float RewardAd_CoolDownTime = 0.0f;  // kept, not read
  updateNotice UpdateNotice;
  inGame_Promotion InGame_Promotion;
  updateVersion FixUpdateVersion;
  interstitialShow InterstitialShow;
  shareButton ShareButton;
  brannocNotification BrannocNotification;
  std::vector<shopItem> ShopItem;
  upgradeItem UpgradeItem;
  offer Offer;

  static void DeclareFields(engine::Fields<JsonDatasClass>& f);
  // The field table (made once).
  static const std::vector<engine::FieldInfo>& FieldList();

  // Writes the members of `j` over this document field by field: absent keys keep their value,
  // unknown keys are ignored, a value of the wrong type keeps the old value and logs one warning
  // naming `label` and the key; a list with any such value keeps the old list. False (logged)
  // when `j` is not an object.
  bool Overlay(const engine::Json& j, const std::string& label);
  engine::Json ToJson() const;
};

}  // namespace game
