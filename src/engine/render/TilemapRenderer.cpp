/*
 * Draws a tile layer either tile by tile or from larger pieces painted beforehand into textures.
 * SetTileLayer loads the layer's pictures, and TileSource turns a cell into a picture and a
 * rectangle of it. Draw finds the visible cells and lets DrawPieces try first, with PieceAt
 * painting missing pieces through DrawCells; if that returns false, DrawCells draws straight to
 * the frame. Cells are stored from the top row down while rows here count from the bottom, hence
 * the lookups with height - 1 - r.
 */
#include "engine/render/TilemapRenderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void TilemapRenderer::SetTileLayer(std::shared_ptr<const TileLayer> layer) {
  layer_ = std::move(layer);
  // Cleared before the null check, so pieces and pictures of the old layer go even when the new
  // one is null.
  pieces_.clear();
  sheets_.clear();
  pictures_.clear();
  if (!layer_) return;
  // The layer's sorting replaces whatever was set on this renderer.
  sortingLayerName = layer_->sortingLayer;
  sortingOrder = layer_->sortingOrder;
  size_t n = layer_->tilesets ? layer_->tilesets->size() : 0;
  sheets_.resize(n);
  pictures_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const TilesetImage& ts = (*layer_->tilesets)[i];
    // A tileset has either one sheet or a picture per tile. The unused list stays empty at this
    // index, and TileSource goes by that.
    if (!ts.imagePath.empty()) {
      sheets_[i] = Texture::Load(ts.imagePath);
    } else {
      pictures_[i].resize(ts.tileImages.size());
      for (size_t k = 0; k < ts.tileImages.size(); ++k)
        if (!ts.tileImages[k].empty()) pictures_[i][k] = Texture::Load(ts.tileImages[k]);
    }
  }
}

Texture* TilemapRenderer::TilesetTexture(int tileset) {
  return tileset >= 0 && tileset < static_cast<int>(sheets_.size()) ? sheets_[tileset].get() : nullptr;
}

Texture* TilemapRenderer::TileTexture(int tileset, int localId) {
  if (tileset < 0 || tileset >= static_cast<int>(pictures_.size())) return nullptr;
  auto& p = pictures_[tileset];
  return localId >= 0 && localId < static_cast<int>(p.size()) ? p[localId].get() : nullptr;
}

bool TilemapRenderer::Bounds(vec2& min, vec2& max) const {
  if (!layer_) {
    min = max = vec2(0.0f);
    return true;
  }
  min = layer_->origin;
  max = layer_->origin + vec2(layer_->width, layer_->height) * layer_->tileSize;
  // Oversized tiles reach up and right of their cells.
  max += vec2(layer_->tileSize * 4.0f);
  return true;
}

bool TilemapRenderer::TileSource(size_t cell, Texture*& tex, SDL_Rect& src) {
  const TileLayer* L = layer_.get();
  uint32_t v = L->cells[cell];
  // Cell values count from 1, with 0 for an empty cell, so value 1 is tiles[0].
  if (v == 0 || v > L->tiles.size()) return false;
  const TileInfo& t = L->tiles[v - 1];
  if (t.tileset < 0 || t.tileset >= static_cast<int>(L->tilesets->size())) return false;
  const TilesetImage& set = (*L->tilesets)[t.tileset];
  tex = TilesetTexture(t.tileset);
  if (tex) {
    int cols = std::max(1, set.columns);
    // With 8 columns, 32-pixel tiles, margin 1 and spacing 2, localId 10 is column 2, row 1, so
    // src starts at x = 1 + 2 * 34 = 69 and y = 1 + 34 = 35.
    int col = t.localId % cols, row = t.localId / cols;
    src = {set.margin + col * (set.tileWidth + set.spacing),
           set.margin + row * (set.tileHeight + set.spacing), set.tileWidth, set.tileHeight};
    // A rectangle that leaves the sheet makes the cell count as broken, and it is skipped.
    return src.x >= 0 && src.y >= 0 && src.x + src.w <= tex->width() && src.y + src.h <= tex->height();
  }
  tex = TileTexture(t.tileset, t.localId);
  if (!tex) return false;
  src = {0, 0, tex->width(), tex->height()};
  return true;
}

