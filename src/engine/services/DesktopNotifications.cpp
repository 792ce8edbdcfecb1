/*
 * Keeps one pending reminder as a JSON file and shows it over the session bus once its time has
 * come. SendNotification writes the file and then tries to start a systemd user timer;
 * ShowDueReminder reads the file back, deletes it and calls Show. The bus connection is opened on
 * first use, and its signals reach OnAction and OnClosed while Poll processes the bus. Both
 * handlers compare the signal's id with shown_, the list that Show fills, before they change any
 * state.
 */
#include "engine/services/DesktopNotifications.h"

#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>

#include <ctime>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/AssetFiles.h"

extern char** environ;

namespace engine {

namespace {

constexpr const char* kNotifyName = "org.freedesktop.Notifications";
constexpr const char* kNotifyPath = "/org/freedesktop/Notifications";
// One second, so a peer that hangs holds up a call made with this limit no longer than that.
constexpr uint64_t kCallTimeoutUsec = 1'000'000;

// Keeps argument texts alive as the char* array the C interfaces take.
struct Argv {
  explicit Argv(const std::vector<std::string>& args) : texts(args) {
    // The pointers are taken once texts is complete, since growing the vector could move the
    // strings. A copied Argv would still point into the strings of its source. The closing null
    // marks the end for posix_spawn and sd_bus_message_append_strv.
    for (auto& s : texts) ptrs.push_back(s.data());
    ptrs.push_back(nullptr);
  }
  std::vector<std::string> texts;
  std::vector<char*> ptrs;
};

std::string BusError(int r, const sd_bus_error& e) {
  if (e.message) return e.message;
  // Without a message, r is a negative errno value, hence the sign change.
  return std::string(std::strerror(-r));
}

}  // namespace

pid_t SpawnProcess(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  Argv a(argv);
  pid_t pid = -1;
  // posix_spawn returns the error number itself rather than setting errno, and takes the program
  // as a path, with no search of PATH.
  int r = posix_spawn(&pid, a.ptrs[0], nullptr, nullptr, a.ptrs.data(), environ);
  if (r != 0) {
    log::Warn("Cannot start {}: {}", argv[0], std::strerror(r));
    return -1;
  }
  return pid;
}

DesktopNotifications::DesktopNotifications(Options options)
    : options_(std::move(options)), pendingFile_(options_.dataFolder / kPendingFile) {
  Runtime::Get().AddSystem(this);
}

DesktopNotifications::~DesktopNotifications() {
  Runtime::Get().RemoveSystem(this);
  // Dropping the slots removes the signal callbacks, which hold a raw pointer to this object. The
  // flush then sends what is still queued before the connection closes.
  if (actionSlot_) sd_bus_slot_unref(actionSlot_);
  if (closedSlot_) sd_bus_slot_unref(closedSlot_);
  if (bus_) sd_bus_flush_close_unref(bus_);
}

sd_bus* DesktopNotifications::SessionBus() {
  // The bus is tried once per object: after a failure, later calls return null at once and the
  // message is not logged again.
  if (bus_ || busTried_) return bus_;
  busTried_ = true;
  sd_bus* bus = nullptr;
  int r;
  if (options_.sessionBusAddress.empty()) {
    r = sd_bus_open_user(&bus);
  } else {
    r = sd_bus_new(&bus);
    if (r >= 0) r = sd_bus_set_address(bus, options_.sessionBusAddress.c_str());
    // Marks the connection as a client of a message bus, so that sd-bus sends the Hello call and
    // gets a unique name before other traffic.
    if (r >= 0) r = sd_bus_set_bus_client(bus, 1);
    if (r >= 0) r = sd_bus_start(bus);
  }
  if (r < 0) {
    log::Info("No session bus for notifications ({})", std::strerror(-r));
    if (bus) sd_bus_unref(bus);
    return nullptr;
  }
  bus_ = bus;
  sd_bus_match_signal(bus_, &actionSlot_, nullptr, kNotifyPath, kNotifyName, "ActionInvoked", &OnAction,
                      this);
  sd_bus_match_signal(bus_, &closedSlot_, nullptr, kNotifyPath, kNotifyName, "NotificationClosed", &OnClosed,
                      this);
  return bus_;
}

int DesktopNotifications::OnAction(sd_bus_message* m, void* self, sd_bus_error*) {
  auto* me = static_cast<DesktopNotifications*>(self);
  uint32_t id = 0;
  const char* action = nullptr;
  if (sd_bus_message_read(m, "us", &id, &action) < 0) return 0;
  // The match also lets through signals about other programs' notifications, so an id this object
  // did not show is passed over.
  if (std::find(me->shown_.begin(), me->shown_.end(), id) == me->shown_.end()) return 0;
  // "default" is the action key that Show registers with the label "Open".
  if (action && std::string(action) == "default") {
    me->openedShown_ = true;
    if (me->opened_) me->opened_();
  }
  return 0;
}

int DesktopNotifications::OnClosed(sd_bus_message* m, void* self, sd_bus_error*) {
  auto* me = static_cast<DesktopNotifications*>(self);
  uint32_t id = 0, reason = 0;
  if (sd_bus_message_read(m, "uu", &id, &reason) < 0) return 0;
  // Whatever the reason code, a close of one of our notifications ends the wait in
  // RunReminderMode.
  if (std::find(me->shown_.begin(), me->shown_.end(), id) != me->shown_.end()) me->closedShown_ = true;
  return 0;
}

void DesktopNotifications::Poll() {
  if (!bus_) return;
  // sd_bus_process returns a positive value while it makes progress, 0 when idle and a negative
  // value on error. The limit of 64 rounds keeps a flood of signals from holding up a frame; the
  // rest waits for the next Poll.
  for (int i = 0; i < 64 && sd_bus_process(bus_, nullptr) > 0; ++i) {
  }
}

bool DesktopNotifications::Show(const std::string& title, const std::string& text) {
  sd_bus* bus = SessionBus();
  if (!bus) return false;
  sd_bus_message* m = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  int r = sd_bus_message_new_method_call(bus, &m, kNotifyName, kNotifyPath, kNotifyName, "Notify");
  // Urgency 1 is normal and 2 is critical; one registered channel of importance 4 or more is
  // enough for critical.
  uint8_t urgency = 1;
  for (const auto& c : channels_)
    if (c.importance >= 4) urgency = 2;
  std::string icon = AssetFiles::Resolve("sprites/icon.png");
  // An empty icon name means no icon to the notification server.
  if (!AssetFiles::Exists(icon)) icon.clear();
  // Notify takes its arguments as susssasa{sv}i, appended here in that order; the id 0 asks for a
  // new notification instead of replacing one. Each step runs only while r is not negative, so the
  // first failure is kept and the cleanup below runs on every path.
  if (r >= 0)
    r = sd_bus_message_append(m, "susss", "Scrollbound", uint32_t{0}, icon.c_str(), title.c_str(),
                              text.c_str());
  // The count 2 covers one action, as a key and its label.
  if (r >= 0) r = sd_bus_message_append(m, "as", 2, "default", "Open");
  if (r >= 0) r = sd_bus_message_append(m, "a{sv}", 1, "urgency", "y", urgency);
  // -1 leaves the time on screen to the server.
  if (r >= 0) r = sd_bus_message_append(m, "i", int32_t{-1});
  if (r >= 0) r = sd_bus_call(bus, m, kCallTimeoutUsec, &error, &reply);
  uint32_t id = 0;
  if (r >= 0) r = sd_bus_message_read(reply, "u", &id);
  if (r < 0) log::Warn("The reminder could not be shown: {}", BusError(r, error));
  sd_bus_error_free(&error);
  // Both unref calls accept null, so a failure before the reply needs no separate cleanup.
  sd_bus_message_unref(m);
  sd_bus_message_unref(reply);
  if (r < 0) return false;
  shown_.push_back(id);
  return true;
}

void DesktopNotifications::CancelAllDisplayedNotifications() {
  // Uses bus_ rather than SessionBus(), as without an open bus nothing was shown and there is no
  // reason to connect.
  sd_bus* bus = bus_;
  for (uint32_t id : shown_) {
    if (!bus) break;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_call_method(bus, kNotifyName, kNotifyPath, kNotifyName, "CloseNotification", &error, nullptr, "u",
                       id);
    sd_bus_error_free(&error);
  }
  shown_.clear();
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
  // Registering an id again replaces its entry, so channels_ holds one entry per id.
  for (auto& c : channels_)
    if (c.id == channel.id) {
      c = channel;
      return;
    }
  channels_.push_back(channel);
}

std::optional<DesktopNotifications::Pending> DesktopNotifications::ReadPending() const {
  std::error_code ec;
  if (!std::filesystem::exists(pendingFile_, ec)) return std::nullopt;
  std::string text;
  if (!AssetFiles::ReadText(pendingFile_.string(), text)) return std::nullopt;
  Json j = Json::parse(text, nullptr, false);
  // With exceptions turned off, a failed parse yields a discarded value, which is not an object.
  // That test must come first because value() throws on anything but an object.
  if (!j.is_object() || !j.value("id", Json()).is_number_integer() || !j.value("title", Json()).is_string() ||
      !j.value("text", Json()).is_string() || !j.value("fireAt", Json()).is_number_integer()) {
    log::Warn("{}: not a reminder the game wrote; it is ignored", pendingFile_.string());
    return std::nullopt;
  }
  Pending p;
  p.id = j["id"].get<int>();
  p.title = j["title"].get<std::string>();
  p.text = j["text"].get<std::string>();
  p.channel = j.value("channel", std::string());
  p.fireAt = j["fireAt"].get<int64_t>();
  return p;
}

bool DesktopNotifications::WritePending(const Pending& p) const {
  std::error_code ec;
  std::filesystem::create_directories(pendingFile_.parent_path(), ec);
  Json j = {{"id", p.id}, {"title", p.title}, {"text", p.text}, {"channel", p.channel}, {"fireAt", p.fireAt}};
  // The text goes to a temporary file beside the target and is then renamed over it, so a reader
  // finds the old reminder or the new one, not half of one.
  std::filesystem::path tmp = pendingFile_;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << j.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    // Flushing here makes a failed open or a full disk show up before the rename, while the
    // earlier reminder is still in place.
    if (!out.flush()) {
      log::Warn("{}: cannot keep the reminder", pendingFile_.string());
      return false;
    }
  }
  std::filesystem::rename(tmp, pendingFile_, ec);
  if (ec) log::Warn("{}: cannot keep the reminder: {}", pendingFile_.string(), ec.message());
  return !ec;
}

