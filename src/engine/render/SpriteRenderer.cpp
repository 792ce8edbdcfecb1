#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

Material& SpriteRenderer::MaterialInstance() {
  if (!instance_ || instance_ != material) {
    instance_ = material ? Material::Copy(*material) : std::make_shared<Material>();
    instance_->assetPath.clear();
    material = instance_;
  }
  return *instance_;
}

bool SpriteRenderer::WorldCorners(vec2 out[4]) const {
  if (!sprite || sprite->rect.w <= 0 || sprite->rect.h <= 0) return false;
  vec2 size = sprite->size();
  float x0 = -sprite->pivot.x * size.x, x1 = x0 + size.x;
  float y0 = -sprite->pivot.y * size.y, y1 = y0 + size.y;
  vec2 local[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  const mat4& m = transform().localToWorld();
  for (int i = 0; i < 4; ++i) {
    vec2 p = local[i];
    if (flipX) p.x = -p.x;
    if (flipY) p.y = -p.y;
    out[i] = vec2(m * vec4(p, 0.0f, 1.0f));
  }
  return true;
}

bool SpriteRenderer::Bounds(vec2& min, vec2& max) const {
  vec2 c[4];
  if (!WorldCorners(c)) {
    min = max = vec2(transform().position());
    return true;
  }
  min = max = c[0];
  for (int i = 1; i < 4; ++i) {
    min = glm::min(min, c[i]);
    max = glm::max(max, c[i]);
  }
  return true;
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  vec2 c[4];
  if (!WorldCorners(c) || !sprite->texture) return;
  vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = ctx.ToPixel(c[i]);
  Color col = color;
  vec2 offset(0.0f);
  float flash = 0.0f;
  if (material) {
    col = {col.r * material->tint.r, col.g * material->tint.g, col.b * material->tint.b,
           col.a * material->tint.a};
    offset = material->textureOffset;
    flash = std::clamp(material->flash, 0.0f, 1.0f);
  }
  if (flash < 1.0f) ctx.g.Quad(sprite->texture.get(), sprite->rect, px, col, false, offset);
  if (flash > 0.0f)
    ctx.g.Quad(sprite->texture.get(), sprite->rect, px, Color(1, 1, 1, col.a * flash), true, offset);
}

}  // namespace engine
