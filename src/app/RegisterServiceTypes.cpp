// The online services' components by the names data uses: reminders, the network and update
// popups, the ad controller, the purchase controller and the skip-level button.
#include "app/Registration.h"
#include "engine/core/TypeInfo.h"
#include "services/AdsManager.h"
#include "services/DirectAdController.h"
#include "services/NetwrokPopUpUI.h"
#include "services/NewUpdatesPopupUI.h"
#include "services/NotificationScheduler.h"
#include "services/Purchaser.h"
#include "services/WatchAdToFinishLevel.h"

void RegisterServiceTypes() {
  using engine::Types;
  Types::Register<game::NotificationScheduler>("NotificationScheduler");
  Types::Register<game::NetwrokPopUpUI>("NetwrokPopUpUI");
  Types::Register<game::NewUpdatesPopupUI>("NewUpdatesPopupUI");
  engine::EnumNames<game::WatchAdResult>::Set({"Finished", "Failed", "Skipped"});
  Types::Register<game::AdsManager>("AdsManager");
  Types::Register<game::Purchaser>("Purchaser");
  Types::Register<game::WatchAdToFinishLevel>("WatchAdToFinishLevel");
  Types::Register<game::DirectAdController>("DirectAdController");
}
