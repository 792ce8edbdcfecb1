/*
 * Schedules a single local reminder whose text and delay come from the remote document. Creation
 * works out the API level from the platform description, and both the first-frame setup and
 * createNotification depend on it through Supported. The first frame registers the channel that
 * later reminders are sent on, so it has to run before createNotification. Problems while
 * scheduling end up in the log rather than with the caller.
 */
#include "services/NotificationScheduler.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/AnalyticsEvents.h"
#include "core/RemoteConfigManager.h"
#include "core/TextPick.h"
#include "engine/core/Log.h"
#include "engine/services/INotifications.h"

namespace game {

engine::Ref<NotificationScheduler> NotificationScheduler::Instance;
// SDL_GetPlatform works without SDL_Init, so it can run during static initialization.
std::string NotificationScheduler::operatingSystem = SDL_GetPlatform();

namespace {

void ReportOpened() {
  if (AnalyticsEvents* a = AnalyticsEvents::Instance.get()) a->NotificationOpenDetect();
}

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool IsPhoneSystem(const std::string& description) {
  return description.rfind("Android", 0) == 0;
}

}  // namespace

void NotificationScheduler::DeclareFields(engine::Fields<NotificationScheduler>& f) {
  f("versionNo", &NotificationScheduler::versionNo);
  f("getMinApi", &NotificationScheduler::getMinApi);
}

// Takes the text between the first and second slash and reads its first two digits. "Android OS 10
// / API-29 (AB1/7)" gives " API-29 (AB1", digits "291", result 29. No slash, or fewer than two
// digits, gives 0; without a slash versionText is left as it was.
int NotificationScheduler::ParseApiLevel(const std::string& description, std::string* versionText) {
  auto slash = description.find('/');
  if (slash == std::string::npos) return 0;
  std::string second = description.substr(slash + 1);
  auto next = second.find('/');
  if (next != std::string::npos) second.resize(next);
  if (versionText) *versionText = second;
  std::string digits;
  for (char c : second)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.size() < 2) return 0;
  return (digits[0] - '0') * 10 + (digits[1] - '0');
}

// NaN and both infinities fall to the minimum too, since min alone would not settle a NaN. So 0
// becomes 1/60 h and 1000 becomes 720, while a small positive value such as 0.001 passes
// unchanged.
float NotificationScheduler::ClampHours(float hours) {
  if (!std::isfinite(hours) || hours <= 0.0f) return kMinHours;
  return std::min(hours, kMaxHours);
}

bool NotificationScheduler::Supported() const {
  return !IsPhoneSystem(operatingSystem) || getMinApi >= kMinApi;
}

// The level is computed once here, so a replaced operatingSystem has to be in place before
// creation. A later copy keeps its object and merely does not become Instance.
void NotificationScheduler::OnCreate() {
  if (!Instance) Instance = this;
  getMinApi = ParseApiLevel(operatingSystem, &versionNo);
}

void NotificationScheduler::OnFirstFrame() {
  if (!Supported()) return;
  auto& service = engine::Notifications::Service();
  service.CancelAllDisplayedNotifications();
  engine::NotificationChannel channel;
  channel.id = kChannelId;
  channel.name = "Notification Channel";
  channel.description = "Reminder notifications";
  channel.importance = 3;
  channel.canBypassDnd = false;
  channel.canShowBadge = false;
  channel.enableLights = true;
  channel.enableVibration = true;
  channel.lockScreenVisibility = 0;
  service.RegisterChannel(channel);
  // A reminder opened while the game runs is a launch from it too.
  service.SetOpenedHandler(&ReportOpened);
  if (service.OpenedFromNotification()) ReportOpened();
}

void NotificationScheduler::createNotification() {
  if (!Supported()) return;
  try {
    const auto& r = RemoteConfigManager::Document().BrannocNotification;
    // Titles and texts are paired by index, so the shorter list sets the range: 5 titles and 3
    // texts allow 0 to 2.
    size_t n = std::min(r.Title.size(), r.DescriptionText.size());
    if (n == 0) {
      engine::log::Warn("The tuning document has no reminder text; no reminder is set");
      return;
    }
    size_t index = TextPick::Index(n);
    engine::log::Error("Notification :- {}", index);
    float hours = ClampHours(r.SendAfterHours);
    // Also true for a NaN delay, as NaN differs from everything, so that replacement is logged as
    // well.
    if (hours != r.SendAfterHours)
      engine::log::Warn("The reminder's delay of {} h is outside (0, {}] h; it comes after {} h",
                        r.SendAfterHours, kMaxHours, hours);
    engine::Notification note;
    note.title = r.Title[index];
    note.text = r.DescriptionText[index];
    note.smallIcon = "icon";
    note.largeIcon = "logo";
    auto now = clock ? clock() : std::chrono::system_clock::now();
    // Counting hours as a double keeps fractions: 1/60 h comes out as about 60 seconds, where
    // whole hours would give 0.
    note.fireTime = now + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                              std::chrono::duration<double, std::ratio<3600>>(hours));
    auto& service = engine::Notifications::Service();
    // One reminder at a time: the one set on an earlier run gives way to this one.
    service.CancelNotification(kReminderId);
    int id = service.SendNotification(note, kChannelId, kReminderId);
    // An id alone does not prove success, so the service is asked whether the reminder is really
    // scheduled.
    if (id < 0 || service.CheckScheduledNotificationStatus(id) != engine::NotificationStatus::Scheduled)
      engine::log::Warn("The reminder could not be set");
  } catch (const std::exception& e) {
    engine::log::Warn("The reminder could not be set: {}", e.what());
  }
}

}  // namespace game
