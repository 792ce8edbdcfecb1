// The shortage popup, the offer panel, upgrade rows, the item shop and the hero cards.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "core/CharacterHolder.h"
#include "core/DefaultValue.h"
#include "ui/MainMenuShopItems.h"
#include "ui/MainMenu_ChracterChoose.h"
#include "ui/ShopPrices.h"
#include "ui/OfferPanel.h"
#include "ui/UpgradeItemUI.h"

namespace {

using namespace econtest;
using game::GlobalValue;
using game::UPGRADE_ITEM_TYPE;

class ShopPanels : public Economy {};

TEST_F(ShopPanels, ShortagePopupGivesBackTheTimeScaleItFound) {
  MakeAds();
  Popup p = MakePopup();
  EXPECT_FALSE(p.panel->activeSelf());
  // Over the continue offer, time already stands still: closing must not start it.
  engine::Time::SetTimeScale(0.0f);
  p.popup->ShowUp();
  EXPECT_TRUE(rc->isPopup);
  EXPECT_TRUE(HasEventWith("PopUp_Show", "Show"));
  p.popup->DirectClose();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(rc->isPopup);
  EXPECT_TRUE(Clicked("NotEnoughCoins_Close"));
  // Opened twice over a running game: still the running speed after one close.
  engine::Time::SetTimeScale(1.0f);
  p.popup->ShowUp();
  // The second ShowUp finds the scale of 0 that the first one set. If it kept that as the scale to
  // give back, the single Close below would leave the game standing still.
  p.popup->ShowUp();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  p.popup->Close();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ShopPanels, ShortagePopupOffersTheVideoOrTheLargePackAndPaysTheVideo) {
  game::AdsManager& ads = MakeAds();
  Popup p = MakePopup();
  doc().RewardAd_CoinsReward = 100;
  GlobalValue::SetSavedCoins(5);
  p.popup->ShowUp();
  EXPECT_EQ(p.headline->text, "Watch video for coins!");
  p.popup->watchVideo();
  ASSERT_TRUE(network->IsShowing());
  network->Finish();
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 105.0f);
  // The paid video closes the popup by itself, with no call to Close, and time runs again. The
  // reward is added to what was there: 5 + 100 = 105.
  EXPECT_FALSE(p.popup->IsShowing());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // Cooling down now: the popup offers the large pack instead.
  ASSERT_GT(ads.TimeWaitingNextWatch(), 0.0f);
  p.popup->ShowUp();
  EXPECT_EQ(p.headline->text, "Buy Large Pack for coins!");
  EXPECT_FALSE(p.watch->activeSelf());
  EXPECT_TRUE(p.buy->activeSelf());
}

// The discount is the drop as a share of the old price, in whole percent: 4.99 to 1.99 is 3.00 /
// 4.99, about 60.1, so 60. A dearer new price gives a negative figure, which is still a value.
// There is no value when the old price is zero, negative, empty, too large, or not wholly a
// number: a comma or a trailing sign spoils it, while spaces around it do not.
TEST_F(ShopPanels, DiscountTable) {
  struct {
    const char *oldPrice, *newPrice;
    std::optional<int> d;
  } cases[] = {{"4.99", "1.99", 60}, {"10", "5", 50},        {"2", "2", 0},         {"1.99", "2.99", -50},
               {"0", "1.99", {}},    {"-1", "0.5", {}},      {"abc", "1", {}},      {"4,99", "1,99", {}},
               {"", "1", {}},        {" 4.99 ", "1.99", 60}, {"4.99$", "1.99", {}}, {"1e400", "1", {}}};
  // The old price is streamed so that a failure names its case.
  for (auto& c : cases) EXPECT_EQ(game::shop::DiscountPercent(c.oldPrice, c.newPrice), c.d) << c.oldPrice;
}

