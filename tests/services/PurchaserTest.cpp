// The purchase controller: the product table, the log lines of each path, coins credited exactly
// once by product (also when the menu that asked is gone), ad removal and the special offer.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "ui/OfferPanel.h"

namespace {

using namespace econtest;
using engine::PurchaseFailureReason;
using game::GlobalValue;
using game::ITEM_TYPE;

class Purchases : public Economy {};

TEST_F(Purchases, DeclaresEveryProductAndLogsInitialisation) {
  game::Purchaser& p = MakePurchaser();
  EXPECT_TRUE(world.logs().Contains("OnInitialized: PASS"));
  EXPECT_TRUE(game::Purchaser::IsInitialized());
  EXPECT_EQ(game::Purchaser::Instance.get(), &p);
  struct {
    const char* id;
    engine::ProductType type;
  } table[] = {{"coin_pack1", engine::ProductType::Consumable},
               {"com.tolvane.smallpack", engine::ProductType::Consumable},
               {"coin_pack2", engine::ProductType::Consumable},
               {"com.tolvane.largepack", engine::ProductType::Consumable},
               {"com.tolvane.special_offer", engine::ProductType::Consumable},
               {"nonconsumable", engine::ProductType::NonConsumable},
               {"com.tolvane.removeads", engine::ProductType::NonConsumable},
               {"subscription", engine::ProductType::Subscription}};
  // The equal size rules out products beyond the table, and the loop then proves that each listed
  // one is there with its type.
  ASSERT_EQ(store->products.size(), std::size(table));
  for (auto& row : table) {
    const engine::StoreProduct* prod = store->FindProduct(row.id);
    ASSERT_NE(prod, nullptr) << row.id;
    EXPECT_EQ(prod->definition.type, row.type) << row.id;
  }
  const auto& sub = store->FindProduct("subscription")->definition.storeIds;
  // Fatal, because the next checks index both entries. Their order matters too: the Apple id is
  // expected first.
  ASSERT_EQ(sub.size(), 2u);
  EXPECT_EQ(sub[0], (std::pair<std::string, std::string>{"AppleAppStore", "com.brannoc3d.subscription.new"}));
  EXPECT_EQ(sub[1],
            (std::pair<std::string, std::string>{"GooglePlay", "com.brannoc3d.subscription.original"}));
}

TEST_F(Purchases, NotInitialisedOrUnavailableProductsAreRefusedWithTheirLines) {
  // Both switches are set before the controller exists, because its first frame already starts
  // initialisation.
  store->initializeSucceeds = false;
  store->unavailable = {"com.tolvane.largepack"};
  game::Purchaser& p = MakePurchaser();
  EXPECT_TRUE(world.logs().Contains("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
  p.BuyItem1();
  EXPECT_TRUE(world.logs().Contains("BuyProductID FAIL. Not initialized."));
  p.RestorePurchases();
  EXPECT_TRUE(world.logs().Contains("RestorePurchases FAIL. Not initialized."));
  // Neither refused request may have reached the store.
  EXPECT_TRUE(store->started.empty());

  store->initializeSucceeds = true;
  // The same controller can try again after a failed start, with no new object needed.
  p.InitializePurchasing();
  p.BuyItem3();
  EXPECT_TRUE(world.logs().Contains(
      "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"));
  p.BuyProductID("no.such.product");
  // One line comes from BuyItem3, whose product is known but unavailable, and one from the unknown
  // id: both causes share the same message.
  EXPECT_EQ(world.logs().Count("either is not found"), 2);
  p.BuyItem1();
  EXPECT_TRUE(world.logs().Contains("Purchasing product asychronously: 'com.tolvane.smallpack'"));
  EXPECT_EQ(store->started, std::vector<std::string>{"com.tolvane.smallpack"});
}

TEST_F(Purchases, CoinPacksAreCreditedOnceByProductEvenWithNoMenuLeft) {
  MakePurchaser();
  GlobalValue::SetSavedCoins(0);
  // Read from the document so that the expected sums follow its amounts: row 1 holds the small
  // pack and row 2 the large one.
  const int small = doc().ShopItem[1].value, large = doc().ShopItem[2].value;
  {
    Row row = MakeRow(ITEM_TYPE::iap3, "large");
    row.row->Buy();
    // The menu goes before the store answers.
    engine::Destroy(row.row->object());
    // The step lets the destruction take effect, so the row's handler is gone before the store
    // answers.
    world.Step();
  }
  store->Complete();
  // With no row or popup alive, the coins can only come from the controller's own handling of the
  // product.
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), static_cast<float>(large));
  EXPECT_TRUE(world.logs().Contains("ProcessPurchase: PASS. Product: 'com.tolvane.largepack'"));
  EXPECT_EQ(store->answers.back(), engine::PurchaseProcessingResult::Complete);

  // The legacy pack id counts as the small pack.
  store->Deliver("coin_pack1");
  // Balances add up: the large pack from before plus the small amount for the older id.
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), static_cast<float>(large + small));
  // The second pack has no amount: nothing is credited, the event still says which pack.
  int heard = 0;
  // The handler refers to a local variable, so it is unsubscribed as soon as the delivery is done.
  auto id = game::Purchaser::iAPResult().Subscribe([&](int pack) { heard = pack; });
  store->Deliver("coin_pack2");
  game::Purchaser::iAPResult().Unsubscribe(id);
  EXPECT_EQ(heard, 2);
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), static_cast<float>(large + small));
}

