#pragma once
// A laser beam that hurts the hero on every frame it touches: straight between two markers, or
// bouncing off what it meets (mirrors) within a length budget, with a spark where each segment
// ends on a hit.
#include <vector>

#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
struct Material;
}  // namespace engine

namespace game {

class LaserObstacle : public engine::Component {
 public:
  enum class Type { Normal = 0, Reflect = 1 };

  Type type = Type::Normal;
  float laserLength = 30.0f;
  int numberReflect = 3;
  engine::Ref<engine::SceneObject> laserContactFX;
  engine::Ref<engine::SceneObject> startPoint;
  engine::Ref<engine::SceneObject> endPoint;
  engine::LayerMask reflectLayer;
  int damage = 100;
  Clip soundKillPlayer;
  float lineWidth = 0.2f;
  int lineCorner = 90;
  std::shared_ptr<engine::Material> lineMat;
  std::vector<engine::Ref<engine::SceneObject>> contactFXList;
  engine::Ref<engine::LineRenderer> lineRen;

  // How far past a bounce point the next segment starts, so it does not meet the same surface.
  static constexpr float kBounceOffset = 0.05f;

  static void DeclareFields(engine::Fields<LaserObstacle>& f);

  void OnFirstFrame() override;
  void OnFrame() override;

  void UpdateLinePoint(int pos, engine::vec3 newPoint);

 private:
  void Straight();
  void Bouncing();
  void HurtIfHero(const engine::Collider* c, engine::vec2 at);
  void ShowContact(int i, bool shown);
};

}  // namespace game
