#pragma once
// What the game's materials do, reduced to the effects it uses: a tint, a white flash amount and
// a scrolling texture offset. Materials are shared assets (`assets/sprites/<name>.material.json`,
// e.g. {"tint": "#ffffff", "flash": 1.0, "textureOffset": [0, 0]}); a renderer that changes its
// own material takes a private copy first (`SpriteRenderer::MaterialInstance`).
#include <memory>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

struct Material {
  static constexpr const char* kAssetKind = "material";
  std::string assetPath;
  std::string name = "Default";
  Color tint = Color::White();
  float flash = 0.0f;        // 0 = the picture, 1 = a white silhouette
  vec2 textureOffset{0.0f};  // main texture offset in texture widths/heights; wraps around

  static void DeclareFields(Fields<Material>& f) {
    f("name", &Material::name);
    f("tint", &Material::tint);
    f("flash", &Material::flash);
    f("textureOffset", &Material::textureOffset);
  }

  // Loads (once) a material file; logs and returns null when absent or malformed.
  static std::shared_ptr<Material> Load(const std::string& path);
  static std::shared_ptr<Material> Copy(const Material& m) { return std::make_shared<Material>(m); }
  static void ClearCache();
};

}  // namespace engine