TEST_F(ShopPanels, OfferPanelFillsFromTheDocumentAndHidesABadDiscount) {
  auto& root = world.Create("Offer");
  // The panel stays inactive while its fields are wired, because it fills itself when it is shown.
  // Activated earlier, it would run with empty references and before the offer is set.
  root.SetActive(false);
  auto& offer = root.Add<game::SpecialOffer>();
  auto text = [&](const char* n) { return &world.Create(n, &root).Add<engine::Text>(); };
  offer.oldPriceTxt = text("Old");
  offer.newPriceTxt = text("New");
  offer.discountTxt = text("Discount");
  offer.moneyTxt = text("Money");
  offer.plusTxt = text("Plus");
  offer.discountLabel = &world.Create("Label", &root);
  offer.adsIcon = &world.Create("AdsIcon", &root);
  doc().Offer = {true, true, "10000", "4.99", "1.99", 10000};
  root.SetActive(true);
  EXPECT_EQ(offer.discountTxt->text, "60%\nOff");
  EXPECT_EQ(offer.moneyTxt->text, "10000 Coins");
  EXPECT_TRUE(offer.discountLabel->activeSelf());
  EXPECT_TRUE(offer.adsIcon->activeSelf());
  EXPECT_TRUE(HasEventWith("PopUp_Show", "Show"));
  // Hidden and shown again, the panel must read the document anew. An old price of 0 has no
  // discount, so the label goes instead of showing the 60 left from before, and the icon follows
  // no_ads.
  root.SetActive(false);
  doc().Offer.old_price = "0";
  doc().Offer.no_ads = false;
  root.SetActive(true);
  EXPECT_FALSE(offer.discountLabel->activeSelf());
  EXPECT_FALSE(offer.adsIcon->activeSelf());
  offer.closeOffer();
  EXPECT_FALSE(root.activeSelf());
  EXPECT_TRUE(Clicked("Close_SpecialOffer"));
}

// Pointers to the components that Make creates, so a test can read what the row wrote to them. The
// scene objects hold the components, not this struct.
struct UpgradeRow {
  game::UpgradeItemUI* row = nullptr;
  std::vector<engine::Image*> dots;
  engine::Text *coin = nullptr, *extra = nullptr;
  engine::Button* button = nullptr;
};

class Upgrades : public Economy {
 protected:
  // Two sprites without content. The tests only ask which of the two a dot holds, so it is enough
  // that they are different objects.
  std::shared_ptr<engine::Sprite> on = std::make_shared<engine::Sprite>(),
                                  off = std::make_shared<engine::Sprite>();
  // Builds a row whose own table has `levels` default entries, each with a price of 100 and a
  // power of 1. Set the document and the saved values before calling: the row has started and
  // written its texts by the time this returns. The default of 6 dots is one more than the longest
  // table used here, so there is a dot beyond the last level to check.
  UpgradeRow Make(UPGRADE_ITEM_TYPE type, int levels, int dots = 6) {
    UpgradeRow r;
    auto& o = world.Create("Upgrade");
    r.row = &o.Add<game::UpgradeItemUI>();
    r.row->upgradeType = type;
    r.row->itemName = "Sword";
    r.row->itemUpgrade.resize(static_cast<size_t>(levels));
    r.row->dotImageOn = on;
    r.row->dotImageOff = off;
    for (int i = 0; i < dots; ++i) {
      r.dots.push_back(&world.Create("Dot", &o).Add<engine::Image>());
      r.row->upgradeDots.push_back(r.dots.back());
    }
    r.coin = &world.Create("Coin", &o).Add<engine::Text>();
    r.extra = &world.Create("Extra", &o).Add<engine::Text>();
    r.button = &world.Create("Button", &o).Add<engine::Button>();
    r.row->coinTxt = r.coin;
    r.row->extraTxt = r.extra;
    r.row->upgradeButton = r.button;
    // The row starts here, once its type, sprites, dots and texts are all in place.
    world.Step();
    return r;
  }
};

TEST_F(Upgrades, LevelsAreBoughtInTurnUpToMaxWithTheirDots) {
  MakePopup();
  doc().UpgradeItem.swordpower_price = {100, 200, 400, 800, 1600};
  doc().UpgradeItem.swordpower_value = {5, 10, 15, 20, 30};
  GlobalValue::SetSavedCoins(350);
  UpgradeRow r = Make(UPGRADE_ITEM_TYPE::sword, 5);
  EXPECT_EQ(r.row->maxUpgrade, 5);
  EXPECT_EQ(r.coin->text, "100");
  EXPECT_EQ(r.extra->text, "+0");
  r.row->Upgrade();
  r.row->Upgrade();
  // The first two levels cost 100 and 200, so 350 leaves 50.
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 50.0f);
  EXPECT_EQ(GlobalValue::UpgradedItem(UPGRADE_ITEM_TYPE::sword), 2);
  // The power is the value of the level reached, 10 for level 2, and not the sum 5 + 10 of the
  // levels bought.
  EXPECT_FLOAT_EQ(GlobalValue::UpgradeItemPower(UPGRADE_ITEM_TYPE::sword), 10.0f);
  EXPECT_EQ(r.extra->text, "+10");
  EXPECT_EQ(r.coin->text, "400");
  EXPECT_EQ(sounds.Count("upgrade"), 2);
  EXPECT_EQ(Events("UpgradeItem"), 2);
  // Level 2 lights dots 0 and 1; dot 2 belongs to the next level and stays off.
  EXPECT_EQ(r.dots[1]->sprite, on);
  EXPECT_EQ(r.dots[2]->sprite, off);
  EXPECT_FALSE(r.dots[5]->enabled());  // beyond the row's levels
  r.row->Upgrade();                    // 400 > 50
  EXPECT_EQ(sounds.Count("short"), 1);
  EXPECT_TRUE(game::NotEnoughCoins::Instance->IsShowing());
  // A refused upgrade takes nothing, not even the coins that are there.
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 50.0f);

  GlobalValue::SetSavedCoins(1e6f);
  // Five tries for the three levels left, so the last two run against a row that is already full
  // and must not push the level past 5.
  for (int i = 0; i < 5; ++i) r.row->Upgrade();
  EXPECT_EQ(GlobalValue::UpgradedItem(UPGRADE_ITEM_TYPE::sword), 5);
  EXPECT_EQ(r.coin->text, "MAX");
  EXPECT_FALSE(r.button->object().activeSelf());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(r.dots[static_cast<size_t>(i)]->sprite, on);
}

