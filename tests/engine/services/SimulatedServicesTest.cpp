// The desktop ad networks and store: adverts that load at their fill rate and run on screen in
// real time, a purchase panel with Buy and Cancel, receipts kept in the data folder, and the
// settings file read with clear messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/services/SimulatedAdPanel.h"
#include "engine/services/SimulatedStore.h"
#include "engine/services/SimulatedStorePanel.h"
#include "engine/testing/InputEvents.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// Copies the strings, so the list stays valid after the panel and its Text components are gone.
std::vector<std::string> TextsUnder(const SceneObject& o) {
  std::vector<std::string> out;
  for (Text* t : o.GetAllInChildren<Text>()) out.push_back(t->text);
  return out;
}
// Looks for a part of a text, so the tests depend on the key phrase and not on the full wording of
// a label.
bool AnyContains(const std::vector<std::string>& texts, const std::string& s) {
  for (auto& t : texts)
    if (t.find(s) != std::string::npos) return true;
  return false;
}

// Records what the networks report: opens counts the adverts shown, and closes lists each ending
// with its format and outcome, in order. The tests step the world to let adverts load and run,
// then read these two.
class SimulatedAds : public ::testing::Test {
 protected:
  engine::testing::World world;
  SimulatedAdSettings ads;
  std::vector<std::pair<AdFormat, AdOutcome>> closes;
  int opens = 0;

  // Builds a network with short, known times that the step lengths in the tests rely on: 1 s to
  // load, 2 s before a retry, an interstitial of 5 s that can be closed after 3 s, and a rewarded
  // video of 8 s. With the default fill of 1, each load finds an advert.
  std::shared_ptr<SimulatedAdNetwork> Make(float fill = 1.0f) {
    AdNetworkSettings n;
    n.name = "Test network";
    n.fillRate = fill;
    n.loadSeconds = 1.0f;
    n.retrySeconds = 2.0f;
    ads.interstitialSeconds = 5.0f;
    ads.interstitialCloseAfter = 3.0f;
    ads.rewardedSeconds = 8.0f;
    auto net = std::make_shared<SimulatedAdNetwork>(n, ads, 42);
    net->opened.Subscribe([this](AdFormat, const std::string&) { ++opens; });
    net->closed.Subscribe([this](AdFormat f, const std::string&, AdOutcome o) { closes.push_back({f, o}); });
    return net;
  }
  // The time scale is global, and one test sets it to 0. Without this reset the tests that follow
  // would run with game time stopped.
  void TearDown() override { Time::SetTimeScale(1.0f); }
};

TEST_F(SimulatedAds, LoadsAfterItsSecondsAndShowsAMarkedPanelThatCountsRealTime) {
  auto net = Make();
  EXPECT_FALSE(net->IsReady(AdFormat::Interstitial));
  net->Initialize();
  // Initialize only starts the loading; an advert is ready once its load time has been stepped
  // through.
  EXPECT_FALSE(net->IsReady(AdFormat::Interstitial));
  // Slightly more than the 1 s load time, so rounding in the frame steps cannot leave the load
  // just short of done.
  world.StepSeconds(1.05f);
  ASSERT_TRUE(net->IsReady(AdFormat::Interstitial));
  ASSERT_TRUE(net->Show(AdFormat::Interstitial, "level_finish"));
  EXPECT_EQ(opens, 1);
  // The rewarded video has had the same second to load, so it is the open interstitial that makes
  // Show return false.
  EXPECT_FALSE(net->Show(AdFormat::Rewarded, "get_coins"));  // one at a time
  SimulatedAdPanel* panel = net->panel();
  ASSERT_NE(panel, nullptr);
  auto texts = TextsUnder(panel->object());
  EXPECT_TRUE(AnyContains(texts, "SIMULATED ADVERTISEMENT"));
  EXPECT_TRUE(AnyContains(texts, "Placement: level_finish"));
  // The high order puts the panel in front of canvases with ordinary sorting orders.
  EXPECT_GE(panel->object().Get<Canvas>()->sortingOrder, 32000);

  // Game time stands still under it; the advert's own seconds run on.
  Time::SetTimeScale(0.0f);
  // One second in, the 3 s before closing have not passed, so PressClose does nothing. Another 2.1
  // s makes 3.1 s and the same press works, although the time scale is 0 throughout.
  world.StepSeconds(1.0f);
  EXPECT_FALSE(panel->CanClose());
  panel->PressClose();
  EXPECT_TRUE(closes.empty());
  world.StepSeconds(2.1f);
  EXPECT_TRUE(panel->CanClose());
  panel->PressClose();
  ASSERT_EQ(closes.size(), 1u);
  // An interstitial closed at 3.1 of its 5 s still counts as finished; a rewarded video closed
  // early counts as skipped.
  EXPECT_EQ(closes[0], (std::pair{AdFormat::Interstitial, AdOutcome::Finished}));
  EXPECT_FALSE(net->IsShowing());
  // The next one loads by itself.
  world.Step(2);
  EXPECT_EQ(FindByName("Simulated Advertisement"), nullptr);
  // Loading starts again only after the close, so the next advert needs its full second before it
  // is ready.
  EXPECT_FALSE(net->IsReady(AdFormat::Interstitial));
  world.StepSeconds(1.05f);
  EXPECT_TRUE(net->IsReady(AdFormat::Interstitial));
}

