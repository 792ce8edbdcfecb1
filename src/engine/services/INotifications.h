#pragma once
// The local notification service: channels, one-off reminders at a time, and whether this launch
// came from one. The desktop service (DesktopNotifications) shows freedesktop notifications over
// D-Bus; tests set their own.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // 3: the default importance
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  int lockScreenVisibility = 0;
};

struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  std::chrono::system_clock::time_point fireTime;
};

enum class NotificationStatus { Unknown, Scheduled, Delivered };

class INotifications {
 public:
  virtual ~INotifications() = default;
  virtual void CancelAllDisplayedNotifications() = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // True when this launch came from opening one of the game's notifications.
  virtual bool OpenedFromNotification() const = 0;
  // Schedules `n` under `id` (replacing one with that id) on `channelId`; returns the id, or -1
  // when nothing could be scheduled (logged).
  virtual int SendNotification(const Notification& n, const std::string& channelId, int id) = 0;
  virtual NotificationStatus CheckScheduledNotificationStatus(int id) const = 0;
  virtual void CancelNotification(int id) = 0;
  // Runs when the player opens one of the game's notifications while the game runs.
  virtual void SetOpenedHandler(std::function<void()> handler) = 0;
};

class Notifications {
 public:
  // The service in use; until one is set, one that keeps nothing and shows nothing.
  static INotifications& Service();
  static void SetService(std::shared_ptr<INotifications> service);
};

}  // namespace engine