// The row has three levels, but the document gives two prices and one value. Level 3 therefore
// keeps the row's price of 100, and level 2 keeps its power of 1.
TEST_F(Upgrades, DartCapacityReportsTheNewLimitAndAShortTableKeepsTheRowsValues) {
  doc().UpgradeItem.dartholder_price = {10, 20};
  doc().UpgradeItem.dartholder_value = {2};
  UpgradeRow r = Make(UPGRADE_ITEM_TYPE::dartHoler, 3);
  EXPECT_TRUE(world.logs().Contains("the row's own values stand in"));
  EXPECT_EQ(r.row->itemUpgrade[2].price, 100);
  EXPECT_EQ(r.row->itemUpgrade[1].power, 1);
  GlobalValue::SetSavedCoins(1000);
  r.row->Upgrade();
  // The limit starts at 6, and level 1 adds the document's 2. With the row's own power of 1 it
  // would be 7, so this also shows that the entries a short table does have are still used.
  EXPECT_EQ(GlobalValue::getDartLimited(), 8);
  // Stops the test here when nothing was reported, since back() on an empty vector is undefined.
  ASSERT_FALSE(events->events.empty());
  // The third parameter carries the new dart limit, 8, and not the level, which is 1.
  EXPECT_EQ(std::get<float>(events->events.back().params[2].second), 8.0f);
}

TEST_F(Upgrades, LivesLevelsAddLivesUpToTheMostAndChargeNothingThere) {
  doc().UpgradeItem.life_price = {200, 400, 800};
  doc().UpgradeItem.life_value = {1, 2, 3};
  doc().BuyMax_Lifes = 10;
  GlobalValue::SetSaveLives(7);
  GlobalValue::SetSavedCoins(5000);
  UpgradeRow r = Make(UPGRADE_ITEM_TYPE::buyLifes, 3);
  r.row->BuyLifes();
  EXPECT_EQ(GlobalValue::SaveLives(), 8);  // added, never set lower
  r.row->BuyLifes();
  EXPECT_EQ(GlobalValue::SaveLives(), 10);
  // Level 1 adds 1 life for 200 and level 2 adds 2 for 400: 7 + 1 + 2 = 10 lives, and 5000 - 600 =
  // 4400 coins.
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 4400.0f);
  // MAX comes from the lives having reached BuyMax_Lifes, as the third level is still unbought.
  EXPECT_EQ(r.coin->text, "MAX");
  r.row->BuyLifes();  // at the most: nothing charged
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 4400.0f);
  EXPECT_EQ(GlobalValue::SaveLives(), 10);
  // The refused purchase must not use up a level either, or the third one would be lost once lives
  // are spent.
  EXPECT_EQ(GlobalValue::UpgradedItem(UPGRADE_ITEM_TYPE::buyLifes), 2);
  // Capped, not lost: 9 lives and a level of 3 stop at 10.
  GlobalValue::SetSaveLives(9);
  r.row->BuyLifes();
  EXPECT_EQ(GlobalValue::SaveLives(), 10);
}

