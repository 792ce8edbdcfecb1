/*
 * Checks two helpers with plain values, without creating a renderer: the choice between GPU and
 * software drawing, and the timing summary made from a second of frames.
 */
#include "engine/render/RenderPath.h"

#include <gtest/gtest.h>

#include "engine/render/FrameStats.h"

using engine::FrameStats;
using engine::RenderPath;

namespace {

TEST(RenderPath, SoftwareWhereOpenGlRunsOnTheProcessorOrIsMissing) {
  struct Case {
    const char* forced;
    const char* gl;
    RenderPath::Kind kind;
  };
  using K = RenderPath::Kind;
  // A forced choice wins over the name in both directions, even when the name is empty. The Radeon
  // name mentions LLVM and still means a GPU, so matching on that word alone would be wrong.
  for (Case c : {Case{"", "llvmpipe (LLVM 15.0.6, 256 bits)", K::Software}, Case{"", "softpipe", K::Software},
                 Case{"", "Software Rasterizer", K::Software}, Case{"", "", K::Software},
                 Case{"", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", K::Gpu},
                 Case{"", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", K::Gpu},
                 Case{"software", "Mesa Intel(R) UHD Graphics 620", K::Software},
                 Case{"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", K::Gpu}, Case{"opengles2", "", K::Gpu}})
    EXPECT_EQ(RenderPath::Decide(c.forced, c.gl), c.kind) << "'" << c.forced << "' '" << c.gl << "'";
}

TEST(FrameStats, EachSecondSumsUpTheFramesInIt) {
  FrameStats stats;
  // 60 frames over a second from the first one's start: 4 ms of work each, 1 ms drawing, 0.5 ms
  // presenting every other frame.
  bool closed = false;
  // The first argument is the time at which a frame ends: the first ends at 0.004 s and the
  // sixtieth at 1.004 s, which closes the second. The 30 presents are therefore divided by 1.004,
  // giving 29.9.
  for (int i = 0; i < 60 && !closed; ++i)
    closed = stats.Add(0.004 + i * (1.0 / 59.0), 0.004, 0.001, i % 2 ? 0.0 : 0.0005, i % 2 == 0);
  ASSERT_TRUE(closed);
  const FrameStats::Summary& s = stats.last();
  EXPECT_EQ(s.frames, 60);
  EXPECT_NEAR(s.frameMs, 4.0, 1e-9);
  EXPECT_NEAR(s.drawMs, 1.0, 1e-9);
  EXPECT_NEAR(s.presentMs, 0.25, 1e-9);
  // Simulation is what drawing and presenting leave of the frame: 4 - 1 - 0.25.
  EXPECT_NEAR(s.simulationMs, 2.75, 1e-9);
  EXPECT_NEAR(s.presentsPerSecond, 30.0 / 1.004, 1e-9);
  EXPECT_EQ(FrameStats::Format(s),
            "frame 4.00 ms, simulation 2.75 ms, draw 1.00 ms, present 0.25 ms, present 29.9/s");
  // The next second starts empty.
  EXPECT_FALSE(stats.Add(1.5, 0.010, 0.0, 0.0, false));
  // The closed summary stays readable while the next second fills up.
  EXPECT_EQ(stats.last().frames, 60);
}

}  // namespace
