// The remote configuration manager: what each origin of the document does, how a short or odd
// document is applied, that every set-up step runs on its own, the promotion pick, the update
// offers and the end of the boot.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ServiceFakes.h"
#include "core/AnalyticsEvents.h"
#include "core/RemoteConfigManager.h"
#include "core/VersionNumber.h"
#include "engine/core/Random.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/testing/World.h"
#include "services/NotificationScheduler.h"

namespace {

using engine::ConfigOrigin;
using game::RemoteConfigManager;
using game::VersionNumber;
using servicetest::FakeAds;
using servicetest::FakeBootScreen;
using servicetest::FakeNotifications;
using servicetest::FakeRemoteConfig;
using servicetest::FakeUpdateOffer;

// The fixture builds a whole boot scene from fakes, with a real manager and a real notification
// scheduler in it. Tests either complete the fetch through the fake service, which follows the
// delayed path, or call InItData directly to run the set-up at once.
class RemoteConfigManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Analytics::SetClient(analytics);
    engine::RemoteConfig::SetService(config);
    engine::Notifications::SetService(notifications);
    // These flags are static and last for the whole process. Without the reset, a reminder or
    // optional update offer from one test would suppress the one expected in the next.
    RemoteConfigManager::isAlreadyOpen = false;
    RemoteConfigManager::isAlreadySend = false;
    RemoteConfigManager::appVersion = "0.1.0";
    RemoteConfigManager::reachability = [] { return true; };
    world.Create("Analytics").Add<game::AnalyticsEvents>();
    auto& boot = world.Create("Boot");
    bootScreen = &boot.Add<FakeBootScreen>();
    offer = &boot.Add<FakeUpdateOffer>();
    ads = &boot.Add<FakeAds>();
    boot.Add<game::NotificationScheduler>();
    // Added after the boot objects and services, so what the manager sets up already exists when
    // its first frame runs.
    manager = &world.Create("RemoteConfig").Add<RemoteConfigManager>();
    world.Step(3);  // the network watch has looked once
    // Drops the calls made by the scheduler's first frame, so tests start from an empty record.
    notifications->calls.clear();
  }
  // Also called by hand within a test that plays several runs, so it must leave everything ready
  // for another SetUp.
  void TearDown() override {
    engine::Analytics::SetClient(nullptr);
    engine::RemoteConfig::SetService(nullptr);
    engine::Notifications::SetService(nullptr);
    RemoteConfigManager::reachability = nullptr;
    RemoteConfigManager::appVersion = VersionNumber::kBuild;
  }
  int Events(const std::string& name) const {
    int n = 0;
    for (auto& e : analytics->events) n += e.name == name;
    return n;
  }
  int Sent() const { return static_cast<int>(notifications->sent.size()); }

  engine::testing::World world;
  std::shared_ptr<engine::RecordingAnalytics> analytics = std::make_shared<engine::RecordingAnalytics>();
  std::shared_ptr<FakeRemoteConfig> config = std::make_shared<FakeRemoteConfig>();
  std::shared_ptr<FakeNotifications> notifications = std::make_shared<FakeNotifications>();
  RemoteConfigManager* manager = nullptr;
  FakeBootScreen* bootScreen = nullptr;
  FakeUpdateOffer* offer = nullptr;
  FakeAds* ads = nullptr;
};

// Rows 3 and 4, counted from zero, carry the prices 60 and 7 that become buyLivePrice and
// buyDartPrice. These and the health of 9 differ from the built-in values, so it shows whether the
// document was applied.
const char* kDocument = R"({"Player_Health": 9, "ShopItem": [
  {"text": "a", "price": "1", "value": 0}, {"text": "b", "price": "2", "value": 1},
  {"text": "c", "price": "3", "value": 2}, {"text": "d", "price": "60", "value": 1},
  {"text": "e", "price": "7", "value": 3}]})";

