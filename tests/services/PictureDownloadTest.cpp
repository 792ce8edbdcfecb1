// The share and promotion pictures: fetched over loopback HTTP, refused when missing, not a
// picture or too large, and the old picture kept then.
#include <gtest/gtest.h>

#include "../engine/services/LoopbackServer.h"
#include "core/RemoteConfigManager.h"
#include "engine/data/AssetFiles.h"
#include "engine/render/Texture.h"
#include "engine/services/HttpClient.h"
#include "engine/testing/World.h"

namespace {

using game::RemoteConfigManager;

class PictureDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no download is tried with an
    // empty picture.
    ASSERT_TRUE(engine::AssetFiles::ReadText(engine::AssetFiles::Resolve("sprites/ui.png"), png));
    server.server.Get("/ui.png", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(png, "image/png");
    });
    server.server.Get("/text.png", [](const httplib::Request&, httplib::Response& res) {
      // The reply claims to be a PNG but its body is plain text, so the refusal has to come from
      // the bytes and not from the content type.
      res.set_content("hello", "image/png");
    });
    // A picture whose header claims 20000 x 20000 pixels.
    server.server.Get("/huge.png", [this](const httplib::Request&, httplib::Response& res) {
      std::string huge = png;
      const unsigned char size[8] = {0, 0, 0x4e, 0x20, 0, 0, 0x4e, 0x20};
      // In a PNG, width and height follow the 8-byte signature and the 8 bytes of chunk length and
      // type, so they start at offset 16, high byte first: 0x4e20 is 20000. The length is passed
      // explicitly because the zero bytes would end a C string.
      huge.replace(16, 8, reinterpret_cast<const char*>(size), 8);
      res.set_content(huge, "image/png");
    });
    server.Start();
    manager = &world.Create("RemoteConfig").Add<RemoteConfigManager>();
  }
  // Steps the world until no request is in flight. The short sleep gives the transfer time to
  // progress, so the limit is not used up before the server replies; the extra step afterwards
  // gives the result a frame to reach the manager.
  void Wait() {
    ASSERT_TRUE(world.StepUntil(
        [] {
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
          return engine::HttpClient::Shared().InFlight() == 0;
        },
        2000));
    world.Step();
  }

  engine::testing::World world;
  engine::testing::LoopbackServer server;
  std::string png;
  RemoteConfigManager* manager = nullptr;
};

TEST_F(PictureDownload, StoredWhenFetchedKeptWhenRefused) {
  manager->GetImage(server.Url("/ui.png"));
  manager->GetAppPromoImage(server.Url("/ui.png"));
  Wait();
  ASSERT_TRUE(manager->shareImageTex);
  ASSERT_TRUE(manager->appPromoOpenImage);
  EXPECT_GT(manager->shareImageTex->width(), 0);
  // Holds on to the first picture, so the comparison in the loop proves that the very same texture
  // stayed in place, not just one of equal size.
  auto kept = manager->shareImageTex;

  // Five kinds of refusal: a path with no route, bytes that are no picture, oversized dimensions,
  // and two schemes other than HTTP. Each must leave the picture alone and log exactly one line.
  for (const std::string& url :
       {server.Url("/missing.png"), server.Url("/text.png"), server.Url("/huge.png"),
        std::string("file:///etc/hostname"), std::string("ftp://pictures.invalid/a.png")}) {
    SCOPED_TRACE(url);
    // Cleared on each round so that the count of 1 belongs to this address alone.
    world.logs().Clear();
    manager->GetImage(url);
    Wait();
    EXPECT_EQ(manager->shareImageTex, kept);
    EXPECT_EQ(world.logs().Count("Data is not loaded"), 1);
  }
  // No address: nothing to fetch, nothing to say.
  world.logs().Clear();
  manager->GetImage("");
  Wait();
  EXPECT_EQ(world.logs().Count("Data is not loaded"), 0);
}

}  // namespace
