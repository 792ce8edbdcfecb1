#pragma once
// Draws a tile layer of a level. Only the cells the camera sees are drawn. `color` is the tile
// map's colour (multiplied with the layer's own tint and opacity), which fades can drive.
#include <memory>
#include <vector>

#include "engine/data/TileLayer.h"
#include "engine/render/Drawable.h"
#include "engine/render/IFadable.h"
#include "engine/render/Texture.h"

namespace engine {

class TilemapRenderer : public Drawable, public IFadable, public ITileLayerUser {
 public:
  Color color = Color::White();

  static void DeclareFields(Fields<TilemapRenderer>& f) { f("color", &TilemapRenderer::color); }

  void SetTileLayer(std::shared_ptr<const TileLayer> layer) override;
  const TileLayer* layer() const { return layer_.get(); }

  void Draw(RenderContext& ctx) override;
  bool Bounds(vec2& min, vec2& max) const override;
  Color FadeColor() const override { return color; }
  void SetFadeColor(const Color& c) override { color = c; }

  int tilesDrawn() const { return tilesDrawn_; }  // in the last frame

 private:
  Texture* TilesetTexture(int tileset);
  Texture* TileTexture(int tileset, int localId);

  std::shared_ptr<const TileLayer> layer_;
  std::vector<std::shared_ptr<Texture>> sheets_;                 // per tileset
  std::vector<std::vector<std::shared_ptr<Texture>>> pictures_;  // per tileset, per tile (collections)
  int tilesDrawn_ = 0;
};

}  // namespace engine