TEST_F(Purchases, AFailedPurchaseLeavesNoHandlerThatPaysTwiceLater) {
  MakePurchaser();
  Popup popup = MakePopup();
  Row row = MakeRow(ITEM_TYPE::iap3, "large");
  GlobalValue::SetSavedCoins(0);
  const int large = doc().ShopItem[2].value;
  // Counted after both menus are built, so it includes the handler of each; the checks at the end
  // depend on this baseline.
  const size_t listeners = game::Purchaser::iAPResult().Count();

  // Asked from the row and from the popup, one cancelled: one later purchase credits once.
  row.row->Buy();
  // The cancelled attempt must leave nothing waiting. A handler left over from it would add the
  // amount a second time when the popup's purchase completes.
  store->Fail(PurchaseFailureReason::UserCancelled);
  EXPECT_TRUE(world.logs().Contains(
      "OnPurchaseFailed: FAIL. Product: 'com.tolvane.largepack', PurchaseFailureReason: UserCancelled"));
  EXPECT_EQ(Events("IAP_failed"), 1);
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 0.0f);
  popup.popup->ShowUp();
  popup.popup->buyPackage();
  store->Complete();
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), static_cast<float>(large));
  EXPECT_FALSE(popup.popup->IsShowing());
  EXPECT_EQ(game::Purchaser::iAPResult().Count(), listeners);
  // Handlers follow the shown menus: hidden ones hear nothing.
  popup.popup->object().SetActive(false);
  row.row->object().SetActive(false);
  // Two fewer than the baseline: one handler for the popup and one for the row, each dropped when
  // its object is switched off.
  EXPECT_EQ(game::Purchaser::iAPResult().Count(), listeners - 2);
}