// A cached document is applied but still counts as not loaded; only a remote one is both applied
// and free of the report. The default origin leaves the built-in values in force, and the set-up
// and the end of the boot follow in all three cases.
TEST_F(RemoteConfigManagerTest, EveryOriginSetsTheGameUpAndOnlyAFreshOneCountsAsLoaded) {
  const int builtInHealth = RemoteConfigManager::BuiltIn().Player_Health;
  struct Case {
    ConfigOrigin origin;
    bool applied;
    bool reportedNotLoaded;
  };
  bool first = true;
  for (Case c : {Case{ConfigOrigin::Default, false, true}, Case{ConfigOrigin::Cached, true, true},
                 Case{ConfigOrigin::Remote, true, false}}) {
    SCOPED_TRACE(engine::ConfigOriginName(c.origin));
    if (!first) {  // a fresh run
      // One test body plays three runs. The old services are withdrawn, the scene emptied and new
      // fakes made before SetUp, because SetUp installs whatever these members hold at that
      // moment.
      TearDown();
      world.runtime().Reset();
      world.logs().Clear();
      analytics->Clear();
      config = std::make_shared<FakeRemoteConfig>();
      notifications = std::make_shared<FakeNotifications>();
      SetUp();
    }
    first = false;
    EXPECT_EQ(config->fetches, 1);
    EXPECT_EQ(config->environment, RemoteConfigManager::Enviournment_Development);
    // Completing the fetch by hand fixes the moment from which the delays below are measured.
    config->Complete(c.origin, c.origin == ConfigOrigin::Default ? "" : kDocument);
    EXPECT_EQ(manager->jsnData.Player_Health, c.applied ? 9 : builtInHealth);
    EXPECT_EQ(Events("DataNot_Load"), c.reportedNotLoaded ? 1 : 0);
    EXPECT_EQ(world.logs().Count("Data Not Loaded"), c.reportedNotLoaded ? 1 : 0);

    // 0.2 s later the document in force sets everything up.
    world.StepSeconds(0.15f);
    EXPECT_EQ(ads->initialized, 0);
    world.StepSeconds(0.1f);
    EXPECT_EQ(ads->initialized, 1);
    EXPECT_EQ(manager->buyLivePrice, c.applied ? 60 : 50);
    EXPECT_EQ(manager->buyDartPrice, c.applied ? 7 : 5);
    EXPECT_EQ(Sent(), 1);
    EXPECT_FALSE(manager->inAppPromoTitle.empty());
    // ... and the boot ends 2 s after that.
    world.StepSeconds(1.9f);
    EXPECT_EQ(bootScreen->ended, 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(bootScreen->ended, 1);
  }
}

// A list that is too short is dropped by itself and named in one log line, while the call still
// returns true. Only text that is not JSON at all makes it return false.
TEST_F(RemoteConfigManagerTest, ShortOrMalformedDocumentsKeepTheValuesInForce) {
  const game::JsonDatasClass builtIn = RemoteConfigManager::BuiltIn();
  struct Case {
    const char* document;
    const char* loggedKey;  // the one line names this
  };
  const Case cases[] = {
      {R"({"ShopItem": [{"text": "x", "price": "1", "value": 1}]})", "/ShopItem"},
      {R"({"InGame_Promotion": {"Title": [], "ImageURL": [], "OpenURL": []}})", "/InGame_Promotion/Title"},
      {R"({"UpgradeItem": {"life_price": [1]}})", "/UpgradeItem/life_price"},
      {R"({"BrannocNotification": {"DescriptionText": []}})", "/BrannocNotification/DescriptionText"},
      {R"({"Player_Health": )", "not JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    world.logs().Clear();
    // Put back for each case, so that one document's effect cannot hide another's.
    manager->jsnData = builtIn;
    EXPECT_EQ(manager->ApplyDocumentText(c.document, "fetched.json"), std::string(c.loggedKey) != "not JSON");
    // Comparing the serialised documents covers every field that is written out, not just the one
    // the case is about.
    EXPECT_EQ(manager->jsnData.ToJson(), builtIn.ToJson());
    EXPECT_EQ(world.logs().Count(c.loggedKey), 1);
    EXPECT_TRUE(world.logs().Contains("fetched.json"));
  }
  // The rest of a document with one short list still comes in.
  manager->ApplyDocumentText(R"({"Dart_Damage": 77, "ShopItem": []})", "fetched.json");
  EXPECT_EQ(manager->jsnData.Dart_Damage, 77);
  EXPECT_EQ(manager->jsnData.ShopItem.size(), builtIn.ShopItem.size());
}

// Three things are wrong at once: no promotion, too few rows and an unreadable price. Each step
// has to cope alone, so the reminder, the ads and the end of the boot still come.
TEST_F(RemoteConfigManagerTest, EachSetUpStepRunsWhateverTheOthersMeet) {
  // A document held in force without a promotion and with too few shop rows.
  manager->jsnData.InGame_Promotion.Title.clear();
  manager->jsnData.ShopItem.resize(2);
  manager->jsnData.ShopItem[0].price = "oops";
  manager->InItData();
  EXPECT_TRUE(world.logs().Contains("no promotion"));
  EXPECT_TRUE(world.logs().Contains("2 shop rows"));
  // With two rows left there is no row 3 to take a price from, so the earlier price of 50 stays.
  EXPECT_EQ(manager->buyLivePrice, 50);
  EXPECT_EQ(Sent(), 1);
  EXPECT_EQ(ads->initialized, 1);
  world.StepSeconds(2.1f);
  EXPECT_EQ(bootScreen->ended, 1);

  // Prices are whole numbers; anything else reads 0.
  for (auto [text, value] : std::vector<std::pair<std::string, int>>{
           {"50", 50}, {"0", 0}, {"abc", 0}, {"5x", 0}, {"", 0}, {"1.5", 0}, {"99999999999", 0}})
    EXPECT_EQ(RemoteConfigManager::ParsePrice(text), value) << text;
}

TEST_F(RemoteConfigManagerTest, NoBootEndingBehindAPopupOrWithoutNetwork) {
  manager->isPopup = true;
  manager->InItData();
  // Waits past the 2 s delay, so a count of 0 means that the ending was held back and not merely
  // late.
  world.StepSeconds(2.5f);
  EXPECT_EQ(bootScreen->ended, 0);
  manager->isPopup = false;
  RemoteConfigManager::reachability = [] { return false; };
  // The network state is kept from the last look, so the watch needs frames to ask the replaced
  // function before NetworkAvailabilty can change.
  world.Step(2);
  EXPECT_FALSE(manager->NetworkAvailabilty());
  manager->InItData();
  world.StepSeconds(2.5f);
  EXPECT_EQ(bootScreen->ended, 0);
}

TEST_F(RemoteConfigManagerTest, ThePromotionPickCoversEveryPromotionAndLeavesTheGameGeneratorAlone) {
  auto& p = manager->jsnData.InGame_Promotion;
  p.Title = {"A", "B", "C"};
  // Two entries against three titles and links, so only indices 0 and 1 can be drawn and "C" must
  // never appear.
  p.ImageURL = {"", ""};  // the shortest list bounds the pick
  p.OpenURL = {"https://a.invalid/", "https://b.invalid/", "https://c.invalid/"};
  engine::Random::Seed(1234);
  // A copy of the generator's full state. Even a single number drawn from it by the promotion pick
  // would make the comparison at the end fail, and seeded game sequences would shift.
  const std::mt19937_64 before = engine::Random::Generator();
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    manager->InItData();
    seen.insert(manager->inAppPromoTitle);
    // Title and link have to come from one index: the link of "A" appears exactly when its title
    // does.
    EXPECT_EQ(manager->appOpenURL == "https://a.invalid/", manager->inAppPromoTitle == "A");
  }
  EXPECT_EQ(seen, (std::set<std::string>{"A", "B"}));
  EXPECT_TRUE(engine::Random::Generator() == before);

  p.Title = {"Only"};
  p.ImageURL = {""};
  p.OpenURL = {"https://only.invalid/"};
  // With a single promotion the only valid index is 0, the edge where a range computed one too
  // long would read past the list.
  manager->InItData();
  EXPECT_EQ(manager->inAppPromoTitle, "Only");
}

// Versions are compared part by part as whole numbers, with missing parts counting as 0: 1.10 is
// above 1.9 because 10 > 9, and 1.5.0 equals 1.5. If either side is unreadable the answer is
// empty, which is different from false.
TEST(VersionNumber, DottedWholeNumbersInAnyLocale) {
  struct Case {
    const char* a;
    const char* b;
    std::optional<bool> less;
  };
  const Case cases[] = {
      {"1.4", "1.5", true},
      {"1.4.2", "1.5", true},
      {"1.5", "1.5", false},
      {"1.5.0", "1.5", false},
      {"1.10", "1.9", false},
      {"1.9", "1.10", true},
      {"0.1.0", "0.1", false},
      {"2", "10", true},
      {"1.4", "", std::nullopt},
      {"1.4", "1,5", std::nullopt},
      {"abc", "1.5", std::nullopt},
      {"1..4", "1.5", std::nullopt},
      {"1.4-beta", "1.5", std::nullopt},
      {"-1", "1", std::nullopt},
      {"1.4.", "1.5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(VersionNumber::Less(c.a, c.b), c.less) << c.a << " < " << c.b;
  EXPECT_EQ(VersionNumber::FromNumber(1.5f), "1.5");
  // 0.1f is stored as roughly 0.10000000149, so the conversion has to give the short form and not
  // all the digits. Negative numbers and NaN have no version and give empty text.
  EXPECT_EQ(VersionNumber::FromNumber(0.1f), "0.1");
  EXPECT_EQ(VersionNumber::FromNumber(2.0f), "2");
  EXPECT_EQ(VersionNumber::FromNumber(-1.0f), "");
  EXPECT_EQ(VersionNumber::FromNumber(NAN), "");
  // The build's own version must be readable, since an unreadable one would quietly switch off the
  // update offers.
  EXPECT_TRUE(VersionNumber::Parse(VersionNumber::kBuild).has_value());
}

// A version below the older limit gets the compulsory offer on every set-up, if that check is
// active. Otherwise a version below the newest gets the optional one: 1.4 against limits 1.0 and
// 1.6 is not below the first but is below the second. For 1.10 against 1.9 nothing is offered,
// which a decimal comparison would get wrong.
TEST_F(RemoteConfigManagerTest, UpdateOffersAsTheDocumentSays) {
  struct Case {
    const char* app;
    bool fixActive;
    float older;
    bool showUpdate;
    float newest;
    std::vector<std::string> offers;  // after two set-ups in one run
  };
  const std::vector<Case> cases = {
      {"1.4", true, 1.5f, false, 0.0f, {"compulsory", "compulsory"}},
      {"1.4.2", true, 1.5f, false, 0.0f, {"compulsory", "compulsory"}},
      {"1.5", true, 1.5f, false, 0.0f, {}},
      {"1.10", true, 1.9f, true, 1.9f, {}},
      {"1.4", false, 1.5f, true, 1.6f, {"optional"}},  // once a run
      {"1.4", true, 1.0f, true, 1.6f, {"optional"}},
      {"1.6", false, 0.0f, true, 1.6f, {}},
      {"abc", true, 1.5f, true, 1.6f, {}},  // an unreadable version offers nothing
      {"1.4", true, -1.0f, true, NAN, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.app) + " older " + std::to_string(c.older) + " newest " +
                 std::to_string(c.newest));
    RemoteConfigManager::appVersion = c.app;
    // Makes each case a new run; otherwise the first optional offer would silence the later ones.
    RemoteConfigManager::isAlreadyOpen = false;
    offer->offers.clear();
    manager->jsnData.FixUpdateVersion.active = c.fixActive;
    manager->jsnData.FixUpdateVersion.OlderVersion_Code = c.older;
    manager->jsnData.Show_Update = c.showUpdate;
    manager->jsnData.Game_Version = c.newest;
    manager->InItData();
    // The second set-up shows the difference: the compulsory offer is repeated, the optional one
    // is not.
    manager->InItData();
    EXPECT_EQ(offer->offers, c.offers);
  }
}

// The fetch completes twice and the set-up runs twice, so the ads are initialised twice, yet only
// one reminder is sent in the run.
TEST_F(RemoteConfigManagerTest, OneReminderARunAndLaterCopiesRemoveThemselves) {
  config->Complete(ConfigOrigin::Remote, kDocument);
  // Longer than the 0.2 s delay, so the first set-up has finished before the second document
  // arrives.
  world.StepSeconds(0.3f);
  config->Complete(ConfigOrigin::Remote, kDocument);
  world.StepSeconds(0.3f);
  EXPECT_EQ(Sent(), 1);
  EXPECT_EQ(ads->initialized, 2);

  // The boot scene loaded again makes a second manager, which gives way to the first.
  auto& again = world.Create("RemoteConfig again");
  again.Add<RemoteConfigManager>();
  world.Step();
  EXPECT_EQ(RemoteConfigManager::Instance.get(), manager);
  // Still one fetch: the second manager gives way before it asks the service for a document of its
  // own.
  EXPECT_EQ(config->fetches, 1);
}

}  // namespace
