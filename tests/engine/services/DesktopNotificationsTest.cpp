// Desktop reminders: kept in the data folder under one id, shown over a private session bus to a
// stand-in notification server when due, and reported when the player opens them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/services/DesktopNotifications.h"
#include "engine/testing/World.h"

namespace {

namespace fs = std::filesystem;
using engine::DesktopNotifications;
using engine::NotificationStatus;
using Clock = std::chrono::system_clock;

// A stand-in for the desktop's notification server on a bus of its own.
class NotificationServer {
 public:
  // The thread starts in the body, not in the initialiser list, because Run uses stop_, ready_ and
  // mutex_, which are declared after thread_ and so are built after it. The loop waits up to 5 s
  // (500 x 10 ms) for Run to own both bus names. On a time-out the constructor still returns, so
  // callers must check ready().
  explicit NotificationServer(std::string address) : address_(std::move(address)) {
    thread_ = std::thread([this] { Run(); });
    for (int i = 0; i < 500 && !ready_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~NotificationServer() {
    // Must come before join(): Run looks at the flag once per turn of its loop and would otherwise
    // never end.
    stop_ = true;
    thread_.join();
  }
  bool ready() const { return ready_; }
  // Gives out a copy made under the lock, since Notify appends from the server's thread while a
  // test reads.
  std::vector<std::pair<std::string, std::string>> shown() {
    std::lock_guard lock(mutex_);
    return shown_;
  }
  // Emits ActionInvoked (id, action) from the server's thread.
  void Invoke(uint32_t id, std::string action) {
    // Only queues the signal. The bus connection is a local of Run and is used by that thread
    // alone, which sends the signal on its next turn.
    std::lock_guard lock(mutex_);
    toInvoke_.push_back({id, std::move(action)});
  }
  // nextId_ is the id to be given next: after one Notify it has gone from 41 to 42 and this
  // returns 41. Before any Notify the result, 40, is an id that was never given out.
  uint32_t lastId() const { return nextId_ - 1; }
  // The user service manager's calls, written out.
  std::vector<std::string> managerCalls() {
    std::lock_guard lock(mutex_);
    return managerCalls_;
  }

 private:
  // Static because sd-bus takes a plain function pointer; `self` is the `this` that Run passed
  // along with the vtable.
  static int Notify(sd_bus_message* m, void* self, sd_bus_error*) {
    auto* me = static_cast<NotificationServer*>(self);
    const char *app, *icon, *summary, *body;
    uint32_t replaces;
    // Reads just the first five of the eight arguments and leaves actions, hints and time-out
    // unread. The strings belong to the message, so they are copied into shown_ while it is still
    // alive.
    if (sd_bus_message_read(m, "susss", &app, &replaces, &icon, &summary, &body) < 0) return -EINVAL;
    {
      std::lock_guard lock(me->mutex_);
      me->shown_.push_back({summary, body});
    }
    return sd_bus_reply_method_return(m, "u", me->nextId_++);
  }
  static int Close(sd_bus_message* m, void*, sd_bus_error*) { return sd_bus_reply_method_return(m, ""); }
  // Serves both StartTransientUnit and StopUnit: instead of unpacking their nested arguments it
  // records the call as text for the tests to search.
  static int ManagerCall(sd_bus_message* m, void* self, sd_bus_error*) {
    auto* me = static_cast<NotificationServer*>(self);
    char* text = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&text, &size);
    sd_bus_message_rewind(m, 1);
    sd_bus_message_dump(m, f, 0);
    // Closing the stream is what makes `text` and `size` final, so it has to come before `text` is
    // read. The buffer is then ours to free.
    fclose(f);
    {
      std::lock_guard lock(me->mutex_);
      // The dump is made without the message header, so the method's name is put in front; the
      // timer test tells the calls apart by this prefix.
      me->managerCalls_.push_back(std::string(sd_bus_message_get_member(m)) + "\n" + text);
    }
    free(text);
    // The signature promises an object path, so a made-up job path is returned; no unit is started
    // or stopped.
    return sd_bus_reply_method_return(m, "o", "/org/freedesktop/systemd1/job/1");
  }

  void Run() {
    // Static because sd-bus keeps a pointer to the table, which must outlive its slot.
    static const sd_bus_vtable vtable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", &NotificationServer::Notify,
                      SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("CloseNotification", "u", "", &NotificationServer::Close, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END};
    static const sd_bus_vtable manager[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("StartTransientUnit", "ssa(sv)a(sa(sv))", "o", &NotificationServer::ManagerCall,
                      SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("StopUnit", "ss", "o", &NotificationServer::ManagerCall, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END};
    sd_bus* bus = nullptr;
    sd_bus_new(&bus);
    sd_bus_set_address(bus, address_.c_str());
    // Makes the connection introduce itself to the bus daemon, which a client needs before it can
    // own names or be sent messages. It has to be set before sd_bus_start.
    sd_bus_set_bus_client(bus, 1);
    if (sd_bus_start(bus) < 0) return;
    sd_bus_slot* slot = nullptr;
    // Both objects are added before the names are requested, so a client that finds a name also
    // finds its methods.
    sd_bus_add_object_vtable(bus, &slot, "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                             vtable, this);
    sd_bus_slot* managerSlot = nullptr;
    sd_bus_add_object_vtable(bus, &managerSlot, "/org/freedesktop/systemd1",
                             "org.freedesktop.systemd1.Manager", manager, this);
    if (sd_bus_request_name(bus, "org.freedesktop.Notifications", 0) < 0) return;
    if (sd_bus_request_name(bus, "org.freedesktop.systemd1", 0) < 0) return;
    // Reached only when both names are owned; the early returns above leave it false, and SetUp
    // then fails its assertion.
    ready_ = true;
    while (!stop_) {
      std::vector<std::pair<uint32_t, std::string>> invoke;
      {
        std::lock_guard lock(mutex_);
        // Takes the whole queue under the lock and sends it after unlocking, so Invoke never waits
        // for bus traffic.
        invoke.swap(toInvoke_);
      }
      for (auto& [id, action] : invoke)
        sd_bus_emit_signal(bus, "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                           "ActionInvoked", "us", id, action.c_str());
      // Handles everything already pending before sleeping; a result of zero or less ends the
      // turn.
      while (sd_bus_process(bus, nullptr) > 0) {
      }
      // The time is in microseconds: at most 10 ms pass before stop_ and the queue are looked at
      // again.
      sd_bus_wait(bus, 10'000);
    }
    sd_bus_slot_unref(slot);
    sd_bus_slot_unref(managerSlot);
    sd_bus_flush_close_unref(bus);
  }

  std::string address_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> ready_{false};
  std::atomic<uint32_t> nextId_{41};
  // Guards shown_, toInvoke_ and managerCalls_, which the test's thread and the server's thread
  // share. The flags and the id counter are atomic instead.
  std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> shown_;
  std::vector<std::pair<uint32_t, std::string>> toInvoke_;
  std::vector<std::string> managerCalls_;
};

// Gives each test its own folder, bus daemon and server. They depend on each other in that order,
// so TearDown takes them down in reverse.
class DesktopNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("sb_notify_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Leftovers must go first: an old socket file would end the wait below before the new daemon
    // listens.
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::string socket = (dir / "bus").string();
    address = "unix:path=" + socket;
    daemon = engine::SpawnProcess(
        {"/usr/bin/dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address});
    // The socket file appears once the daemon has bound its address. The server tries to connect
    // only once, so it must not be built earlier.
    for (int i = 0; i < 500 && !fs::exists(socket); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(socket)) << "no private bus";
    server = std::make_unique<NotificationServer>(address);
    ASSERT_TRUE(server->ready());
  }
  void TearDown() override {
    server.reset();
    // The check matters when no daemon was started: kill() with -1 would signal every process the
    // user may signal. waitpid then collects the child before its folder is removed.
    if (daemon > 0) {
      kill(daemon, SIGTERM);
      waitpid(daemon, nullptr, 0);
    }
    fs::remove_all(dir);
  }
  DesktopNotifications::Options Options() {
    DesktopNotifications::Options o;
    o.dataFolder = dir / "data";
    o.executable = "/opt/scrollbound/bin/scrollbound";
    o.sessionBusAddress = address;
    o.useUserTimer = false;
    return o;
  }
  static engine::Notification Reminder(const char* title, Clock::time_point at) {
    engine::Notification n;
    n.title = title;
    n.text = "Come back";
    n.fireTime = at;
    return n;
  }

  engine::testing::World world;
  fs::path dir;
  std::string address;
  pid_t daemon = -1;
  std::unique_ptr<NotificationServer> server;
};

TEST_F(DesktopNotificationsTest, OneKeptReminderShownOnceWhenDue) {
  DesktopNotifications n(Options());
  auto now = Clock::now();
  // Both reminders use id 7, so the second replaces the first and the due time moves from 120 to
  // 60 minutes. The checks at 59 and 61 minutes lie on either side of it.
  EXPECT_EQ(n.SendNotification(Reminder("First", now + std::chrono::hours(2)), "channel_id", 7), 7);
  EXPECT_EQ(n.SendNotification(Reminder("Second", now + std::chrono::hours(1)), "channel_id", 7), 7);
  EXPECT_EQ(n.CheckScheduledNotificationStatus(7), NotificationStatus::Scheduled);
  EXPECT_EQ(n.CheckScheduledNotificationStatus(8), NotificationStatus::Unknown);

  // Not yet due: kept. Due: shown once, the later text of the one id, and forgotten.
  EXPECT_FALSE(n.ShowDueReminder(now + std::chrono::minutes(59)));
  EXPECT_TRUE(n.ShowDueReminder(now + std::chrono::minutes(61)));
  // At five hours either reminder would be due, so false shows that neither is left.
  EXPECT_FALSE(n.ShowDueReminder(now + std::chrono::hours(5)));
  auto shown = server->shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, "Second");
  EXPECT_EQ(shown[0].second, "Come back");
  EXPECT_EQ(n.CheckScheduledNotificationStatus(7), NotificationStatus::Unknown);
}

TEST_F(DesktopNotificationsTest, KeptAcrossRunsAndCancelledByItsId) {
  auto now = Clock::now();
  {
    // The inner scope destroys this client before the next one opens the folder, so only what is
    // on disk can carry the reminder over.
    DesktopNotifications first(Options());
    first.SendNotification(Reminder("Later", now + std::chrono::hours(3)), "channel_id", 1);
  }
  DesktopNotifications next(Options());
  EXPECT_EQ(next.CheckScheduledNotificationStatus(1), NotificationStatus::Scheduled);
  next.CancelNotification(2);  // another id leaves it
  EXPECT_EQ(next.CheckScheduledNotificationStatus(1), NotificationStatus::Scheduled);
  next.CancelNotification(1);
  EXPECT_EQ(next.CheckScheduledNotificationStatus(1), NotificationStatus::Unknown);
  EXPECT_FALSE(next.ShowDueReminder(now + std::chrono::hours(4)));
  EXPECT_TRUE(server->shown().empty());
}

TEST_F(DesktopNotificationsTest, OpeningTheShownReminderIsReported) {
  DesktopNotifications n(Options());
  int opened = 0;
  n.SetOpenedHandler([&] { ++opened; });
  n.SendNotification(Reminder("Open me", Clock::now() - std::chrono::seconds(1)), "channel_id", 1);
  // Has to come before lastId(): the server gives the id out while the reminder is being shown.
  ASSERT_TRUE(n.ShowDueReminder());
  uint32_t id = server->lastId();
  server->Invoke(id + 100, "default");  // someone else's notification
  // Right id but wrong action. Of the three signals only the last matches in both, so exactly one
  // report is expected.
  server->Invoke(id, "other");
  server->Invoke(id, "default");
  EXPECT_TRUE(world.StepUntil(
      [&] {
        // The signal crosses a thread and the bus daemon, so each try leaves a little real time
        // for it to arrive.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return opened > 0;
      },
      400));
  // Extra steps give a wrong second report time to show up before the count is checked.
  world.Step(5);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(n.openedShown());
}

TEST_F(DesktopNotificationsTest, NoBusKeepsTheReminderQuietly) {
  auto o = Options();
  o.sessionBusAddress = "unix:path=" + (dir / "no-such-bus").string();
  DesktopNotifications n(o);
  n.SendNotification(Reminder("Due", Clock::now() - std::chrono::seconds(1)), "channel_id", 1);
  EXPECT_FALSE(n.ShowDueReminder());
  EXPECT_TRUE(world.logs().Contains("No session bus for notifications"));
}

TEST_F(DesktopNotificationsTest, AUserTimerRunsTheReminderModeAsAnArgumentList) {
  // The user's service manager on the private bus.
  const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied because setenv may invalidate the pointer from getenv. Afterwards `before` serves only
  // to tell an unset variable from an empty one when restoring.
  std::string saved = before ? before : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  auto o = Options();
  o.useUserTimer = true;
  o.dataFolder = dir / "my data; rm -rf ~";
  DesktopNotifications n(o);
  // A fixed moment rather than now, so that the calendar text can be compared word for word.
  auto at = Clock::from_time_t(1798275600);
  n.SendNotification(Reminder("Timed", at), "channel_id", 1);
  n.CancelNotification(1);
  if (before)
    setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
  else
    unsetenv("DBUS_SESSION_BUS_ADDRESS");

  auto calls = server->managerCalls();
  std::vector<std::string> starts;
  int stops = 0;
  for (auto& c : calls) {
    if (c.rfind("StartTransientUnit", 0) == 0) starts.push_back(c);
    if (c.rfind("StopUnit", 0) == 0) ++stops;
  }
  ASSERT_EQ(starts.size(), 1u);
  const std::string& start = starts[0];
  for (const char* part : {"scrollbound-reminder.timer", "scrollbound-reminder.service", "OnCalendar",
                           "2026-12-26 09:00:00 UTC", "ExecStart", "--show-reminder"})
    EXPECT_NE(start.find(part), std::string::npos) << part << " in\n" << start;
  // The folder, odd characters and all, is one argument of its own.
  EXPECT_NE(start.find("\"" + (dir / "my data; rm -rf ~").string() + "\""), std::string::npos) << start;
  EXPECT_GE(stops, 2);  // the old timer before the new one, and the cancel
  EXPECT_TRUE(world.logs().Contains("with a user timer"));
}

TEST_F(DesktopNotificationsTest, TheReminderModeStartsTheGameWhenOpened) {
  auto o = Options();
  o.executable = "/bin/true";
  {
    // This client is gone before the reminder mode starts, which must therefore find the reminder
    // in the data folder, as a separate run would.
    DesktopNotifications n(o);
    n.SendNotification(Reminder("Due", Clock::now() - std::chrono::seconds(1)), "channel_id", 1);
  }
  int code = -1;
  // The call blocks while it waits for the reminder to be opened, so it gets its own thread and
  // the test plays the user. `code` is read only after join().
  std::thread mode([&] { code = DesktopNotifications::RunReminderMode(o, std::chrono::seconds(10)); });
  for (int i = 0; i < 500 && server->shown().empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(server->shown().size(), 1u);
  server->Invoke(server->lastId(), "default");
  mode.join();
  EXPECT_EQ(code, 0);
  // A fresh client reads the folder again: Unknown shows that the reminder mode removed what it
  // had shown.
  DesktopNotifications after(o);
  EXPECT_EQ(after.CheckScheduledNotificationStatus(1), NotificationStatus::Unknown);
}

TEST_F(DesktopNotificationsTest, TheTimerRunsTheGameAsAnArgumentList) {
  auto o = Options();
  o.dataFolder = dir / "my data; rm -rf ~";
  DesktopNotifications n(o);
  EXPECT_EQ(n.ReminderCommand(),
            (std::vector<std::string>{"/opt/scrollbound/bin/scrollbound", "--show-reminder", "--data-dir",
                                      (dir / "my data; rm -rf ~").string()}));
  EXPECT_EQ(n.OpenGameCommand()[1], "--opened-by-notification");
  EXPECT_EQ(DesktopNotifications::CalendarTime(Clock::from_time_t(1798275600)), "2026-12-26 09:00:00 UTC");
}

}  // namespace
