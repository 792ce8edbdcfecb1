#pragma once
// Reminders on the desktop. A scheduled reminder is kept in the data folder (reminder.json) and,
// where the user's service manager answers on D-Bus, also handed to a one-off user timer that runs
// the game in its reminder mode at the due time. Either way a reminder that is due is shown as a
// freedesktop notification (org.freedesktop.Notifications on the session bus): by the timer, or at
// the next start of the game. Opening it starts the game (or, while the game runs, is reported to
// the opened handler). Nothing goes through a shell: the timer's command is an argument list.
#include <sys/types.h>
#include <systemd/sd-bus.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/services/INotifications.h"

namespace engine {

class DesktopNotifications : public INotifications, public System {
 public:
  static constexpr const char* kPendingFile = "reminder.json";
  static constexpr const char* kTimerUnit = "scrollbound-reminder.timer";
  static constexpr const char* kServiceUnit = "scrollbound-reminder.service";
  static constexpr const char* kShowReminderFlag = "--show-reminder";
  static constexpr const char* kOpenedFlag = "--opened-by-notification";

  struct Options {
    std::filesystem::path dataFolder;
    std::string executable;  // the game, run by the timer and when a reminder is opened
    bool openedFromNotification = false;
    std::string sessionBusAddress;  // empty: the session bus of the environment
    bool useUserTimer = true;
  };

  explicit DesktopNotifications(Options options);
  ~DesktopNotifications() override;

  void CancelAllDisplayedNotifications() override;
  void RegisterChannel(const NotificationChannel& channel) override;
  bool OpenedFromNotification() const override { return options_.openedFromNotification; }
  int SendNotification(const Notification& n, const std::string& channelId, int id) override;
  NotificationStatus CheckScheduledNotificationStatus(int id) const override;
  void CancelNotification(int id) override;
  void SetOpenedHandler(std::function<void()> handler) override { opened_ = std::move(handler); }

  // Shows the kept reminder when it is due at `now` and forgets it. True when one was shown.
  bool ShowDueReminder(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
  // Handles the bus's signals (an opened or closed notification); the frame loop calls it.
  void Poll();
  void BeginFrame() override { Poll(); }

  // The user timer's service command: the game in its reminder mode, as an argument list.
  std::vector<std::string> ReminderCommand() const;
  // The game opened from a reminder, as an argument list.
  std::vector<std::string> OpenGameCommand() const;
  // "2026-12-26 09:00:00 UTC": the timer's calendar time for `t`.
  static std::string CalendarTime(std::chrono::system_clock::time_point t);

  // The game's reminder mode: shows the due reminder, waits up to `wait` for the player to open
  // or close it, and starts the game when opened. Returns the process exit code.
  static int RunReminderMode(Options options, std::chrono::seconds wait = std::chrono::minutes(30));

  // Set when a shown notification was opened (for the reminder mode).
  bool openedShown() const { return openedShown_; }
  bool closedShown() const { return closedShown_; }

 private:
  struct Pending {
    int id = 0;
    std::string title;
    std::string text;
    std::string channel;
    int64_t fireAt = 0;  // seconds since the epoch
  };
  std::optional<Pending> ReadPending() const;
  bool WritePending(const Pending& p) const;
  sd_bus* SessionBus();
  bool Show(const std::string& title, const std::string& text);
  bool StartUserTimer(std::chrono::system_clock::time_point fireAt);
  void StopUserTimer();
  static int OnAction(sd_bus_message* m, void* self, sd_bus_error* error);
  static int OnClosed(sd_bus_message* m, void* self, sd_bus_error* error);

  Options options_;
  std::filesystem::path pendingFile_;
  std::vector<NotificationChannel> channels_;
  std::function<void()> opened_;
  sd_bus* bus_ = nullptr;
  bool busTried_ = false;
  sd_bus_slot* actionSlot_ = nullptr;
  sd_bus_slot* closedSlot_ = nullptr;
  std::vector<uint32_t> shown_;  // server ids of notifications shown by this process
  bool openedShown_ = false;
  bool closedShown_ = false;
};

// Starts `argv` as a new process, without a shell. The child's id, or -1 (logged).
pid_t SpawnProcess(const std::vector<std::string>& argv);

}  // namespace engine
