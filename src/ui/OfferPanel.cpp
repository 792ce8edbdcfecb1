/*
 * Fills the panel from the offer in the remote config document when it is enabled, and hands a
 * purchase to the store component. Widgets that are not set are skipped. closeOffer switches off
 * the component's own object, so the next showing runs OnEnable again and takes the offer as it is
 * then.
 */
#include "ui/OfferPanel.h"

#include <string>

#include "core/AnalyticsEvents.h"
#include "core/IPurchaser.h"
#include "core/RemoteConfigManager.h"
#include "engine/core/Runtime.h"
#include "ui/ShopPrices.h"

namespace game {

engine::Ref<SpecialOffer> SpecialOffer::Instance;

namespace {
void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* s = o.get()) s->SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& t, std::string s) {
  if (engine::Text* x = t.get()) x->SetText(std::move(s));
}
}  // namespace

void SpecialOffer::DeclareFields(engine::Fields<SpecialOffer>& f) {
  f("OfferImage", &SpecialOffer::OfferImage);
  f("Icons", &SpecialOffer::Icons);
  f("moneyHolder", &SpecialOffer::moneyHolder);
  f("noAdsHolder", &SpecialOffer::noAdsHolder);
  f("adsIcon", &SpecialOffer::adsIcon);
  f("discountLabel", &SpecialOffer::discountLabel);
  f("plusTxt", &SpecialOffer::plusTxt);
  f("oldPriceTxt", &SpecialOffer::oldPriceTxt);
  f("newPriceTxt", &SpecialOffer::newPriceTxt);
  f("discountTxt", &SpecialOffer::discountTxt);
  f("moneyTxt", &SpecialOffer::moneyTxt);
}

void SpecialOffer::DeclareMethods(engine::Methods<SpecialOffer>& m) {
  m("closeOffer", &SpecialOffer::closeOffer);
  m("Buy", &SpecialOffer::Buy);
}

void SpecialOffer::OnCreate() {
  // Later panels leave Instance alone while the first one exists.
  if (!Instance) Instance = this;
}

void SpecialOffer::OnEnable() {
  const offer& o = RemoteConfigManager::Document().Offer;
  // An inactive offer fills in nothing and reports no popup event.
  if (!o.active) return;
  if (AnalyticsEvents* a = AnalyticsEvents::Instance.get()) a->PopUpShowEvent("Special_Offer");
  SetShown(moneyHolder, true);
  SetShown(adsIcon, o.no_ads);
  if (engine::Text* t = plusTxt.get()) t->object().SetActive(o.no_ads);
  SetText(moneyTxt, o.coin_txt + " Coins");
  // Without a sprite in Icons the image keeps the picture it has.
  if (engine::Image* img = OfferImage.get(); img && Icons) img->sprite = Icons;
  SetShown(noAdsHolder, o.no_ads);
  SetText(oldPriceTxt, o.old_price);
  SetText(newPriceTxt, o.new_price);
  // Prices that do not read as numbers, or an old price of 0 or below, give no discount to show.
  std::optional<int> d = shop::DiscountPercent(o.old_price, o.new_price);
  // A result of 50 shows the label with "50%" and "Off" on two lines; no result, or one of 0 or
  // below, hides it.
  SetShown(discountLabel, d && *d > 0);
  if (d) SetText(discountTxt, std::to_string(*d) + "%\nOff");
}

void SpecialOffer::closeOffer() {
  if (AnalyticsEvents* a = AnalyticsEvents::Instance.get()) a->ButtonEvent("Close_SpecialOffer");
  object().SetActive(false);
}

void SpecialOffer::Buy() {
  // The store component supplies the product id for the item type, so none is kept here; without a
  // store the button does nothing.
  if (IPurchaser* p = engine::FindFirst<IPurchaser>())
    p->BuyProductID(p->ProductFor(ITEM_TYPE::specialOffer));
}

}  // namespace game
