#pragma once
// The reminder notification as the remote configuration reaches it. The boot scene's notification
// scheduler implements it.
namespace game {

class IReminderScheduler {
 public:
  virtual ~IReminderScheduler() = default;
  // Schedules this run's reminder from the document's texts and delay.
  virtual void createNotification() = 0;
};

}  // namespace game