// Shows the same video twice: closed after 2 s it ends as Skipped, left alone for 8 s it ends as
// Finished without a press.
TEST_F(SimulatedAds, ARewardedVideoPaysOnlyWhenItRunsToItsEnd) {
  auto net = Make();
  net->Initialize();
  world.StepSeconds(1.05f);
  ASSERT_TRUE(net->Show(AdFormat::Rewarded, "get_coins"));
  world.StepSeconds(2.0f);
  net->panel()->PressClose();  // skipping is always allowed
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].second, AdOutcome::Skipped);
  world.StepSeconds(1.05f);
  ASSERT_TRUE(net->Show(AdFormat::Rewarded, "get_coins"));
  world.StepSeconds(7.9f);
  EXPECT_EQ(closes.size(), 1u);
  ASSERT_NE(net->panel(), nullptr);
  // The countdown rounds up: at 7.9 of 8 s there is 0.1 s left and the label still says 1 s.
  EXPECT_NE(net->panel()->countdownText()->text.find("Reward in 1 s"), std::string::npos);
  // Brings the video to 8.1 s, past its end, where it closes by itself.
  world.StepSeconds(0.2f);
  ASSERT_EQ(closes.size(), 2u);
  EXPECT_EQ(closes[1].second, AdOutcome::Finished);
}

TEST_F(SimulatedAds, FillRateDecidesWhetherALoadFindsAnAdvert) {
  auto never = Make(0.0f);
  never->Initialize();
  // Twenty seconds leave room for several loads and their 2 s retries, and none may succeed at a
  // fill rate of 0.
  world.StepSeconds(20.0f);
  EXPECT_FALSE(never->IsReady(AdFormat::Rewarded));
  // At one half, some loads of a long run find one and others are retried.
  auto half = Make(0.5f);
  half->Initialize();
  int ready = 0, shows = 0;
  for (int i = 0; i < 40; ++i) {
    world.StepSeconds(1.0f);
    if (half->IsReady(AdFormat::Rewarded)) {
      ++ready;
      half->Show(AdFormat::Rewarded, "x");
      // Closing at once frees the network to load again, so the loop samples as many loads as it
      // can in its 40 seconds.
      half->panel()->PressClose();
      ++shows;
    }
  }
  // Wide bounds, 4 to 19 shows: the test is about finding a mix of hits and misses, not an exact
  // rate.
  EXPECT_GT(shows, 3);
  EXPECT_LT(shows, 20);
}

// Show refuses while an advert is up, so one whose panel has vanished must still report an end, or
// the network would stay blocked. Failed keeps this case apart from a player's own close.
TEST_F(SimulatedAds, APanelRemovedFromOutsideEndsItsAdvertAsFailed) {
  auto net = Make();
  net->Initialize();
  world.StepSeconds(1.05f);
  ASSERT_TRUE(net->Show(AdFormat::Interstitial, "dead_screen"));
  Destroy(net->panel()->object());
  world.Step();
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].second, AdOutcome::Failed);
  EXPECT_FALSE(net->IsShowing());
}

