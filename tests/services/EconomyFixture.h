/*
 * Puts in-memory and scripted engine services in place before each test and clears them
 * afterwards, so that shop, ad and purchase code runs against answers the test decides. SetUp
 * installs the services first and creates the scene objects second; the ad, purchase, popup and
 * row builders then add a component, fill in its fields and step the world once, so that its first
 * frame finds everything wired. A test acts through those components, steers the outcome through
 * the store, the network or the clock variable, and reads the result from saved values, logs and
 * the recorded events.
 */
#pragma once
// The economy's test bench: an in-memory store, recorded sounds and analytics, the tuning holder,
// a sound manager with named effects, a scripted ad network and a scripted store behind the real
// ad and purchase controllers, and builders for shop rows and the shortage popup.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/AnalyticsEvents.h"
#include "core/GlobalValue.h"
#include "core/RemoteConfigManager.h"
#include "core/SoundManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/ScriptedAdNetwork.h"
#include "engine/services/ScriptedStore.h"
#include "engine/testing/SoundCapture.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "services/Purchaser.h"
#include "ui/NotEnoughCoins.h"
#include "ui/ShopItemUI.h"

namespace econtest {

// The main menu's game-mode object, as far as the shop asks for it.
class FakeGameMode : public engine::Component {};

// Being inline, it is one variable for every source file that includes this header. SetUp puts it
// back, so time moved by one test does not carry into the next.
inline double gClock = 1'800'000'000.0;  // the wall clock the ad controller reads

class Economy : public ::testing::Test {
 protected:
  // Declared first and therefore destroyed last: scene objects outlive the fixture's own handles
  // to the services.
  engine::testing::World world;
  engine::testing::SoundCapture sounds;
  std::shared_ptr<engine::RecordingAnalytics> events = std::make_shared<engine::RecordingAnalytics>();
  std::shared_ptr<engine::ScriptedAdNetwork> network = std::make_shared<engine::ScriptedAdNetwork>("First");
  std::shared_ptr<engine::ScriptedStore> store = std::make_shared<engine::ScriptedStore>();
  game::RemoteConfigManager* rc = nullptr;
  game::SoundManager* sound = nullptr;

  void SetUp() override {
    engine::SettingsStore::Instance().OpenInMemory();
    game::GlobalValue::ResetRunValues();
    engine::Time::SetTimeScale(1.0f);
    // The fake is registered under a name that differs from its C++ class, so code that asks for
    // the type by the text "GameMode" gets this one.
    engine::Types::Register<FakeGameMode>("GameMode");
    engine::Analytics::SetClient(events);
    engine::AdNetworks::Set({network});
    engine::Stores::Set(store);
    gClock = 1'800'000'000.0;
    // The lambda reads the variable at each call, so a test moves the controller's time simply by
    // assigning to gClock.
    game::AdsManager::wallClock = [] { return gClock; };
    world.Create("Analytics").Add<game::AnalyticsEvents>();
    rc = &world.Create("RemoteConfig").Add<game::RemoteConfigManager>();
    rc->jsnData.G_Status = true;
    auto& s = world.Create("Sound");
    sound = &s.Add<game::SoundManager>();
    // Each clip has its own name, which is what tells the silent effects apart once they have been
    // played.
    sound->soundNotEnoughCoin = engine::AudioClip::Silence("short", 0.2f);
    sound->soundUpgrade = engine::AudioClip::Silence("upgrade", 0.2f);
    sound->soundClick = engine::AudioClip::Silence("click", 0.1f);
  }
  // Everything cleared here is static and would otherwise reach into the next test. It runs before
  // the fixture's members are destroyed, so the scene objects still exist while the services are
  // withdrawn.
  void TearDown() override {
    engine::AdNetworks::Set({});
    engine::Stores::Set(nullptr);
    engine::Analytics::SetClient(nullptr);
    game::AdsManager::wallClock = nullptr;
    game::Purchaser::m_StoreController = nullptr;
    game::Purchaser::m_StoreExtensionProvider = nullptr;
    engine::Time::SetTimeScale(1.0f);
  }

