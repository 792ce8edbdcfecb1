#include "engine/services/INotifications.h"

namespace engine {

namespace {

// Until the game sets a service: nothing is kept, shown or reported.
class NoNotifications : public INotifications {
 public:
  void CancelAllDisplayedNotifications() override {}
  void RegisterChannel(const NotificationChannel&) override {}
  bool OpenedFromNotification() const override { return false; }
  int SendNotification(const Notification&, const std::string&, int) override { return -1; }
  NotificationStatus CheckScheduledNotificationStatus(int) const override {
    return NotificationStatus::Unknown;
  }
  void CancelNotification(int) override {}
  void SetOpenedHandler(std::function<void()>) override {}
};

std::shared_ptr<INotifications>& Current() {
  // Built on first use, so it is ready even for a call made during static initialisation.
  static std::shared_ptr<INotifications> service = std::make_shared<NoNotifications>();
  return service;
}

}  // namespace

INotifications& Notifications::Service() {
  return *Current();
}

void Notifications::SetService(std::shared_ptr<INotifications> service) {
  // Null brings the do-nothing service back. The old service loses this owner, so a reference
  // taken earlier from Service() must not be kept across the change.
  Current() = service ? std::move(service) : std::make_shared<NoNotifications>();
}

}  // namespace engine