// Writes down what the store reports, by product id. ProcessPurchase answers Complete straight
// away, so a purchase is settled within that call.
class RecordingListener : public IStoreListener {
 public:
  int initialized = 0;
  std::vector<std::string> processed;
  std::vector<std::pair<std::string, PurchaseFailureReason>> failed;
  void OnInitialized() override { ++initialized; }
  // Needs no record: a failed start shows as initialized staying at 0.
  void OnInitializeFailed(InitializationFailureReason) override {}
  PurchaseProcessingResult ProcessPurchase(const StoreProduct& p) override {
    processed.push_back(p.definition.id);
    return PurchaseProcessingResult::Complete;
  }
  void OnPurchaseFailed(const StoreProduct& p, PurchaseFailureReason r) override {
    failed.push_back({p.definition.id, r});
  }
};

class SimulatedStoreTest : public ::testing::Test {
 protected:
  engine::testing::World world;
  std::filesystem::path dir;
  SimulatedStoreSettings settings;
  // One product of each kind, because only the non-consumable one is kept as a receipt. Only
  // "pack" gets a title and price in SetUp; "noads" can be bought without such an entry.
  std::vector<ProductDefinition> products{{"pack", ProductType::Consumable, {}},
                                          {"noads", ProductType::NonConsumable, {}}};
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("sb_store_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // The folder is removed but not created, so a store starts without one unless the test makes
    // it.
    std::filesystem::remove_all(dir);
    settings.products = {{"pack", "Coin pack", "0.99", "EUR", true}};
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Each call builds a new store over the same folder, which stands for another start of the game.
  std::shared_ptr<SimulatedStore> Make() { return std::make_shared<SimulatedStore>(settings, dir); }
};

TEST_F(SimulatedStoreTest, ThePanelSaysNoMoneyIsChargedAndBuyOrCancelEndsThePurchase) {
  auto store = Make();
  RecordingListener l;
  store->Initialize(products, &l);
  // The listener hears of the start within Initialize, before any frame is stepped.
  EXPECT_EQ(l.initialized, 1);
  const StoreProduct* pack = store->FindProduct("pack");
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->localizedPrice, "0.99");
  EXPECT_EQ(pack->isoCurrencyCode, "EUR");
  store->InitiatePurchase("pack");
  ASSERT_NE(store->panel(), nullptr);
  auto texts = TextsUnder(store->panel()->object());
  EXPECT_TRUE(AnyContains(texts, "no money is charged"));
  EXPECT_TRUE(AnyContains(texts, "Coin pack"));
  // The second request fails without touching the first: the panel stays open and its Cancel
  // button still ends the original purchase, which gives the second entry in failed.
  store->InitiatePurchase("pack");  // a second one while the first is open
  ASSERT_EQ(l.failed.size(), 1u);
  EXPECT_EQ(l.failed[0].second, PurchaseFailureReason::ExistingPurchasePending);
  store->panel()->cancelButton()->Press();
  ASSERT_EQ(l.failed.size(), 2u);
  EXPECT_EQ(l.failed[1], (std::pair{std::string("pack"), PurchaseFailureReason::UserCancelled}));
  EXPECT_TRUE(l.processed.empty());
  world.Step();
  store->InitiatePurchase("pack");
  store->panel()->buyButton()->Press();
  // One entry only, since the cancelled purchase never reached ProcessPurchase.
  EXPECT_EQ(l.processed, std::vector<std::string>{"pack"});
  EXPECT_FALSE(std::filesystem::exists(store->receiptsFile()));  // consumables leave no receipt
}

// The inner block destroys the first store before the second is built, so ownership can pass
// between them only through the folder.
TEST_F(SimulatedStoreTest, NonConsumablesAreKeptAndComeBackAtTheNextStart) {
  {
    auto store = Make();
    RecordingListener l;
    store->Initialize(products, &l);
    store->InitiatePurchase("noads");
    store->panel()->Buy();
    EXPECT_EQ(l.processed, std::vector<std::string>{"noads"});
    EXPECT_EQ(store->Owned(), std::set<std::string>{"noads"});
  }
  world.Step();
  auto again = Make();
  RecordingListener l2;
  again->Initialize(products, &l2);
  // The owned product arrives through ProcessPurchase during Initialize, with no purchase started,
  // so a listener handles restored and new purchases by the same path.
  EXPECT_EQ(l2.processed, std::vector<std::string>{"noads"});
}