  // Returns the manager's live document, not a copy: a change made through it is what the
  // controllers read next.
  game::JsonDatasClass& doc() { return rc->jsnData; }

  game::AdsManager& MakeAds(float timePerWatch = 3600.0f) {
    auto& ads = world.Create("Ads").Add<game::AdsManager>();
    // Set between Add and the first Step, so start-up code already sees the test's value instead
    // of the component's own default.
    ads.timePerWatch = timePerWatch;
    world.Step();
    return ads;
  }
  game::Purchaser& MakePurchaser() {
    auto& p = world.Create("Purchaser").Add<game::Purchaser>();
    world.Step();
    return p;
  }
  void MakeGameMode() { world.Create("GameMode").Add<FakeGameMode>(); }

  // The pointers are borrowed from the world and are good only as long as the objects they name
  // exist.
  struct Popup {
    game::NotEnoughCoins* popup = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* watch = nullptr;
    engine::SceneObject* buy = nullptr;
    engine::Text* headline = nullptr;
  };
  // Children are made before the component, and its four fields are filled before the step.
  // Stepping earlier would run the popup's first frame with null fields.
  Popup MakePopup() {
    Popup p;
    auto& root = world.Create("NotEnoughCoins");
    p.panel = &world.Create("Panel", &root);
    p.headline = &world.Create("Headline", p.panel).Add<engine::Text>();
    p.watch = &world.Create("Watch", p.panel);
    p.watch->Add<engine::Button>();
    p.buy = &world.Create("Buy", p.panel);
    p.buy->Add<engine::Button>();
    p.popup = &root.Add<game::NotEnoughCoins>();
    p.popup->Panel = p.panel;
    p.popup->headlineTxt = p.headline;
    p.popup->watchAdBtn = p.watch;
    p.popup->BuyItemBtn = p.buy;
    world.Step();
    return p;
  }

  struct Row {
    game::ShopItemUI* row = nullptr;
    engine::Text* price = nullptr;
    engine::Text* amount = nullptr;
    engine::Text* caption = nullptr;
    engine::Text* countdown = nullptr;
    engine::SceneObject* video = nullptr;
  };
  // The type is part of the object's name, and sfx names the reward clip, so a test with several
  // rows can give each its own recognisable sound.
  Row MakeRow(game::ITEM_TYPE type, const char* sfx = "granted") {
    Row r;
    auto& o = world.Create(std::string("Row ") + game::ItemTypeName(type));
    r.row = &o.Add<game::ShopItemUI>();
    r.row->itemType = type;
    r.row->soundRewarded = engine::AudioClip::Silence(sfx, 0.2f);
    r.price = &world.Create("Price", &o).Add<engine::Text>();
    r.amount = &world.Create("Amount", &o).Add<engine::Text>();
    r.caption = &world.Create("Caption", &o).Add<engine::Text>();
    r.countdown = &world.Create("Countdown", &o).Add<engine::Text>();
    r.video = &world.Create("Video", &o);
    r.row->priceTxt = r.price;
    r.row->rewardedTxt = r.amount;
    r.row->buyBtnTxt = r.caption;
    r.row->rewardTimeCountDownTxt = r.countdown;
    r.row->watchVideocontainer = r.video;
    world.Step();
    return r;
  }

  int Events(const std::string& name) const {
    int n = 0;
    // A comparison adds 1 when it holds and 0 otherwise, so the sum is the number of events with
    // exactly this name.
    for (auto& e : events->events) n += e.name == name;
    return n;
  }
  // The button is looked for among the parameter keys, not their values; HasEventWith below does
  // the reverse.
  bool Clicked(const std::string& button) const {
    for (auto& e : events->events)
      if (e.name == "Button_Click")
        for (auto& [k, v] : e.params)
          if (k == button) return true;
    return false;
  }
  // Parameter values are variants. Those that hold no string are passed over, so a numeric 5 does
  // not match the text "5".
  bool HasEventWith(const std::string& name, const std::string& value) const {
    for (auto& e : events->events)
      if (e.name == name)
        for (auto& [k, v] : e.params)
          if (auto* s = std::get_if<std::string>(&v); s && *s == value) return true;
    return false;
  }
};

}  // namespace econtest
