#pragma once
// Turns game moments into analytics events: a name and parameters with fixed keys (spelled as
// the reports expect them, odd spellings included) and fixed value kinds, handed to the analytics
// client in use. Instance is the first one created; it is kept across scenes.
#include <ctime>
#include <functional>
#include <string>

#include "core/ITEM_TYPE.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/IAnalytics.h"

namespace game {

class AnalyticsEvents : public engine::Component {
 public:
  static engine::Ref<AnalyticsEvents> Instance;

  // The version text reported with sessions and purchases.
  static inline std::string gameVersion = SB_GAME_VERSION;
  // The local date and time reported; tests set a fixed moment.
  static inline std::function<std::tm()> clock;

  // Filled, reported and cleared by each operation.
  engine::AnalyticsParams eventParameters;

  void OnCreate() override;

  void SessionCount(int No);
  void PopUpShowEvent(const std::string& type);
  void ButtonEvent(const std::string& type);
  void AppPromoButtonEvent(const std::string& type);
  void DataNotLoadEvent();
  void NotificationOpenDetect();
  void FirstTimeUser();
  void LevelStartEvent(int _level);
  void LevelFinishEvent(int _level, bool isSkipWithAd);
  void LevelFailedEvent(int _level);
  void VideoAdsStarted(const std::string& _placement);
  void VideoAdsNotLoad(const std::string& _placement);
  void VideoAdsWatch(const std::string& _placement);
  void InterstitialAdsWatch(const std::string& adType, const std::string& _result);
  void IAP(const std::string& id, const std::string& currency, const std::string& price);
  void IAPFailed(const std::string& id, const std::string& currency, const std::string& price);
  void UpgradeItems(const std::string& itenName, float giveReward, int level, int price);
  void BuyItems(ITEM_TYPE itenName, int giveReward, int Price);

  // "dd/MM/yyyy" and "hh:mm:ss" (12-hour clock, no AM/PM) of a moment.
  static std::string FormatDate(const std::tm& t);
  static std::string FormatTime(const std::tm& t);
  // A level time: the seconds rounded to a whole number, then " Seconds".
  static std::string FormatLevelTime(float seconds);

 private:
  void Add(std::string key, engine::AnalyticsValue value);
  void Report(const std::string& name);
  static std::tm Now();
};

}  // namespace game
