/*
 * Binds the tuning document's keys to fields and moves values between JSON and those fields. One
 * field table, built from DeclareFields, serves ToJson directly, while reading goes through the
 * engine's overlay. Reading works member by member on top of the values in force, so a partial
 * document changes just the keys it carries.
 */
#include "core/JsonDatasClass.h"

#include "engine/data/Overlay.h"

namespace game {

// A field without a line here is not written by ToJson. The text is the key looked up in the
// document, so changing it alone makes the old key unknown.
void JsonDatasClass::DeclareFields(engine::Fields<JsonDatasClass>& f) {
  f("G_AppId", &JsonDatasClass::G_AppId);
  f("G_InterId", &JsonDatasClass::G_InterId);
  f("G_RewardId", &JsonDatasClass::G_RewardId);
  f("IS_AppKey", &JsonDatasClass::IS_AppKey);
  f("IS_InterId", &JsonDatasClass::IS_InterId);
  f("IS_RewardId", &JsonDatasClass::IS_RewardId);
  f("Privacy_URL", &JsonDatasClass::Privacy_URL);
  f("Term_Cond_URL", &JsonDatasClass::Term_Cond_URL);
  f("Contact_URL", &JsonDatasClass::Contact_URL);
  f("G_Status", &JsonDatasClass::G_Status);
  f("IS_Status", &JsonDatasClass::IS_Status);
  f("Show_ContactUs", &JsonDatasClass::Show_ContactUs);
  f("Show_Update", &JsonDatasClass::Show_Update);
  f("Start_Gold", &JsonDatasClass::Start_Gold);
  f("Start_Lifes", &JsonDatasClass::Start_Lifes);
  f("BuyMax_Lifes", &JsonDatasClass::BuyMax_Lifes);
  f("Player_Health", &JsonDatasClass::Player_Health);
  f("MapCollect_CoinsReward", &JsonDatasClass::MapCollect_CoinsReward);
  f("MapCollect_LifesReward", &JsonDatasClass::MapCollect_LifesReward);
  f("RewardAd_CoinsReward", &JsonDatasClass::RewardAd_CoinsReward);
  f("Dart_Damage", &JsonDatasClass::Dart_Damage);
  f("ContinueGame_Cost", &JsonDatasClass::ContinueGame_Cost);
  f("RewardAd_LifesReward", &JsonDatasClass::RewardAd_LifesReward);
  f("BloodCollect", &JsonDatasClass::BloodCollect);
  f("Dash_Power", &JsonDatasClass::Dash_Power);
  f("CoinCollect_Multiplier", &JsonDatasClass::CoinCollect_Multiplier);
  f("EnemiesHealth_Multiplier", &JsonDatasClass::EnemiesHealth_Multiplier);
  f("Game_Version", &JsonDatasClass::Game_Version);
  f("RewardAd_CoolDownTime", &JsonDatasClass::RewardAd_CoolDownTime);
  f("UpdateNotice", &JsonDatasClass::UpdateNotice);
  f("InGame_Promotion", &JsonDatasClass::InGame_Promotion);
  f("FixUpdateVersion", &JsonDatasClass::FixUpdateVersion);
  f("InterstitialShow", &JsonDatasClass::InterstitialShow);
  f("ShareButton", &JsonDatasClass::ShareButton);
  f("BrannocNotification", &JsonDatasClass::BrannocNotification);
  f("ShopItem", &JsonDatasClass::ShopItem);
  f("UpgradeItem", &JsonDatasClass::UpgradeItem);
  f("Offer", &JsonDatasClass::Offer);
}

const std::vector<engine::FieldInfo>& JsonDatasClass::FieldList() {
  return engine::FieldTraits<JsonDatasClass>::List();
}

bool JsonDatasClass::Overlay(const engine::Json& j, const std::string& label) {
  if (!j.is_object()) return engine::Overlay(*this, j, label) >= 0;  // logged, nothing changed
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Wrapping each member in its own one-key object ties the overlay's result to that key, so one
    // bad list cannot cause another to be dropped.
    engine::Json one = engine::Json::object();
    one[it.key()] = it.value();
    if (!it.value().is_array()) {
      engine::Overlay(*this, one, label);
      continue;
    }
    // A list is taken whole or not at all: a row with a value of the wrong type would otherwise
    // come in with that value zeroed, so the list in force stays.
    JsonDatasClass trial = *this;
    // Zero means no value was rejected. If one of five ShopItem rows has a wrongly typed value,
    // the trial is discarded and the old rows stay; members accepted earlier are already in this
    // document and remain.
    if (engine::Overlay(trial, one, label) == 0) *this = std::move(trial);
  }
  // True says only that the input was an object, even if some members were rejected.
  return true;
}

engine::Json JsonDatasClass::ToJson() const {
  return engine::WriteFields(this, FieldList());
}

}  // namespace game
