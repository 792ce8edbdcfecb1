// The reminder: which devices get one, its channel, one id replaced rather than piled up, its
// delay kept within bounds, its texts from the shortest list, and launches from it reported.
#include <gtest/gtest.h>

#include <cmath>

#include "ServiceFakes.h"
#include "core/AnalyticsEvents.h"
#include "core/RemoteConfigManager.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/testing/World.h"
#include "services/NotificationScheduler.h"

namespace {

using game::NotificationScheduler;
using game::RemoteConfigManager;
using servicetest::FakeNotifications;
using Clock = std::chrono::system_clock;

class NotificationSchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Analytics::SetClient(analytics);
    engine::Notifications::SetService(notifications);
    // The lambda holds a pointer to this fixture, which is why TearDown has to clear the clock
    // before the fixture goes away.
    NotificationScheduler::clock = [this] { return now; };
    world.Create("Analytics").Add<game::AnalyticsEvents>();
    manager = &world.Create("RemoteConfig").Add<RemoteConfigManager>();
  }
  void TearDown() override {
    engine::Analytics::SetClient(nullptr);
    engine::Notifications::SetService(nullptr);
    NotificationScheduler::clock = nullptr;
    NotificationScheduler::operatingSystem = saved;
  }
  // The system description is set before the component is created, because the first frame already
  // acts on it: it decides whether a channel is registered at all.
  NotificationScheduler& Make(const std::string& os) {
    NotificationScheduler::operatingSystem = os;
    auto& s = world.Create("Notifications").Add<NotificationScheduler>();
    world.Step();
    return s;
  }
  int Events(const std::string& name) const {
    int n = 0;
    for (auto& e : analytics->events) n += e.name == name;
    return n;
  }

  engine::testing::World world;
  // Copied while the fixture is being constructed, before a test can change the static, so
  // TearDown can put the real description back.
  std::string saved = NotificationScheduler::operatingSystem;
  std::shared_ptr<engine::RecordingAnalytics> analytics = std::make_shared<engine::RecordingAnalytics>();
  std::shared_ptr<FakeNotifications> notifications = std::make_shared<FakeNotifications>();
  RemoteConfigManager* manager = nullptr;
  // A fixed moment, so the fire time minus this value is exactly the delay the scheduler chose.
  Clock::time_point now = Clock::from_time_t(1'800'000'000);
};

