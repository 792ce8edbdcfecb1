#include "app/Registration.h"
#include "engine/core/TypeInfo.h"
#include "services/NetwrokPopUpUI.h"
#include "services/NewUpdatesPopupUI.h"
#include "services/NotificationScheduler.h"

void RegisterServiceTypes() {
  engine::Types::Register<game::NotificationScheduler>("NotificationScheduler");
  engine::Types::Register<game::NetwrokPopUpUI>("NetwrokPopUpUI");
  engine::Types::Register<game::NewUpdatesPopupUI>("NewUpdatesPopupUI");
}