template <typename ToPixel>
int TilemapRenderer::DrawCells(Graphics& g, int x0, int x1, int r0, int r1, const ToPixel& toPixel, Color c) {
  const TileLayer* L = layer_.get();
  const float ts = L->tileSize;
  // Art is 32 pixels to a cell, so a picture 64 pixels tall covers two cells, growing up from its
  // cell's bottom-left corner.
  const float unitsPerPixel = ts / 32.0f;
  int drawn = 0;
  for (int r = r0; r <= r1; ++r) {
    int y = L->height - 1 - r;
    for (int x = x0; x <= x1; ++x) {
      size_t cell = static_cast<size_t>(y) * L->width + x;
      Texture* tex = nullptr;
      SDL_Rect src;
      if (!TileSource(cell, tex, src)) continue;
      vec2 bl = L->origin + vec2(x * ts, r * ts);
      vec2 tr = bl + vec2(src.w, src.h) * unitsPerPixel;
      vec2 p[4] = {toPixel({bl.x, tr.y}), toPixel(tr), toPixel({tr.x, bl.y}), toPixel(bl)};
      // The flip lists may be shorter than the cells; a missing entry means no flip.
      bool fx = cell < L->flipX.size() && L->flipX[cell];
      bool fy = cell < L->flipY.size() && L->flipY[cell];
      // The order of p decides which picture corner lands where, so swapping left and right
      // mirrors the tile inside the same rectangle.
      if (fx) {
        std::swap(p[0], p[1]);
        std::swap(p[2], p[3]);
      }
      if (fy) {
        std::swap(p[0], p[3]);
        std::swap(p[1], p[2]);
      }
      g.Quad(tex, src, p, c);
      ++drawn;
    }
  }
  return drawn;
}

TilemapRenderer::Piece& TilemapRenderer::PieceAt(Graphics& g, int px, int py) {
  // The row goes in the upper 32 bits and the column in the lower: px 3, py 2 gives 2 * 2^32 + 3.
  // The unsigned cast keeps a column's sign from spilling into the row.
  const int64_t key = (static_cast<int64_t>(py) << 32) ^ static_cast<uint32_t>(px);
  auto [it, made] = pieces_.try_emplace(key);
  Piece& piece = it->second;
  piece.usedFrame = Time::frameCount();
  // Empty pieces are found here too, with a null texture, so their cells are searched only once.
  if (!made) return piece;
  const TileLayer* L = layer_.get();
  const int n = kPieceCells;
  // The piece's own cells and those below and left of it whose tiles reach into it.
  int x0 = std::max(0, px * n - kTileReach), x1 = std::min(L->width - 1, px * n + n - 1);
  // Piece 1 owns cells 8 to 15 but starts at 8 - 3 = 5, since tiles from 5 to 7 may reach into it.
  int r0 = std::max(0, py * n - kTileReach), r1 = std::min(L->height - 1, py * n + n - 1);
  bool any = false;
  for (int r = r0; r <= r1 && !any; ++r)
    for (int x = x0; x <= x1 && !any; ++x) {
      Texture* tex = nullptr;
      SDL_Rect src;
      any = TileSource(static_cast<size_t>(L->height - 1 - r) * L->width + x, tex, src);
    }
  if (!any) return piece;
  const int size = n * 32;
  piece.texture = Texture::RenderTarget(g.sdl(), size, size, "tile layer piece");
  if (!piece.texture || !g.BeginOffscreen(piece.texture.get())) {
    // One failure turns pieces off until DrawPieces sees another renderer, and Draw goes back to
    // single tiles.
    piece.texture.reset();
    noPieces_ = true;
    return piece;
  }
  // Art pixels of the piece, top-left origin: 32 to a cell.
  const float ts = L->tileSize;
  // World y goes up and texture rows go down, so the mapping starts from the top. With tile size 1
  // and the origin at 0, piece (0, 0) has its top-left at (0, 8), and world point (1, 7) lands on
  // pixel (32, 32).
  const vec2 topLeft = L->origin + vec2(px * n * ts, (py + 1) * n * ts);
  const float k = 32.0f / ts;
  // Painted in plain white; colour, tint and opacity are applied when the piece is drawn, so a
  // fade needs no repainting.
  DrawCells(
      g, x0, x1, r0, r1, [&](vec2 w) { return vec2((w.x - topLeft.x) * k, (topLeft.y - w.y) * k); },
      Color::White());
  g.EndOffscreen();
  return piece;
}

