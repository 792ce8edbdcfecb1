#include "engine/app/FramePacer.h"

#include <gtest/gtest.h>

using engine::FramePacer;

namespace {

constexpr double kPeriod = 1.0 / 60.0;

// Runs frames that each take `work` seconds and present in `present`; returns the start times.
std::vector<double> Starts(FramePacer& pacer, int frames, double work, double present) {
  std::vector<double> starts;
  double t = 0.0;
  for (int i = 0; i < frames; ++i) {
    starts.push_back(t);
    t += work + present;
    t += pacer.After(t);
  }
  return starts;
}

TEST(FramePacer, SleepsToSixtyFramesASecondWhenPresentingReturnsAtOnce) {
  FramePacer pacer(kPeriod);
  auto starts = Starts(pacer, 121, 0.003, 0.0);
  // After the first frame, every frame starts a period after the one before.
  for (size_t i = 2; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], kPeriod, 1e-9) << i;
  EXPECT_NEAR(starts.back() - starts[1], 119 * kPeriod, 1e-6);
}

TEST(FramePacer, NeverSleepsWhenPresentingWaitsForTheDisplay) {
  FramePacer pacer(kPeriod);
  double t = 0.0;
  // Presenting returns on the display's refresh, a little early or late.
  for (int i = 1; i <= 600; ++i) {
    t = i * kPeriod + ((i % 3) - 1) * 0.0003;
    EXPECT_EQ(pacer.After(t), 0.0) << i;
  }
  // A display a little faster than 60 Hz keeps its own pace too.
  FramePacer fast(kPeriod);
  for (int i = 1; i <= 600; ++i) EXPECT_EQ(fast.After(i * (1.0 / 61.0)), 0.0) << i;
}

TEST(FramePacer, SlowFramesRunFlatOutAndAStallDoesNotRushTheNextOnes) {
  FramePacer pacer(kPeriod);
  auto starts = Starts(pacer, 30, 0.025, 0.0);
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 0.025, 1e-9);
  // A half-second stall, then quick frames: they are paced from the stall on, not bunched.
  FramePacer p(kPeriod);
  double t = 0.0;
  for (int i = 0; i < 10; ++i) t += 0.002 + p.After(t + 0.002);
  t += 0.5;
  EXPECT_EQ(p.After(t), 0.0);
  const double after = t;
  for (int i = 0; i < 5; ++i) t += 0.002 + p.After(t + 0.002);
  EXPECT_NEAR(t - after, 5 * kPeriod, 0.003);
}

}  // namespace