// There is one file and one timer name, so a new reminder replaces the one before, whatever its
// id. A failed write returns -1 and sets no timer; a timer that cannot be started still counts as
// success, because the file alone is enough for a later ShowDueReminder.
int DesktopNotifications::SendNotification(const Notification& n, const std::string& channelId, int id) {
  Pending p;
  p.id = id;
  p.title = n.title;
  p.text = n.text;
  p.channel = channelId;
  p.fireAt = std::chrono::duration_cast<std::chrono::seconds>(n.fireTime.time_since_epoch()).count();
  if (!WritePending(p)) return -1;
  if (options_.useUserTimer && StartUserTimer(n.fireTime))
    log::Info("Reminder {} set for {} with a user timer", id, CalendarTime(n.fireTime));
  else
    log::Info("Reminder {} kept in {} for the first start after {}", id, pendingFile_.string(),
              CalendarTime(n.fireTime));
  return id;
}

// Unknown covers a reminder already shown, a canceled one and an id that was never sent, since the
// file is then gone or holds another id.
NotificationStatus DesktopNotifications::CheckScheduledNotificationStatus(int id) const {
  auto p = ReadPending();
  return p && p->id == id ? NotificationStatus::Scheduled : NotificationStatus::Unknown;
}

void DesktopNotifications::CancelNotification(int id) {
  auto p = ReadPending();
  if (!p || p->id != id) return;
  std::error_code ec;
  // Removing the file is what cancels the reminder: a timer that still fires finds nothing pending
  // and shows nothing.
  std::filesystem::remove(pendingFile_, ec);
  if (options_.useUserTimer) StopUserTimer();
}