bool TilemapRenderer::DrawPieces(RenderContext& ctx, Color c) {
  SDL_Renderer* r = ctx.g.sdl();
  // Piece textures belong to one renderer, so another one starts with none and gets a fresh check
  // for render targets.
  if (piecesFor_ != r) {
    pieces_.clear();
    piecesFor_ = r;
    noPieces_ = !r || !SDL_RenderTargetSupported(r);
  }
  if (noPieces_) return false;
  const TileLayer* L = layer_.get();
  const float ts = L->tileSize, span = kPieceCells * ts;
  // Pieces past the map's right and top edges hold what its last tiles reach out there.
  const int maxX = (L->width + kPieceCells - 1) / kPieceCells,
            maxY = (L->height + kPieceCells - 1) / kPieceCells;
  // For a map 20 cells wide maxX is 27 / 8 = 3, one past piece 2, which holds the last cell.
  int px0 = std::max(0, static_cast<int>(std::floor((ctx.viewMin.x - L->origin.x) / span)));
  int px1 = std::min(maxX, static_cast<int>(std::floor((ctx.viewMax.x - L->origin.x) / span)));
  int py0 = std::max(0, static_cast<int>(std::floor((ctx.viewMin.y - L->origin.y) / span)));
  int py1 = std::min(maxY, static_cast<int>(std::floor((ctx.viewMax.y - L->origin.y) / span)));
  const int64_t frame = Time::frameCount();
  for (int py = py0; py <= py1; ++py)
    for (int px = px0; px <= px1; ++px) {
      Piece& piece = PieceAt(ctx.g, px, py);
      // PieceAt may have just set this, and returning false sends Draw to the single tiles.
      if (noPieces_) return false;
      Texture* tex = piece.texture.get();
      if (!tex || !tex->Get(r)) continue;
      vec2 bl = L->origin + vec2(px * span, py * span), tr = bl + vec2(span);
      vec2 p[4] = {ctx.ToPixel({bl.x, tr.y}), ctx.ToPixel(tr), ctx.ToPixel({tr.x, bl.y}), ctx.ToPixel(bl)};
      ctx.g.Quad(tex, SDL_Rect{0, 0, tex->width(), tex->height()}, p, c);
      ++piecesDrawn_;
    }
  // Let go of pieces not seen for a few seconds once there are more than a few screens of them.
  const size_t inView = static_cast<size_t>(px1 - px0 + 1) * static_cast<size_t>(py1 - py0 + 1);
  // With 12 pieces in view nothing is dropped until more than 56 are kept; then those unused for
  // over 180 frames go.
  if (pieces_.size() > 4 * inView + 8)
    for (auto it = pieces_.begin(); it != pieces_.end();)
      it = frame - it->second.usedFrame > 180 ? pieces_.erase(it) : std::next(it);
  return true;
}

void TilemapRenderer::Draw(RenderContext& ctx) {
  // Reset before the early returns, so a layer that draws nothing reports 0.
  tilesDrawn_ = piecesDrawn_ = 0;
  const TileLayer* L = layer_.get();
  if (!L || L->width <= 0 || L->height <= 0 || !L->tilesets || L->tileSize <= 0) return;
  // TileSource indexes cells without a range check, so the list must cover the whole grid.
  if (L->cells.size() < static_cast<size_t>(L->width) * L->height) return;
  Color c{color.r * L->tint.r, color.g * L->tint.g, color.b * L->tint.b, color.a * L->tint.a * L->opacity};
  if (c.a <= 0.0f) return;
  float ts = L->tileSize;
  // Visible cells, with a margin of a few cells for tiles taller or wider than their cell.
  int x0 = std::max(0, static_cast<int>(std::floor((ctx.viewMin.x - L->origin.x) / ts)) - kTileReach);
  int x1 = std::min(L->width - 1, static_cast<int>(std::floor((ctx.viewMax.x - L->origin.x) / ts)) + 1);
  int r0 = std::max(0, static_cast<int>(std::floor((ctx.viewMin.y - L->origin.y) / ts)) - kTileReach);
  int r1 = std::min(L->height - 1, static_cast<int>(std::floor((ctx.viewMax.y - L->origin.y) / ts)) + 1);
  if (cachePieces && DrawPieces(ctx, c)) {
    // The pieces have already been drawn; this pass only counts the tiles in view, so tilesDrawn()
    // means the same in both modes.
    for (int r = r0; r <= r1; ++r)
      for (int x = x0; x <= x1; ++x) {
        Texture* tex = nullptr;
        SDL_Rect src;
        if (TileSource(static_cast<size_t>(L->height - 1 - r) * L->width + x, tex, src)) ++tilesDrawn_;
      }
    return;
  }
  tilesDrawn_ = DrawCells(
      ctx.g, x0, x1, r0, r1, [&](vec2 w) { return ctx.ToPixel(w); }, c);
}

}  // namespace engine
