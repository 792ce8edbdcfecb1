// Pictures from files: the size cap is read from the header before decoding, and a path that
// cannot be loaded is reported once.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Texture.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

// Gives each test its own picture folder and an empty texture cache. The process id in the
// folder's name keeps test processes running at the same time apart. Cache and size limit are
// static, so teardown restores both for whatever runs next.
class TextureLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("sb_texture_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    Texture::ClearCache();
  }
  void TearDown() override {
    Texture::SetSizeLimit(Texture::kMaxSide, Texture::kMaxSide);
    Texture::ClearCache();
    std::filesystem::remove_all(dir);
  }
  std::string Png(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    std::string path = (dir / name).string();
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
  }
  // A PNG whose header claims a size its few bytes could never hold (a small file that would
  // decode into gigabytes).
  std::string Claims(const std::string& name, uint32_t w, uint32_t h) {
    std::string path = Png(name, 4, 4);
    // Opened for reading and writing, so the file keeps its other bytes and only the size is
    // overwritten.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char size[8] = {static_cast<unsigned char>(w >> 24), static_cast<unsigned char>(w >> 16),
                             static_cast<unsigned char>(w >> 8),  static_cast<unsigned char>(w),
                             static_cast<unsigned char>(h >> 24), static_cast<unsigned char>(h >> 16),
                             static_cast<unsigned char>(h >> 8),  static_cast<unsigned char>(h)};
    // A PNG starts with an 8 byte signature, then the first chunk's 4 byte length and 4 byte type,
    // so width and height follow at byte 16, highest byte first. The chunk's checksum is left as
    // it was.
    f.seekp(16);
    f.write(reinterpret_cast<const char*>(size), 8);
    return path;
  }
  std::filesystem::path dir;
  engine::testing::World world;
};

TEST_F(TextureLoad, PicturesAboveTheLimitAreRefusedFromTheirHeader) {
  struct Case {
    const char* name;
    uint32_t w, h;
  };
  // 8193 is one above the limit, and one side over it is enough. 0x80000000 is one more than a 32
  // bit int can hold, yet the message must show it as 2147483648.
  const Case cases[] = {
      {"huge", 20000, 20000},
      {"too wide", 8193, 16},
      {"too tall", 16, 8193},
      {"beyond any int", 0x80000000u, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = Claims(std::string(c.name) + ".png", c.w, c.h);
    // A fresh capture for each case, so the counts below start from zero.
    engine::log::Capture logs;
    EXPECT_EQ(Texture::Load(path), nullptr);
    // The second attempt fails as well but adds no message, so the count stays at 1.
    EXPECT_EQ(Texture::Load(path), nullptr);
    EXPECT_EQ(logs.Count(path), 1);
    EXPECT_EQ(
        logs.Count(std::to_string(c.w) + "x" + std::to_string(c.h) + " pixels is larger than the 8192x8192"),
        1);
  }
  // Exactly 8192 is still allowed.
  auto edge = Texture::Load(Png("edge.png", 8192, 1));
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->width(), 8192);
}

TEST_F(TextureLoad, TheRenderersLimitHoldsWhenItIsLower) {
  std::string path = Png("picture.png", 64, 32);
  Texture::SetSizeLimit(32, 32);
  engine::log::Capture logs;
  EXPECT_EQ(Texture::Load(path), nullptr);
  EXPECT_EQ(logs.Count("64x32 pixels is larger than the 32x32"), 1);
  // The path was refused a moment ago and the cache is not cleared, so a refusal must not outlast
  // the limit that caused it.
  Texture::SetSizeLimit(64, 64);
  auto t = Texture::Load(path);  // tried again once allowed, without a word
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 64);
  EXPECT_EQ(logs.CountAtLeast(engine::log::Level::Warn), 1);
}

TEST_F(TextureLoad, AMissingPictureIsReportedOnceAndLoadsOnceItIsThere) {
  std::string path = (dir / "later.png").string();
  engine::log::Capture logs;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Texture::Load(path), nullptr);
  EXPECT_EQ(logs.Count(path), 1);
  // Writes to the very path that failed three times; the next load has to look at the file again.
  Png("later.png", 8, 8);
  EXPECT_NE(Texture::Load(path), nullptr);
}

}  // namespace