bool DesktopNotifications::ShowDueReminder(std::chrono::system_clock::time_point now) {
  auto p = ReadPending();
  if (!p) return false;
  int64_t nowSec = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  // A reminder is due from its own second on: with fireAt 1000 it is kept at 999 and shown at
  // 1000.
  if (p->fireAt > nowSec) return false;
  std::error_code ec;
  // Removed before Show, so a reminder gets one attempt, whatever the outcome.
  std::filesystem::remove(pendingFile_, ec);
  return Show(p->title, p->text);
}

std::vector<std::string> DesktopNotifications::ReminderCommand() const {
  return {options_.executable, kShowReminderFlag, "--data-dir", options_.dataFolder.string()};
}

std::vector<std::string> DesktopNotifications::OpenGameCommand() const {
  return {options_.executable, kOpenedFlag, "--data-dir", options_.dataFolder.string()};
}

std::string DesktopNotifications::CalendarTime(std::chrono::system_clock::time_point t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm utc{};
  gmtime_r(&tt, &utc);
  char buf[40];
  // The zone is part of the text, so systemd does not read the time as local time. The result is
  // 23 characters and fits the buffer.
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return buf;
}

bool DesktopNotifications::StartUserTimer(std::chrono::system_clock::time_point fireAt) {
  if (options_.executable.empty()) return false;
  // This is a separate, short-lived connection; options_.sessionBusAddress applies to SessionBus
  // and not here.
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return false;
  // The unit names are fixed, so units left from an earlier reminder would stand in the way of the
  // new ones.
  StopUserTimer();
  std::string when = CalendarTime(fireAt);
  Argv argv(ReminderCommand());
  sd_bus_message* m = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  int r = sd_bus_message_new_method_call(bus, &m, "org.freedesktop.systemd1", "/org/freedesktop/systemd1",
                                         "org.freedesktop.systemd1.Manager", "StartTransientUnit");
  // StartTransientUnit takes the unit name, the job mode, the timer's properties and then a list
  // of further units with their own properties.
  if (r >= 0) r = sd_bus_message_append(m, "ss", kTimerUnit, "replace");
  if (r >= 0) r = sd_bus_message_open_container(m, 'a', "(sv)");
  if (r >= 0) r = sd_bus_message_append(m, "(sv)", "Description", "s", "Scrollbound reminder");
  // The variant holds an a(ss), so its values are the element count, 1, and then the one pair.
  if (r >= 0) r = sd_bus_message_append(m, "(sv)", "TimersCalendar", "a(ss)", 1, "OnCalendar", when.c_str());
  // Lets systemd unload the timer once it has elapsed, which frees its name.
  if (r >= 0) r = sd_bus_message_append(m, "(sv)", "RemainAfterElapse", "b", 0);
  if (r >= 0) r = sd_bus_message_close_container(m);
  // The service the timer starts: the game's reminder mode, an argument list (no shell).
  if (r >= 0) r = sd_bus_message_open_container(m, 'a', "(sa(sv))");
  if (r >= 0) r = sd_bus_message_open_container(m, 'r', "sa(sv)");
  if (r >= 0) r = sd_bus_message_append(m, "s", kServiceUnit);
  if (r >= 0) r = sd_bus_message_open_container(m, 'a', "(sv)");
  if (r >= 0) r = sd_bus_message_append(m, "(sv)", "Description", "s", "Scrollbound reminder");
  // The ExecStart property is opened container by container because its argument list has to be
  // added with append_strv.
  if (r >= 0) r = sd_bus_message_open_container(m, 'r', "sv");
  if (r >= 0) r = sd_bus_message_append(m, "s", "ExecStart");
  if (r >= 0) r = sd_bus_message_open_container(m, 'v', "a(sasb)");
  if (r >= 0) r = sd_bus_message_open_container(m, 'a', "(sasb)");
  if (r >= 0) r = sd_bus_message_open_container(m, 'r', "sasb");
  // The program is sent twice: here as the file to run, then again as the first item of the
  // argument list.
  if (r >= 0) r = sd_bus_message_append(m, "s", argv.ptrs[0]);
  if (r >= 0) r = sd_bus_message_append_strv(m, argv.ptrs.data());
  if (r >= 0) r = sd_bus_message_append(m, "b", 0);
  // r sasb, a(sasb), v, r sv, a(sv), r sa(sv), a(sa(sv))
  for (int i = 0; i < 7 && r >= 0; ++i) r = sd_bus_message_close_container(m);
  if (r >= 0) r = sd_bus_call(bus, m, kCallTimeoutUsec, &error, nullptr);
  if (r < 0) log::Info("No user timer for the reminder: {}", BusError(r, error));
  sd_bus_error_free(&error);
  sd_bus_message_unref(m);
  sd_bus_flush_close_unref(bus);
  return r >= 0;
}

