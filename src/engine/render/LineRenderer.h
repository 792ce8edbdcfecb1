#pragma once
// A line through points (world space, or the object's local space), with a width and colour from
// start to end, plain or textured with a sprite stretched along it or repeated once per
// `tileLength` world units.
#include <memory>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Drawable {
 public:
  std::vector<vec3> positions;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Material> material;  // tint and texture offset
  LineTextureMode textureMode = LineTextureMode::Stretch;
  float tileLength = 1.0f;
  int numCornerVertices = 0;

  static void DeclareFields(Fields<LineRenderer>& f) {
    f("positions", &LineRenderer::positions);
    f("useWorldSpace", &LineRenderer::useWorldSpace);
    f("loop", &LineRenderer::loop);
    f("startWidth", &LineRenderer::startWidth);
    f("endWidth", &LineRenderer::endWidth);
    f("startColor", &LineRenderer::startColor);
    f("endColor", &LineRenderer::endColor);
    f("sprite", &LineRenderer::sprite);
    f("material", &LineRenderer::material);
    f("textureMode", &LineRenderer::textureMode);
    f("tileLength", &LineRenderer::tileLength);
    f("numCornerVertices", &LineRenderer::numCornerVertices);
  }

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(n > 0 ? n : 0); }
  void SetPosition(int i, vec3 p) {
    if (i >= 0 && i < positionCount()) positions[i] = p;
  }
  vec3 GetPosition(int i) const { return i >= 0 && i < positionCount() ? positions[i] : vec3(0.0f); }
  void SetPositions(std::vector<vec3> p) { positions = std::move(p); }
  void SetWidth(float w) { startWidth = endWidth = w; }

  void Draw(RenderContext& ctx) override;
  bool Bounds(vec2& min, vec2& max) const override;

 private:
  vec2 World(int i) const;
};

}  // namespace engine