TEST_F(SimulatedStoreTest, AMalformedReceiptsFileIsNamedAndHoldsNothing) {
  std::filesystem::create_directories(dir);
  // This is valid JSON with a number where the list belongs, so it tests the check of the type and
  // not the parser. The message has to name the file, the key and what was expected.
  std::ofstream(dir / "receipts.json") << "{\"nonConsumables\": 7}";
  auto store = Make();
  RecordingListener l;
  store->Initialize(products, &l);
  EXPECT_TRUE(l.processed.empty());
  EXPECT_TRUE(world.logs().Contains("receipts.json: /nonConsumables: expected a list of product ids"));
}

TEST_F(SimulatedStoreTest, KeysAndPadDriveThePanelWhileItAloneHasThem) {
  auto store = Make();
  RecordingListener l;
  store->Initialize(products, &l);
  // Press and release each get a frame of their own, so the next key is seen as a new press.
  auto key = [&](Key k) {
    Input::Get().HandleEvent(engine::testing::KeyEvent(k, true));
    world.Step();
    Input::Get().HandleEvent(engine::testing::KeyEvent(k, false));
    world.Step();
  };
  EXPECT_FALSE(UiSystem::OverlayOpen());
  store->InitiatePurchase("pack");
  EXPECT_TRUE(UiSystem::OverlayOpen());
  world.Step();
  key(Key::Escape);
  ASSERT_EQ(l.failed.size(), 1u);
  EXPECT_EQ(l.failed[0].second, PurchaseFailureReason::UserCancelled);
  EXPECT_FALSE(UiSystem::OverlayOpen());
  store->InitiatePurchase("pack");
  world.Step();
  // Buy has the focus at first. If the left arrow did not bring it back from Cancel, Return would
  // cancel and processed would stay empty.
  key(Key::RightArrow);  // to Cancel
  key(Key::LeftArrow);   // back to Buy
  key(Key::Return);
  EXPECT_EQ(l.processed, std::vector<std::string>{"pack"});
  EXPECT_FALSE(UiSystem::OverlayOpen());
}

// Shows the three ways a bad value is handled: a wrong type or a path leaving the folder falls
// back to the default, a number out of range is moved to the nearest limit (-2 to 0, 1.5 to 1),
// and an unusable list entry is dropped.
TEST(ServiceSettingsTest, WrongValuesAreNamedAndDefaultsStandIn) {
  engine::testing::World world;
  Json j = Json::parse(R"({
    "ads": {"rewardedSeconds": "long", "interstitialSeconds": -2,
            "networks": [{"name": "A", "fillRate": 1.5}, 3]},
    "store": {"receiptsFile": "../../etc/receipts", "products": [{"price": "1"}, {"id": "p", "price": "2.49"}]}
  })");
  ServiceSettings s = ServiceSettings::FromJson(j, "services.json");
  // Compares with a default-constructed struct, so the test keeps working when the default
  // changes.
  EXPECT_FLOAT_EQ(s.ads.rewardedSeconds, SimulatedAdSettings{}.rewardedSeconds);
  EXPECT_FLOAT_EQ(s.ads.interstitialSeconds, 0.0f);
  ASSERT_EQ(s.ads.networks.size(), 1u);
  EXPECT_FLOAT_EQ(s.ads.networks[0].fillRate, 1.0f);
  EXPECT_EQ(s.store.receiptsFile, "receipts.json");
  ASSERT_EQ(s.store.products.size(), 1u);
  // The first product has no id and is dropped, so "p" moves to index 0 here. The log still uses
  // the position in the file, where /store/products/0 is the dropped one.
  EXPECT_EQ(s.store.products[0].price, "2.49");
  for (const char* where : {"services.json: /ads/rewardedSeconds", "services.json: /ads/interstitialSeconds",
                            "services.json: /ads/networks/0/fillRate", "services.json: /ads/networks/1",
                            "services.json: /store/receiptsFile", "services.json: /store/products/0"})
    EXPECT_TRUE(world.logs().Contains(where)) << where;
}

// Reads the real settings, so a warning from any value in them fails the test, as does a changed
// number of networks or a missing product for removing adverts.
TEST(ServiceSettingsTest, TheShippedFileReadsCleanly) {
  engine::testing::World world;
  ServiceSettings s = ServiceSettings::Load();
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 0);
  EXPECT_EQ(s.ads.networks.size(), 2u);
  EXPECT_NE(s.store.Find("com.tolvane.removeads"), nullptr);
}

}  // namespace