void DesktopNotifications::StopUserTimer() {
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return;
  // The timer is stopped first, so it cannot start the service again between the two calls. Errors
  // are dropped, as often there is no such unit.
  for (const char* unit : {kTimerUnit, kServiceUnit}) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_call_method(bus, "org.freedesktop.systemd1", "/org/freedesktop/systemd1",
                       "org.freedesktop.systemd1.Manager", "StopUnit", &error, nullptr, "ss", unit,
                       "replace");
    sd_bus_error_free(&error);
  }
  sd_bus_flush_close_unref(bus);
}

int DesktopNotifications::RunReminderMode(Options options, std::chrono::seconds wait) {
  // This process may itself be running as the timer's service, so it leaves the units alone.
  options.useUserTimer = false;
  DesktopNotifications n(options);
  if (!n.ShowDueReminder()) return 0;
  // The steady clock keeps the wait the same length when the system time is changed.
  auto until = std::chrono::steady_clock::now() + wait;
  while (!n.openedShown_ && !n.closedShown_ && std::chrono::steady_clock::now() < until) {
    n.Poll();
    // Sleeps until the bus has something to process or 0.2 seconds pass, so the deadline is still
    // checked about five times a second on a quiet bus.
    if (n.bus_) sd_bus_wait(n.bus_, 200'000);
  }
  // A closed or unanswered reminder is a normal end with code 0; 1 is returned when the game could
  // not be started.
  if (!n.openedShown_) return 0;
  pid_t pid = SpawnProcess(n.OpenGameCommand());
  return pid > 0 ? 0 : 1;
}

}  // namespace engine