TEST_F(Purchases, AdRemovalAndTheOfferAreGrantedHere) {
  MakePurchaser();
  GlobalValue::SetSavedCoins(0);
  // Deliver hands over a purchase that nobody in the game asked for, so the grant cannot depend on
  // a waiting menu.
  store->Deliver("com.tolvane.removeads");
  EXPECT_TRUE(GlobalValue::RemoveAds());
  EXPECT_TRUE(world.logs().Contains("Ads removed"));

  // Taken back so that the offer's own effect on ads can be seen below.
  GlobalValue::SetRemoveAds(false);
  doc().Offer.no_ads = false;
  doc().Offer.coin_qty = 700;
  auto& panel = world.Create("Offer").Add<game::SpecialOffer>();
  world.Step();
  panel.Buy();
  ASSERT_EQ(store->started.back(), "com.tolvane.special_offer");
  store->Complete();
  // The document is read when the purchase arrives: with no_ads false the offer pays 700 coins and
  // leaves ads on, and the same product delivered after the flag changes removes them.
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 700.0f);
  EXPECT_FALSE(GlobalValue::RemoveAds());
  EXPECT_FALSE(panel.object().activeSelf());
  doc().Offer.no_ads = true;
  store->Deliver("com.tolvane.special_offer");
  EXPECT_TRUE(GlobalValue::RemoveAds());

  store->Deliver("mystery");
  EXPECT_TRUE(world.logs().Contains("ProcessPurchase: FAIL. Unrecognized product: 'mystery'"));
  // An unknown product grants nothing here, yet it is still reported as a successful purchase
  // under its id.
  EXPECT_TRUE(HasEventWith("IAP_succeed", "mystery"));
  EXPECT_EQ(store->Deliver("subscription"), engine::PurchaseProcessingResult::Complete);
}

TEST_F(Purchases, RestoreOnlyWhereTheStoreRestores) {
  game::Purchaser& p = MakePurchaser();
  store->platform = "Android";
  p.RestorePurchases();
  EXPECT_TRUE(
      world.logs().Contains("RestorePurchases FAIL. Not supported on this platform. Current = Android"));
  // The platform name stays "Android", and the restore now goes ahead: the store's own flag
  // decides, not the name.
  store->restoreSupported = true;
  p.RestorePurchases();
  EXPECT_TRUE(world.logs().Contains("RestorePurchases started ..."));
  EXPECT_TRUE(world.logs().Contains(
      "RestorePurchases continuing: True. If no further messages, no purchases available to restore."));
  // Two calls but one restore, so the refused one never reached the store.
  EXPECT_EQ(store->restores, 1);
}

// The first controller survives the change of scene and stays the shared instance. A request made
// on the later copy must start one purchase, not one for each controller.
TEST_F(Purchases, ALaterCopyHandsItsRequestsToTheFirst) {
  game::Purchaser& first = MakePurchaser();
  world.runtime().ReplaceScene("MainMenu", 1);
  game::Purchaser& copy = MakePurchaser();
  EXPECT_EQ(game::Purchaser::Instance.get(), &first);
  copy.BuyItem3();
  EXPECT_EQ(store->started, std::vector<std::string>{"com.tolvane.largepack"});
  EXPECT_EQ(first.GetPriceAnalythics("com.tolvane.largepack"), "0.99");
  EXPECT_EQ(first.GetCurrency("com.tolvane.largepack"), "USD");
}

}  // namespace

namespace {

using namespace econtest;

class PurchasesStoreGone : public Economy {};

TEST_F(PurchasesStoreGone, AStoreReplacedLeavesTheControllerUninitialisedNotDangling) {
  auto& p = world.Create("Purchaser").Add<game::Purchaser>();
  world.Step();
  ASSERT_TRUE(game::Purchaser::IsInitialized());
  // A second start puts another store in place; the first one is freed.
  engine::Stores::Set(std::make_shared<engine::ScriptedStore>());
  // Replacing the store dropped the engine's handle and this drops the fixture's. The controller
  // has to notice that its store is gone without touching it.
  store.reset();
  EXPECT_FALSE(game::Purchaser::IsInitialized());
  p.BuyItem1();
  EXPECT_TRUE(world.logs().Contains("BuyProductID FAIL. Not initialized."));
  // Initialising again binds the same controller to the store now in place.
  p.InitializePurchasing();
  EXPECT_TRUE(game::Purchaser::IsInitialized());
  // Destroyed while the second store is set, so the controller's clean-up also runs after such a
  // swap.
  engine::Destroy(p.object());
  world.Step();
}

}  // namespace
