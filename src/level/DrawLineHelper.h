#pragma once
// A visible line (a rope, a rail) through the active children of a path object. It is laid out
// on the first frame; unless it is to follow moving markers it then removes itself and the line
// keeps those points.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
struct Material;
}  // namespace engine

namespace game {

class DrawLineHelper : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Paths;
  bool drawLine = false;
  float lineWidth = 0.2f;
  std::shared_ptr<engine::Material> lineMat;
  bool closeLine = false;  // kept for the level files; the line is never closed
  bool updateOnPlay = false;
  engine::Ref<engine::LineRenderer> lineRen;

  static void DeclareFields(engine::Fields<DrawLineHelper>& f);

  void OnFirstFrame() override;
  void OnFrame() override;

  // Lays the line out through the current waypoints (or removes it when `drawLine` is clear).
  void LayOut();

 private:
  void CollectWaypoints();
  void FollowWaypoints();
  std::vector<engine::Ref<engine::SceneObject>> waypoints_;
};

}  // namespace game
