/*
 * Draws a line through the active children of Paths. The first frame collects the waypoints once
 * and lays the line out; OnFrame then refreshes the points each frame if updateOnPlay and drawLine
 * are set. Waypoints are held in child order, which is also the order of the line's points.
 */
#include "level/DrawLineHelper.h"

#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"

namespace game {

namespace {
// In front of the scenery it runs across.
engine::vec3 LinePoint(const engine::SceneObject& o) {
  // A point at (2, 3, 0) becomes (2, 3, -0.1).
  return o.transform().position() - engine::vec3(0.0f, 0.0f, 0.1f);
}
}  // namespace

void DrawLineHelper::DeclareFields(engine::Fields<DrawLineHelper>& f) {
  f("Paths", &DrawLineHelper::Paths);
  f("drawLine", &DrawLineHelper::drawLine);
  f("lineWidth", &DrawLineHelper::lineWidth);
  f("lineMat", &DrawLineHelper::lineMat);
  f("closeLine", &DrawLineHelper::closeLine);
  f("updateOnPlay", &DrawLineHelper::updateOnPlay);
}

void DrawLineHelper::CollectWaypoints() {
  waypoints_.clear();
  if (engine::SceneObject* p = Paths.get())
    for (engine::Transform* c : p->transform().children())
      if (c->object().activeSelf()) waypoints_.emplace_back(&c->object());
}

void DrawLineHelper::LayOut() {
  if (!lineRen) lineRen = object().Get<engine::LineRenderer>();
  if (!drawLine) {
    if (engine::LineRenderer* l = lineRen.get()) engine::Destroy(*l);
    lineRen = nullptr;
    return;
  }
  if (!lineRen) lineRen = &object().Add<engine::LineRenderer>();
  engine::LineRenderer& l = *lineRen;
  l.useWorldSpace = true;
  l.SetWidth(lineWidth);
  if (lineMat) l.material = lineMat;
  l.textureMode = engine::LineTextureMode::Tile;
  std::vector<engine::vec3> points;
  for (auto& w : waypoints_)
    if (engine::SceneObject* o = w.get()) points.push_back(LinePoint(*o));
  l.SetPositions(std::move(points));
}

void DrawLineHelper::OnFirstFrame() {
  CollectWaypoints();
  LayOut();
  if (!updateOnPlay) engine::Destroy(*this);
}

void DrawLineHelper::OnFrame() {
  if (updateOnPlay && drawLine) FollowWaypoints();
}

void DrawLineHelper::FollowWaypoints() {
  engine::LineRenderer* l = lineRen.get();
  if (!l) return;
  std::vector<engine::vec3> points;
  // Unlike CollectWaypoints, this also tests the parents, so switching off Paths hides the whole
  // line; a waypoint hidden and shown again rejoins it.
  for (auto& w : waypoints_)
    if (engine::SceneObject* o = w.get(); o && o->activeInHierarchy()) points.push_back(LinePoint(*o));
  // One point makes no line, so a lone remaining point is dropped too.
  if (points.size() < 2) points.clear();
  l->SetPositions(std::move(points));
}

}  // namespace game
