// The shop of the shipped main menu, with a scripted ad network and store: darts, lives, an
// upgrade and a hero bought with coins, a video watched for coins, a coin pack and ad removal
// bought in the store, the shortage popup and the special offer. With SB_SCREENS_DIR set, the
// shop's pages are drawn there.
#include <cstdlib>

#include "MenuFixture.h"
#include "core/CharacterHolder.h"
#include "engine/render/Renderer.h"
#include "engine/services/ScriptedAdNetwork.h"
#include "engine/services/ScriptedStore.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "services/Purchaser.h"
#include "ui/NotEnoughCoins.h"
#include "ui/ShopTabs.h"

namespace {

using game::GlobalValue;

// The fixture starts the menu scene, puts a scripted ad network and store in place and opens the
// shop; the tests then click by object path and read the result from the texts on screen and the
// balances in GlobalValue. A video or a store purchase has two halves: the click starts it, and
// the test ends it with Finish or Complete, so rewards are checked after that second call.
// OpenShop has to run first in a test, under ASSERT_NO_FATAL_FAILURE, because the paths lead
// nowhere without it. The services are global, so TearDown takes them out again.
class Shop : public menutest::MenuFixture {
 protected:
  std::shared_ptr<engine::ScriptedAdNetwork> net = std::make_shared<engine::ScriptedAdNetwork>();
  std::shared_ptr<engine::ScriptedStore> store = std::make_shared<engine::ScriptedStore>();

