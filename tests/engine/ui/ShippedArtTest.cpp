/*
 * Builds a scene from real art files, renders it without a window, saves a frame as a PNG and
 * reads that file back. The result is judged by loose signs and not by comparing it with a stored
 * picture: no warnings logged, the right size, enough different colours and dark title letters
 * where the panel is. Scene set-up comes first, then the screenshot request, then the frames that
 * fulfil it.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <set>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

// A small scene made of the game's own art, drawn headless to a PNG: background, tiles, the hero,
// pickups and a panel with a text and a button.
TEST(ShippedArt, AHeadlessScreenshotShowsTheWorldAndTheInterface) {
  engine::testing::World world;
  auto renderer = Renderer::CreateHeadless(1280, 720);
  ASSERT_TRUE(renderer);
  UiSystem ui;
  auto& cam = world.Create("Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 2, -10});
  cam.Add<Camera>().orthographicSize = 6;
  auto& bg = world.Create("Background");
  auto& layer = bg.Add<ImageLayer>();
  layer.sprite = Sprite::Load("sprites/bg_forest_0");
  layer.sortingLayerName = "Background";
  bg.transform().SetPosition({0, 2, 0});

  auto tiles = std::make_shared<TileLayer>();
  tiles->width = 40;
  tiles->height = 3;
  tiles->origin = {-20, -4};
  // All 40 x 3 = 120 cells hold the same tile number, so one tile info serves the whole ground.
  tiles->cells.assign(40 * 3, 1);
  auto sets = std::make_shared<std::vector<TilesetImage>>();
  TilesetImage ts;
  ts.imagePath = "sprites/tiles_forest.png";
  ts.columns = 8;
  ts.tileCount = 40;
  sets->push_back(ts);
  tiles->tilesets = sets;
  tiles->tiles.push_back(TileInfo{TileShape::Solid, 45, true, 0, 1});
  // The layer is handed over last, when its cells, tilesets and tile infos are complete.
  world.Create("Ground").Add<TilemapRenderer>().SetTileLayer(tiles);

  auto hero = Sprite::LoadAtlas("sprites/hero");
  auto items = Sprite::LoadAtlas("sprites/items");
  // These stop the test at once, since front() on an empty list below would be undefined.
  ASSERT_FALSE(hero.empty());
  ASSERT_FALSE(items.empty());
  auto& h = world.Create("Hero");
  h.transform().SetPosition({-4, 0, 0});
  h.Add<SpriteRenderer>().sprite = hero.front();
  auto& coin = world.Create("Coin");
  coin.transform().SetPosition({-2, 0, 0});
  coin.Add<SpriteRenderer>().sprite = items.front();

  auto& canvas = world.Create("Canvas");
  canvas.Add<Canvas>();
  auto& panel = world.Create("Panel", &canvas);
  auto& prt = panel.Add<RectTransform>();
  prt.sizeDelta = {400, 240};
  auto& pimg = panel.Add<Image>();
  pimg.sprite = Sprite::Load("sprites/ui#panel");
  pimg.type = ImageType::Sliced;
  auto& label = world.Create("Title", &panel);
  label.Add<RectTransform>().Stretch();
  auto& text = label.Add<Text>();
  text.text = "<b>Paused</b>";
  text.fontSize = 40;
  text.alignment = TextAnchor::UpperCenter;
  text.color = Color::Black();
  auto& btn = world.Create("Resume", &panel);
  auto& brt = btn.Add<RectTransform>();
  brt.sizeDelta = {200, 60};
  brt.anchoredPosition = {0, -60};
  auto& bimg = btn.Add<Image>();
  bimg.sprite = Sprite::Load("sprites/ui#button_normal");
  bimg.type = ImageType::Sliced;
  btn.Add<Button>();

  auto path = std::filesystem::temp_directory_path() / "sb_shipped_art.png";
  // A picture left by an earlier run would otherwise be loaded and pass the checks even if nothing
  // was written now.
  std::filesystem::remove(path);
  // The request has to come before the steps; the world then runs as many frames as the number
  // given here.
  renderer->RequestScreenshot(path.string(), 10);
  world.Step(10);
  EXPECT_EQ(world.logs().CountAtLeast(log::Level::Warn), 0);
  SDL_Surface* raw = IMG_Load(path.string().c_str());
  ASSERT_NE(raw, nullptr);
  // In this format the bytes lie in memory as red, green, blue, alpha on any platform, which the
  // byte checks below rely on. The loaded surface is freed once the copy exists.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  EXPECT_EQ(s->w, 1280);
  EXPECT_EQ(s->h, 720);
  std::set<uint32_t> colours;
  // Every fourth pixel both ways gives 320 x 180 samples, plenty for counting colours. Rows are
  // reached through the pitch because they may be longer than width x 4 bytes.
  for (int y = 0; y < s->h; y += 4)
    for (int x = 0; x < s->w; x += 4)
      colours.insert(*reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4));
  EXPECT_GT(colours.size(), 30u);  // pixel art has small palettes; one colour would be a blank frame
  // The title's dark letters inside the light panel (pixels y 240..300 around the centre).
  int dark = 0;
  // Here y counts downward. The 400x240 panel covers x 440 to 840 and y 240 to 480, and the button
  // starts at y 390, so this strip holds the title without the button.
  for (int y = 245; y < 300; ++y)
    for (int x = 540; x < 740; ++x) {
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      if (p[0] < 60 && p[1] < 60 && p[2] < 60) ++dark;
    }
  EXPECT_GT(dark, 100);
  SDL_FreeSurface(s);
  std::filesystem::remove(path);
}