// The level is the number after "API-", not the release number before the slash: "Android OS 10 /
// API-29" gives 29, not 10. A single digit such as "API-7" is not accepted, and 0 stands for no
// level found.
TEST(NotificationApiLevel, ReadFromTheSystemDescription) {
  struct Case {
    const char* description;
    int level;
  };
  const Case cases[] = {
      {"Android OS 10 / API-29 (QKQ1.190910.002/V12.0.1.0.QFKMIXM)", 29},
      {"Android OS 5.1 / API-22 (LMY47D)", 22},
      {"Android OS 14 / API-34", 34},
      {"Android OS / API-7", 0},
      {"Android OS", 0},
      {"Linux", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NotificationScheduler::ParseApiLevel(c.description), c.level) << c.description;
}

TEST_F(NotificationSchedulerTest, FirstFrameClearsRegistersAndReportsALaunchFromAReminder) {
  // Set before Make, since the check for a launch from a reminder happens in the first frame.
  notifications->opened = true;
  auto& s = Make("Android OS 10 / API-29 (QKQ1)");
  EXPECT_EQ(s.getMinApi, 29);
  // The text after the slash is kept as it is, including its leading space.
  EXPECT_EQ(s.versionNo, " API-29 (QKQ1)");
  // Fatal on a mismatch, so the next line does not index an empty channel list.
  ASSERT_EQ(notifications->calls, (std::vector<std::string>{"cancelDisplayed", "channel"}));
  const auto& c = notifications->channels[0];
  EXPECT_EQ(c.id, "channel_id");
  EXPECT_EQ(c.name, "Notification Channel");
  EXPECT_EQ(c.description, "Reminder notifications");
  EXPECT_EQ(c.importance, 3);
  EXPECT_TRUE(c.enableLights);
  EXPECT_TRUE(c.enableVibration);
  EXPECT_FALSE(c.canShowBadge);
  EXPECT_EQ(Events("OpenBy_Notification"), 1);
  // Opened while the game runs: reported as well.
  ASSERT_TRUE(notifications->openedHandler);
  // Calling the stored handler by hand plays the part of a tap during the game, which takes the
  // count from 1 to 2.
  notifications->openedHandler();
  EXPECT_EQ(Events("OpenBy_Notification"), 2);
}

// Level 22 is refused, yet "Linux", which parses to level 0, qualifies. A plain check for a low
// level would wrongly turn the desktop away, so 0 must not be read as an old phone.
TEST_F(NotificationSchedulerTest, OldPhonesGetNothingTheDesktopQualifies) {
  auto& old = Make("Android OS 5.1 / API-22 (LMY47D)");
  EXPECT_FALSE(old.Supported());
  old.createNotification();
  EXPECT_TRUE(notifications->calls.empty());
  world.runtime().Reset();
  // The reset removed the earlier objects, so the manager has to be made again and the pointer
  // renewed before the scheduler reads the document.
  manager = &world.Create("RemoteConfig").Add<RemoteConfigManager>();
  auto& desktop = Make("Linux");
  EXPECT_TRUE(desktop.Supported());
  desktop.createNotification();
  EXPECT_EQ(notifications->sent.size(), 1u);
}

// The delay is held between 1 minute and 720 hours. Half an hour gives 30 minutes, 2000 hours is
// cut to 720 * 60 = 43200 minutes, and zero, negative and NaN delays all give 1 minute. NaN needs
// its own row because every ordered comparison with it is false, so a simple clamp can let it
// through.
TEST_F(NotificationSchedulerTest, OneIdReplacedTheDelayKeptWithinBounds) {
  auto& s = Make("Linux");
  struct Case {
    float hours;
    double expectedMinutes;
  };
  const Case cases[] = {{0.5f, 30}, {24.0f, 24 * 60},    {0.0f, 1},         {-3.0f, 1},
                        {NAN, 1},   {2000.0f, 720 * 60}, {720.0f, 720 * 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hours);
    // Both records are emptied for each case, so the checks below see one call's work. The cancel
    // is expected in the first case too, when no reminder has been sent yet.
    notifications->calls.clear();
    notifications->sent.clear();
    manager->jsnData.BrannocNotification.SendAfterHours = c.hours;
    s.createNotification();
    // The earlier reminder gives way first: never two.
    ASSERT_EQ(notifications->calls, (std::vector<std::string>{"cancel 1", "send channel_id 1"}));
    ASSERT_EQ(notifications->sent.size(), 1u);
    // A duration with a ratio of 60 counts in fractional minutes; the small tolerance below
    // absorbs the rounding of float hours to clock ticks.
    double minutes =
        std::chrono::duration<double, std::ratio<60>>(notifications->sent[0].fireTime - now).count();
    EXPECT_NEAR(minutes, c.expectedMinutes, 1e-3);
    EXPECT_EQ(notifications->sent[0].smallIcon, "icon");
    EXPECT_EQ(notifications->sent[0].largeIcon, "logo");
  }
  EXPECT_TRUE(world.logs().Contains("Notification :- "));
}

TEST_F(NotificationSchedulerTest, TextsComeFromTheSameIndexOfTheShortestList) {
  auto& s = Make("Linux");
  // A reference into the live document, so each edit below takes effect at the next
  // createNotification.
  auto& r = manager->jsnData.BrannocNotification;
  r.Title = {"T0", "T1", "T2"};
  r.DescriptionText = {"D0"};
  // With three titles and one description only index 0 exists in both lists. Thirty calls make a
  // pick from the longer list practically certain to show up as T1 or T2.
  for (int i = 0; i < 30; ++i) s.createNotification();
  for (const auto& n : notifications->sent) {
    EXPECT_EQ(n.title, "T0");
    EXPECT_EQ(n.text, "D0");
  }
  r.DescriptionText = {"D0", "D1"};
  // Title and text are joined before they are collected, so an index drawn separately for each
  // list would appear as an extra entry such as "T0D1".
  std::set<std::string> pairs;
  for (int i = 0; i < 100; ++i) {
    s.createNotification();
    pairs.insert(notifications->sent.back().title + notifications->sent.back().text);
  }
  // Two descriptions now bound the pick to indices 0 and 1, so T2 must not appear. A hundred draws
  // make it practically certain that both pairs are seen.
  EXPECT_EQ(pairs, (std::set<std::string>{"T0D0", "T1D1"}));
  // No text at all: nothing is sent.
  notifications->sent.clear();
  // The shortest list now has length 0, so there is no index to draw, even though three titles
  // remain.
  r.DescriptionText.clear();
  s.createNotification();
  EXPECT_TRUE(notifications->sent.empty());
}

}  // namespace
