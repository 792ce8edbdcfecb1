#pragma once
// A picture cut from an atlas: the atlas PNG, the frame's rectangle in pixels, its pivot and how
// many pixels make one world unit. Atlases are `assets/sprites/<name>.png` with a frame table
// `assets/sprites/<name>.atlas.json` (or `<name>.json`):
//   {"image": "tiles.png", "pixelsPerUnit": 32,
//    "frames": {"grass": {"x": 0, "y": 0, "w": 32, "h": 32, "pivot": [0.5, 0.5], "border": [8, 8, 8, 8]}}}
// A sprite's asset path is "sprites/tiles#grass" (a frame of an atlas) or "sprites/hero.png" (a
// whole picture).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
  static constexpr const char* kAssetKind = "sprite";
  std::string assetPath;
  std::string name;
  std::shared_ptr<Texture> texture;
  SDL_Rect rect{0, 0, 0, 0};  // pixels of the frame in the texture (top-left origin)
  vec2 pivot{0.5f, 0.5f};     // 0..1 from the frame's bottom-left corner
  float pixelsPerUnit = 32.0f;
  vec4 border{0.0f};  // nine-slice borders in pixels: left, bottom, right, top

  // Size in world units.
  vec2 size() const { return vec2(rect.w, rect.h) / pixelsPerUnit; }

  // Loads (once) the sprite at `path`; logs one line naming the file and returns null when absent.
  static std::shared_ptr<Sprite> Load(const std::string& path);
  // Every frame of an atlas, by name (sorted by name), for animation clips and tools.
  static std::vector<std::shared_ptr<Sprite>> LoadAtlas(const std::string& path);
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, SDL_Rect rect,
                                        vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 32.0f);
  static void ClearCache();
};

}  // namespace engine
