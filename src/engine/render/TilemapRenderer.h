#pragma once
// Draws a tile layer of a level. Only the cells the camera sees are drawn. `color` is the tile
// map's colour (multiplied with the layer's own tint and opacity), which fades can drive.
// A layer never changes once loaded, so where the renderer can draw into textures its tiles are
// drawn once into square pieces of the map at the art's own size, and each frame draws the few
// pieces in view; pieces long out of view are let go.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/data/TileLayer.h"
#include "engine/render/Drawable.h"
#include "engine/render/IFadable.h"
#include "engine/render/Texture.h"

namespace engine {

class TilemapRenderer : public Drawable, public IFadable, public ITileLayerUser {
 public:
  Color color = Color::White();
  // Draw from cached pieces where the renderer allows (off: every visible tile every frame).
  bool cachePieces = true;

  static void DeclareFields(Fields<TilemapRenderer>& f) { f("color", &TilemapRenderer::color); }

  void SetTileLayer(std::shared_ptr<const TileLayer> layer) override;
  const TileLayer* layer() const { return layer_.get(); }

  void Draw(RenderContext& ctx) override;
  bool Bounds(vec2& min, vec2& max) const override;
  Color FadeColor() const override { return color; }
  void SetFadeColor(const Color& c) override { color = c; }

  int tilesDrawn() const { return tilesDrawn_; }    // in view in the last frame
  int piecesDrawn() const { return piecesDrawn_; }  // cached pieces drawn in the last frame
  int piecesKept() const { return static_cast<int>(pieces_.size()); }

  // Cells a cached piece is wide and tall.
  static constexpr int kPieceCells = 8;
  // Tiles reach up to this many cells up and right of their own cell.
  static constexpr int kTileReach = 3;

 private:
  struct Piece {
    std::shared_ptr<Texture> texture;  // null: nothing in it
    int64_t usedFrame = 0;
  };
  Texture* TilesetTexture(int tileset);
  Texture* TileTexture(int tileset, int localId);
  // The picture and part of it for the tile in `cell`; false for an empty or broken cell.
  bool TileSource(size_t cell, Texture*& tex, SDL_Rect& src);
  // Draws cells [x0, x1] x [r0, r1] (rows counted from the bottom) through `toPixel`.
  template <typename ToPixel>
  int DrawCells(Graphics& g, int x0, int x1, int r0, int r1, const ToPixel& toPixel, Color c);
  // Draws the view from cached pieces; false when the renderer cannot keep them.
  bool DrawPieces(RenderContext& ctx, Color c);
  Piece& PieceAt(Graphics& g, int px, int py);

  std::shared_ptr<const TileLayer> layer_;
  std::vector<std::shared_ptr<Texture>> sheets_;                 // per tileset
  std::vector<std::vector<std::shared_ptr<Texture>>> pictures_;  // per tileset, per tile (collections)
  int tilesDrawn_ = 0;
  int piecesDrawn_ = 0;
  std::unordered_map<int64_t, Piece> pieces_;  // by piece column and row
  SDL_Renderer* piecesFor_ = nullptr;
  bool noPieces_ = false;  // the renderer has no render targets
};

}  // namespace engine
