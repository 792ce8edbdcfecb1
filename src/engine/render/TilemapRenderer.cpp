#include "engine/render/TilemapRenderer.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void TilemapRenderer::SetTileLayer(std::shared_ptr<const TileLayer> layer) {
  layer_ = std::move(layer);
  sheets_.clear();
  pictures_.clear();
  if (!layer_) return;
  sortingLayerName = layer_->sortingLayer;
  sortingOrder = layer_->sortingOrder;
  size_t n = layer_->tilesets ? layer_->tilesets->size() : 0;
  sheets_.resize(n);
  pictures_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const TilesetImage& ts = (*layer_->tilesets)[i];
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

void TilemapRenderer::Draw(RenderContext& ctx) {
  tilesDrawn_ = 0;
  const TileLayer* L = layer_.get();
  if (!L || L->width <= 0 || L->height <= 0 || !L->tilesets || L->tileSize <= 0) return;
  if (L->cells.size() < static_cast<size_t>(L->width) * L->height) return;
  Color c{color.r * L->tint.r, color.g * L->tint.g, color.b * L->tint.b, color.a * L->tint.a * L->opacity};
  if (c.a <= 0.0f) return;
  float ts = L->tileSize;
  // Visible cells, with a margin of a few cells for tiles taller or wider than their cell.
  int x0 = std::max(0, static_cast<int>(std::floor((ctx.viewMin.x - L->origin.x) / ts)) - 3);
  int x1 = std::min(L->width - 1, static_cast<int>(std::floor((ctx.viewMax.x - L->origin.x) / ts)) + 1);
  int r0 = std::max(0, static_cast<int>(std::floor((ctx.viewMin.y - L->origin.y) / ts)) - 3);
  int r1 = std::min(L->height - 1, static_cast<int>(std::floor((ctx.viewMax.y - L->origin.y) / ts)) + 1);
  float unitsPerPixel = ts / 32.0f;
  for (int r = r0; r <= r1; ++r) {
    int y = L->height - 1 - r;
    for (int x = x0; x <= x1; ++x) {
      size_t cell = static_cast<size_t>(y) * L->width + x;
      uint32_t v = L->cells[cell];
      if (v == 0 || v > L->tiles.size()) continue;
      const TileInfo& t = L->tiles[v - 1];
      if (t.tileset < 0 || t.tileset >= static_cast<int>(L->tilesets->size())) continue;
      const TilesetImage& set = (*L->tilesets)[t.tileset];
      Texture* tex = TilesetTexture(t.tileset);
      SDL_Rect src;
      if (tex) {
        int cols = std::max(1, set.columns);
        int col = t.localId % cols, row = t.localId / cols;
        src = {set.margin + col * (set.tileWidth + set.spacing),
               set.margin + row * (set.tileHeight + set.spacing), set.tileWidth, set.tileHeight};
        if (src.x + src.w > tex->width() || src.y + src.h > tex->height()) continue;
      } else {
        tex = TileTexture(t.tileset, t.localId);
        if (!tex) continue;
        src = {0, 0, tex->width(), tex->height()};
      }
      vec2 bl = L->origin + vec2(x * ts, r * ts);
      vec2 tr = bl + vec2(src.w, src.h) * unitsPerPixel;
      vec2 p[4] = {ctx.ToPixel({bl.x, tr.y}), ctx.ToPixel(tr), ctx.ToPixel({tr.x, bl.y}), ctx.ToPixel(bl)};
      bool fx = cell < L->flipX.size() && L->flipX[cell];
      bool fy = cell < L->flipY.size() && L->flipY[cell];
      if (fx) {
        std::swap(p[0], p[1]);
        std::swap(p[2], p[3]);
      }
      if (fy) {
        std::swap(p[0], p[3]);
        std::swap(p[1], p[2]);
      }
      ctx.g.Quad(tex, src, p, c);
      ++tilesDrawn_;
    }
  }
}

}  // namespace engine
