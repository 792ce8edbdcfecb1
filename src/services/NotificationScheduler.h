#pragma once
// The reminder notification: one a run, with a title and text picked from the tuning document and
// shown SendAfterHours later. A boot-scene object; Instance is the first one created. On its first
// frame it clears the game's shown notifications, registers the reminder channel and reports a
// launch that came from opening a reminder.
//
// Phones below API level 23 get no reminder; the level is read from the operating-system
// description ("Android OS 10 / API-29 (...)" -> 29). The desktop has no API level and qualifies.
#include <chrono>
#include <functional>
#include <string>

#include "core/IReminderScheduler.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class NotificationScheduler : public engine::Component, public IReminderScheduler {
 public:
  static constexpr const char* kChannelId = "channel_id";
  // The one id every reminder is scheduled under, so a new one replaces the old.
  static constexpr int kReminderId = 1;
  static constexpr float kMaxHours = 720.0f;
  static constexpr float kMinHours = 1.0f / 60.0f;
  static constexpr int kMinApi = 23;

  static engine::Ref<NotificationScheduler> Instance;
  // The device's operating-system description; tests set their own.
  static std::string operatingSystem;
  // Now, for the reminder's due time; tests set a fixed moment.
  static inline std::function<std::chrono::system_clock::time_point()> clock;

  std::string versionNo;
  int getMinApi = 0;

  static void DeclareFields(engine::Fields<NotificationScheduler>& f);

  void OnCreate() override;
  void OnFirstFrame() override;

  void createNotification() override;

  // Whether this device gets reminders.
  bool Supported() const;
  // The API level in an operating-system description (0 when there is none).
  static int ParseApiLevel(const std::string& description, std::string* versionText = nullptr);
  // The document's delay in hours, kept within (0, 720]: a delay that is not positive becomes a
  // minute, a longer one 720 h.
  static float ClampHours(float hours);
};

}  // namespace game
