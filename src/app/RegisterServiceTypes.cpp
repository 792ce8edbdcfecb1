#include "app/Registration.h"
#include "engine/core/TypeInfo.h"
#include "services/NotificationScheduler.h"

void RegisterServiceTypes() {
  engine::Types::Register<game::NotificationScheduler>("NotificationScheduler");
}
