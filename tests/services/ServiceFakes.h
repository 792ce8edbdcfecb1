/*
 * Records calls in plain public fields that a test reads back. The configuration fake also drives
 * the flow: Subscribe stores a handler, and Complete puts the new document in place before it runs
 * the handlers, so a GetJson call made inside one already reads the new text. The notification
 * fake keeps one ordered list of calls, so the order of cancelling, registering and sending can be
 * checked. The update, ads and boot fakes are components as well, so a scene object can carry
 * them.
 */
#pragma once
// Stand-ins for the remote configuration service, the notification service, the update window,
// the ads and the boot screen, recording what the remote configuration asks of them.
#include <memory>
#include <string>
#include <vector>

#include "core/IAds.h"
#include "core/IBootScreen.h"
#include "core/IUpdateOffer.h"
#include "engine/core/Component.h"
#include "engine/services/INotifications.h"
#include "engine/services/IRemoteConfig.h"

namespace servicetest {

class FakeRemoteConfig : public engine::IRemoteConfig {
 public:
  int Subscribe(FetchCompleted h) override {
    handlers.push_back(std::move(h));
    // The id is the slot's index plus one: the first handler gets 1, the second 2.
    return static_cast<int>(handlers.size());
  }
  // Empties the slot instead of erasing it, so the ids given out earlier still match their
  // handlers. The id is used as an index unchecked, so it must be one that Subscribe returned.
  void Unsubscribe(int id) override { handlers[id - 1] = nullptr; }
  void SetEnvironmentID(const std::string& id) override { environment = id; }
  void FetchConfigs(const nlohmann::json&, const nlohmann::json&) override { ++fetches; }
  std::string GetJson(const std::string& key, const std::string& fallback) const override {
    // Another key, or an empty document, gives the caller's fallback.
    return key == "vorizJson" && !document.empty() ? document : fallback;
  }
  // The fetch ends with `origin`; the configuration then holds `doc` under "vorizJson".
  void Complete(engine::ConfigOrigin origin, std::string doc) {
    document = std::move(doc);
    // A handler must not subscribe from inside this loop, since push_back may move the vector's
    // storage.
    for (auto& h : handlers)
      if (h) h(origin);
  }
  std::vector<FetchCompleted> handlers;
  std::string environment;
  std::string document;
  int fetches = 0;
};

class FakeNotifications : public engine::INotifications {
 public:
  void CancelAllDisplayedNotifications() override { calls.push_back("cancelDisplayed"); }
  void RegisterChannel(const engine::NotificationChannel& c) override {
    channels.push_back(c);
    calls.push_back("channel");
  }
  bool OpenedFromNotification() const override { return opened; }
  int SendNotification(const engine::Notification& n, const std::string& channel, int id) override {
    sent.push_back(n);
    calls.push_back("send " + channel + " " + std::to_string(id));
    // One id is remembered: after sending 1 and then 2, the status of 1 is Unknown.
    scheduled = id;
    return id;
  }
  engine::NotificationStatus CheckScheduledNotificationStatus(int id) const override {
    return id == scheduled ? engine::NotificationStatus::Scheduled : engine::NotificationStatus::Unknown;
  }
  void CancelNotification(int id) override {
    calls.push_back("cancel " + std::to_string(id));
    if (id == scheduled) scheduled = -1;
  }
  void SetOpenedHandler(std::function<void()> h) override { openedHandler = std::move(h); }

  bool opened = false;
  int scheduled = -1;
  std::vector<std::string> calls;
  std::vector<engine::NotificationChannel> channels;
  std::vector<engine::Notification> sent;
  std::function<void()> openedHandler;
};

class FakeUpdateOffer : public engine::Component, public game::IUpdateOffer {
 public:
  void OfferUpdate(bool compulsory) override { offers.push_back(compulsory ? "compulsory" : "optional"); }
  std::vector<std::string> offers;
};

class FakeAds : public engine::Component, public game::IAds {
 public:
  void ShowNormalAd(game::GameState) override {}
  void ShowBanner(bool) override {}
  void ResetCounter() override {}
  float TimeWaitingNextWatch() const override { return 0.0f; }
  void InitializeAds() override { ++initialized; }
  int initialized = 0;
};

class FakeBootScreen : public engine::Component, public game::IBootScreen {
 public:
  bool EndBootFromRemote() override {
    ++ended;
    return true;
  }
  int ended = 0;
};

}  // namespace servicetest