TEST_F(ShopPanels, ItemShopSellsSingleItemsAndRefusesWhatCannotBeHad) {
  auto& defaults = world.Create("Defaults").Add<game::DefaultValue>();
  defaults.livePrice = 10;
  defaults.bulletPrice = 20;
  Popup popup = MakePopup();
  auto& o = world.Create("Items");
  auto& shop = o.Add<game::MainMenuShopItems>();
  shop.bulletTxt = &world.Create("Darts", &o).Add<engine::Text>();
  shop.boughtSound = engine::AudioClip::Silence("bought", 0.1f);
  world.Step();
  GlobalValue::SetSavedCoins(45);
  GlobalValue::SetBullets(5);
  shop.BuyBullet();
  EXPECT_EQ(GlobalValue::Bullets(), 6);
  shop.BuyBullet();  // full
  // Only the first dart was charged, 45 - 20 = 25; the second was refused because 6 is the limit.
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 25.0f);
  defaults.defaultBulletMax = true;
  shop.BuyBullet();  // unlimited: refused, nothing charged
  EXPECT_TRUE(world.logs().Contains("No Limit Bullet"));
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 25.0f);
  // The counter text is refreshed by the shop's update, so it needs a step after the switch to
  // unlimited darts.
  world.Step();
  EXPECT_EQ(shop.bulletTxt->text, "MAX");
  shop.BuyLive();
  shop.BuyLive();
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 5.0f);
  // One dart and two lives were bought. The two refused darts make no sound.
  EXPECT_EQ(sounds.Count("bought"), 3);
  // Two lives at 10 each left 5 coins, too few for the god item, so the shortage popup opens and
  // the stock stays at 0.
  shop.BuyGodItem();
  EXPECT_TRUE(popup.popup->IsShowing());
  EXPECT_EQ(GlobalValue::storeGod(), 0);
}

TEST_F(ShopPanels, HeroCardsUnlockForCoinsAndPickIntoTheHolder) {
  auto& defaults = world.Create("Defaults").Add<game::DefaultValue>();
  defaults.char2Price = 200;
  auto& holderObj = world.Create("Holder");
  // The holder is kept inactive until Characters is filled, so that it wakes with both heroes in
  // its list.
  holderObj.SetActive(false);
  auto& holder = holderObj.Add<game::CharacterHolder>();
  auto& hero1 = world.Create("Hero1");
  auto& hero2 = world.Create("Hero2");
  holder.Characters = {&hero1, &hero2};
  holderObj.SetActive(true);
  Popup popup = MakePopup();
  // Makes one card, inactive until its id, template and texts are set, so that it starts with the
  // right unlock state. The template ties the card to a hero in the holder: picking the card must
  // make that object CharacterPicked.
  auto card = [&](int id, bool unlocked, engine::SceneObject& tmpl) -> game::MainMenu_ChracterChoose& {
    auto& o = world.Create("Card");
    o.SetActive(false);
    auto& c = o.Add<game::MainMenu_ChracterChoose>();
    c.characterID = id;
    c.unlockDefault = unlocked;
    c.CharacterTemplate = &tmpl;
    c.UnlockButton = &world.Create("Unlock", &o);
    c.state = &world.Create("State", &o).Add<engine::Text>();
    c.pricetxt = &world.Create("Price", &o).Add<engine::Text>();
    o.SetActive(true);
    return c;
  };
  auto& first = card(1, true, hero1);
  auto& second = card(2, false, hero2);
  world.Step(2);
  EXPECT_FALSE(first.UnlockButton->activeSelf());
  // Nothing has been picked in this test, yet the hero unlocked by default already counts as the
  // chosen one.
  EXPECT_EQ(first.state->text, "Picked");
  EXPECT_TRUE(second.UnlockButton->activeSelf());
  EXPECT_EQ(second.pricetxt->text, "200");
  GlobalValue::SetSavedCoins(150);
  second.Pick();  // locked: an unlock, short of coins
  EXPECT_TRUE(popup.popup->IsShowing());
  EXPECT_FALSE(second.isUnlock);
  popup.popup->Close();
  GlobalValue::SetSavedCoins(250);
  // With enough coins the same call unlocks the card: 250 - 200 leaves 50, and the unlock is
  // stored under "Character2" so that it outlasts the card. The next Pick, on an unlocked card,
  // chooses the hero and charges nothing.
  second.Pick();
  EXPECT_TRUE(second.isUnlock);
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 50.0f);
  EXPECT_EQ(engine::SettingsStore::Instance().GetInt("Character2"), 1);
  second.Pick();
  // Both cards refresh their state in this step; the first must give up "Picked" although it was
  // not touched itself.
  world.Step();
  EXPECT_EQ(second.state->text, "Picked");
  EXPECT_EQ(first.state->text, "Choose");
  EXPECT_EQ(holder.CharacterPicked.get(), &hero2);
  // The store keeps the card's characterID, 2, and not the hero's index in Characters, which is 1.
  EXPECT_EQ(engine::SettingsStore::Instance().GetInt(GlobalValue::ChoosenCharacterInstanceID), 2);
}

}  // namespace