  void OpenShop() {
    engine::AppOptions options;
    options.scene = "MainMenu";
    options.eventsFile = ::testing::TempDir() + "/shop_events.jsonl";
    engine::SettingsStore::Instance().SetInt(game::MainMenuHomeScene::kTermsAcceptedKey, 1);
    ASSERT_TRUE(game::StartFirstScene(options));
    // The scripted services stand in before anything has asked for them.
    engine::AdNetworks::Set({net});
    engine::Stores::Set(store);
    engine::Analytics::SetClient(analytics);
    // The balance is written after the start but before the first step, so the menu's opening
    // frames already work with 1000 coins.
    GlobalValue::SetSavedCoins(1000);
    engine::SettingsStore::Instance().SetInt(game::MainMenuHomeScene::kTermsAcceptedKey, 1);
    world.Step(2);
    ASSERT_TRUE(game::MainMenuHomeScene::Instance);
    home().OpenShop(true);
    world.Step();
    ASSERT_TRUE(Shown("Shop/Panel/Rows/Coins"));
  }
  void TearDown() override {
    engine::AdNetworks::Set({});
    engine::Stores::Set(nullptr);
    // These are static and outlive the world. Left set, they would hand the next test a controller
    // that belongs to this test's store.
    game::Purchaser::m_StoreController = game::Purchaser::m_StoreExtensionProvider = nullptr;
    menutest::MenuFixture::TearDown();
  }
  std::string TextAt(const std::string& path) {
    engine::SceneObject* o = At(path);
    auto* t = o ? o->Get<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  // Switches the page directly, without a click on its tab: 0 is coins, 1 upgrades, 2 items and 3
  // heroes. The step lets the newly shown page run a frame before it is read.
  void Page(int i) {
    At("Shop/Panel/Rows")->Get<game::ShopTabs>()->ShowPage(i);
    world.Step();
  }
};

TEST_F(Shop, TheControllersComeWithTheMenuAndTheShopOpensOnItsCoinsPage) {
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  EXPECT_TRUE(game::AdsManager::Instance);
  EXPECT_TRUE(game::Purchaser::IsInitialized());
  EXPECT_NE(engine::FindFirst<game::NotEnoughCoins>(), nullptr);
  // The row reads as held/limit, and both halves come from the live values, so a changed limit
  // does not break the check.
  EXPECT_EQ(TextAt("Shop/Panel/Rows/Coins/Darts/Amount"),
            std::to_string(GlobalValue::Bullets()) + "/" + std::to_string(GlobalValue::getDartLimited()));
  EXPECT_EQ(TextAt("Shop/Panel/Rows/Coins/Video/Buy/Price"), "FREE");
  EXPECT_FALSE(Shown("Shop/Panel/Rows/Upgrades"));
  Click("Shop/Panel/Rows/UpgradesTab");
  EXPECT_TRUE(Shown("Shop/Panel/Rows/Upgrades"));
  EXPECT_FALSE(Shown("Shop/Panel/Rows/Coins"));
}

TEST_F(Shop, DartsLivesAnUpgradeAndAHeroForCoins) {
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  // A known start of 1 lets the check below prove that darts were added, whatever the size of the
  // pack.
  GlobalValue::SetBullets(1);
  const int lives = GlobalValue::SaveLives();
  Click("Shop/Panel/Rows/Coins/Darts/Buy");
  EXPECT_GT(GlobalValue::Bullets(), 1);
  Click("Shop/Panel/Rows/Coins/Lives/Buy");
  EXPECT_EQ(GlobalValue::SaveLives(), lives + 1);
  // The balance left by the two row purchases is the baseline for the upgrade, so its price is
  // seen to be taken without being written here.
  const float afterRows = GlobalValue::SavedCoins();
  EXPECT_LT(afterRows, 1000.0f);

  Page(1);
  Click("Shop/Panel/Rows/Upgrades/sword/Button");
  EXPECT_EQ(GlobalValue::UpgradedItem(game::UPGRADE_ITEM_TYPE::sword), 1);
  EXPECT_GT(GlobalValue::UpgradeItemPower(game::UPGRADE_ITEM_TYPE::sword), 0.0f);
  EXPECT_LT(GlobalValue::SavedCoins(), afterRows);
  // The label is read a frame after the purchase. It shows the power as a whole number, cut off
  // and not rounded by the cast.
  world.Step();
  EXPECT_EQ(
      TextAt("Shop/Panel/Rows/Upgrades/sword/Extra"),
      "+" + std::to_string(static_cast<int>(GlobalValue::UpgradeItemPower(game::UPGRADE_ITEM_TYPE::sword))));

  Page(3);
  // A fresh balance makes the exact check independent of the purchases above: 500 before and 300
  // after means the hero costs 200.
  GlobalValue::SetSavedCoins(500);
  EXPECT_TRUE(Shown("Shop/Panel/Rows/Heroes/Hero2/Unlock"));
  Click("Shop/Panel/Rows/Heroes/Hero2/Unlock");
  EXPECT_FALSE(Shown("Shop/Panel/Rows/Heroes/Hero2/Unlock"));
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 300.0f);
  // Unlocking and picking are separate clicks. This one goes to the tile itself, and picking Hero2
  // turns Hero1's label to Choose.
  Click("Shop/Panel/Rows/Heroes/Hero2");
  world.Step();
  EXPECT_EQ(TextAt("Shop/Panel/Rows/Heroes/Hero2/State"), "Picked");
  EXPECT_EQ(TextAt("Shop/Panel/Rows/Heroes/Hero1/State"), "Choose");
  ASSERT_TRUE(game::CharacterHolder::Instance);
  ASSERT_TRUE(game::CharacterHolder::Instance->CharacterPicked);
  // The labels alone would not prove the choice; the holder must carry the picked hero too, and
  // its identity has to be 2.
  EXPECT_EQ(game::CharacterHolder::Instance->CharacterIdentity(
                game::CharacterHolder::Instance->CharacterPicked.get()),
            2);
}

TEST_F(Shop, AVideoForCoinsAPackAndAdRemovalFromTheStore) {
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  const float start = GlobalValue::SavedCoins();
  Click("Shop/Panel/Rows/Coins/Video/Buy");
  // Finish needs a video on screen, so this stops the test if the click did not open one.
  ASSERT_TRUE(net->IsShowing());
  net->Finish();
  world.Step();
  const float afterVideo = GlobalValue::SavedCoins();
  EXPECT_GT(afterVideo, start);
  // After a watched video the button gives way to a countdown, so the reward cannot be taken again
  // straight away.
  EXPECT_FALSE(Shown("Shop/Panel/Rows/Coins/Video/Buy"));
  EXPECT_NE(TextAt("Shop/Panel/Rows/Coins/Video/Countdown"), "");

  Click("Shop/Panel/Rows/Coins/LargePack/Buy");
  ASSERT_EQ(store->started.size(), 1u);
  store->Complete();
  EXPECT_GT(GlobalValue::SavedCoins(), afterVideo);

  // The ad removal button sits on the start menu, so the shop is closed before it is clicked.
  home().OpenShop(false);
  world.Step();
  Click("StartMenu/RemoveAds");
  // The coin pack is already in the list of started purchases, so the newest entry is the one to
  // compare.
  ASSERT_EQ(store->started.back(), "com.tolvane.removeads");
  store->Complete();
  EXPECT_TRUE(GlobalValue::RemoveAds());
}

TEST_F(Shop, ShortOfCoinsThePopupOffersTheVideo) {
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  GlobalValue::SetSavedCoins(0);
  // With no darts held, the dart limit cannot be what stops the purchase; the lack of coins is.
  GlobalValue::SetBullets(0);
  Click("Shop/Panel/Rows/Coins/Darts/Buy");
  auto* popup = engine::FindFirst<game::NotEnoughCoins>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsShowing());
  // The popup stops game time, so whatever closes it has to set the scale back to 1 or the game
  // would stay frozen.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  ASSERT_TRUE(popup->watchAdBtn && popup->watchAdBtn->activeInHierarchy());
  popup->watchAdBtn->Get<engine::Button>()->Press();
  // No step follows, so the reward, the closing and the restored time scale must all happen within
  // this call.
  net->Finish();
  EXPECT_FALSE(popup->IsShowing());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_GT(GlobalValue::SavedCoins(), 0.0f);
}

TEST_F(Shop, TheSpecialOfferShowsItsDiscountAndSellsThroughTheStore) {
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  home().OpenShop(false);
  home().openSpecialOffer();
  world.Step();
  ASSERT_TRUE(Shown("SpecialOffer/Panel/Content"));
  // The old price and the coin amount are taken from the settings document, while the discount
  // below is a fixed text that the document's numbers must work out to.
  const auto& o = game::RemoteConfigManager::Document().Offer;
  EXPECT_EQ(TextAt("SpecialOffer/Panel/Content/OldPrice"), o.old_price);
  EXPECT_EQ(TextAt("SpecialOffer/Panel/Content/Discount/Text"), "60%\nOff");
  const float coins = GlobalValue::SavedCoins();
  Click("SpecialOffer/Panel/Content/Buy");
  ASSERT_EQ(store->started.back(), "com.tolvane.special_offer");
  // Completing the purchase has to add exactly the offered coins and close the offer as well, both
  // without a further step.
  store->Complete();
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), coins + static_cast<float>(o.coin_qty));
  EXPECT_FALSE(Shown("SpecialOffer"));
}

TEST_F(Shop, ThePagesDraw) {
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  auto renderer = engine::Renderer::CreateHeadless(1280, 720);
  ASSERT_TRUE(renderer);
  const char* dir = std::getenv("SB_SCREENS_DIR");
  // The order matches the page numbers, since the loop index picks both the page and the file
  // name.
  const char* names[] = {"shop_coins", "shop_upgrades", "shop_items", "shop_heroes"};
  for (int i = 0; i < 4; ++i) {
    Page(i);
    world.Step();
    renderer->DrawFrame();
    // Without the variable nothing is written, and the test then shows that the pages can be
    // switched and drawn without a failure.
    if (dir) {
      EXPECT_TRUE(renderer->SaveScreenshot(std::string(dir) + "/" + names[i] + ".png"));
    }
  }
}

}  // namespace
