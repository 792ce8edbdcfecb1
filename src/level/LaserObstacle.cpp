/*
 * Traces a beam anew on each frame with physics queries and draws the result as a line.
 * OnFirstFrame prepares the line and one spark copy per allowed segment, and OnFrame then runs
 * either Straight or Bouncing. Both hand each segment's end to UpdateLinePoint, which writes the
 * line and moves the matching spark, and pass what they hit to HurtIfHero. The line and the spark
 * list are shared by these steps, so the setup must come before any tracing.
 */
#include "level/LaserObstacle.h"

#include <cmath>

#include "core/GameManager.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "player/Player.h"

namespace game {

using engine::vec2;
using engine::vec3;

void LaserObstacle::DeclareFields(engine::Fields<LaserObstacle>& f) {
  f("type", &LaserObstacle::type);
  f("laserLength", &LaserObstacle::laserLength);
  f("numberReflect", &LaserObstacle::numberReflect);
  f("laserContactFX", &LaserObstacle::laserContactFX);
  f("startPoint", &LaserObstacle::startPoint);
  f("endPoint", &LaserObstacle::endPoint);
  f("reflectLayer", &LaserObstacle::reflectLayer);
  f("damage", &LaserObstacle::damage);
  f("soundKillPlayer", &LaserObstacle::soundKillPlayer);
  f("lineWidth", &LaserObstacle::lineWidth);
  f("lineCorner", &LaserObstacle::lineCorner);
  f("lineMat", &LaserObstacle::lineMat);
}

void LaserObstacle::OnFirstFrame() {
  lineRen = object().Get<engine::LineRenderer>();
  if (!lineRen) lineRen = &object().Add<engine::LineRenderer>();
  engine::LineRenderer& l = *lineRen;
  l.useWorldSpace = true;
  l.SetWidth(lineWidth);
  l.numCornerVertices = lineCorner;
  if (lineMat) l.material = lineMat;
  l.textureMode = engine::LineTextureMode::Tile;
  l.SetPositionCount(0);
  contactFXList.clear();
  if (engine::SceneObject* fx = laserContactFX.get())
    for (int i = 0; i < numberReflect; ++i)
      contactFXList.emplace_back(&engine::Clone(*fx, transform().position(), fx->transform().rotation()));
}

void LaserObstacle::OnFrame() {
  if (!startPoint) return;
  if (type == Type::Normal)
    Straight();
  else
    Bouncing();
}

// Does its work on each call, without a cooldown of its own; a bouncing beam that meets the hero
// with two segments calls TakeDamage twice in one frame. Only a collider on the hero's own object
// matches.
void LaserObstacle::HurtIfHero(const engine::Collider* c, vec2 at) {
  if (!c || !GameManager::Instance) return;
  engine::SceneObject* heroObj = GameManager::Instance->PlayerObject();
  if (!heroObj || &c->object() != heroObj) return;
  if (Player* hero = GameManager::Instance->PlayerAs<Player>())
    hero->TakeDamage(damage, vec2(0.0f), &object(), vec3(at, 0.0f));
  SoundManager::PlaySfx(soundKillPlayer);
}

void LaserObstacle::ShowContact(int i, bool shown) {
  if (i < 0 || i >= static_cast<int>(contactFXList.size())) return;
  if (engine::SceneObject* fx = contactFXList[static_cast<size_t>(i)].get()) fx->SetActive(shown);
}

void LaserObstacle::Straight() {
  const vec2 from(startPoint->transform().position());
  // Without an end marker the beam shrinks to a point at its start.
  const vec2 to = endPoint ? vec2(endPoint->transform().position()) : from;
  // What an ordinary ray sees: everything but the layer set aside for objects rays ignore.
  engine::LayerMask rays = engine::LayerMask::Everything();
  // A negative index means the layer is not defined; the mask then stays full.
  if (int ignore = engine::Layers::Index("Ignore Raycast"); ignore >= 0)
    rays = engine::LayerMask(rays.value & ~engine::LayerMask::Of(ignore).value);
  engine::RaycastHit hit = engine::Physics::Linecast(from, to, rays);
  if (!hit) {
    UpdateLinePoint(1, vec3(to, 0.0f));
    return;
  }
  UpdateLinePoint(1, vec3(hit.point, 0.0f));
  HurtIfHero(hit.collider.get(), hit.point);
}

// `numberReflect` limits segments, not bounces: 3 allows three segments with two bounces between
// them. The length budget can end the beam sooner: with 30 units and hits after 12 and 10, the
// third segment has 8 left.
void LaserObstacle::Bouncing() {
  if (numberReflect < 1) {
    if (engine::LineRenderer* l = lineRen.get()) l->SetPositionCount(0);
    return;
  }
  vec2 p(startPoint->transform().position());
  vec2 dir(startPoint->transform().up());
  // A zero direction cannot be normalized, so the beam is not traced at all.
  if (glm::dot(dir, dir) <= 0.0f) return;
  dir = glm::normalize(dir);
  float remaining = laserLength;
  int reached = 0;  // segments drawn
  for (int i = 0;; ++i) {
    engine::RaycastHit hit = engine::Physics::Raycast(p, dir, remaining, reflectLayer);
    if (!hit) {
      UpdateLinePoint(i + 1, vec3(p + remaining * dir, 0.0f));
      ShowContact(i, false);
      reached = i + 1;
      break;
    }
    HurtIfHero(hit.collider.get(), hit.point);
    UpdateLinePoint(i + 1, vec3(hit.point, 0.0f));
    ShowContact(i, true);
    reached = i + 1;
    // A segment that starts inside something ends there: it has no way out to bounce along.
    if (hit.distance <= 0.0f || i + 1 >= numberReflect) break;
    remaining -= hit.distance;
    if (remaining <= 0.0f) break;
    // The direction is mirrored about the surface: a beam going down and right onto a flat floor
    // leaves up and right.
    dir = glm::normalize(glm::reflect(dir, hit.normal));
    p = hit.point + kBounceOffset * dir;
  }
  // Sparks of segments the beam does not reach this frame are hidden.
  for (int i = reached; i < static_cast<int>(contactFXList.size()); ++i) ShowContact(i, false);
}

// Points must arrive in rising order, since each call cuts or extends the line to `pos` + 1
// points. The call with 1 therefore drops the previous frame's longer tail.
void LaserObstacle::UpdateLinePoint(int pos, vec3 newPoint) {
  engine::LineRenderer* l = lineRen.get();
  if (!l || pos < 1 || !startPoint) return;
  l->SetPositionCount(pos + 1);
  l->SetPosition(0, startPoint->transform().position());
  l->SetPosition(pos, newPoint);
  // Point 0 is the start and has no spark, so point 3 moves spark 2.
  if (pos - 1 < static_cast<int>(contactFXList.size()))
    if (engine::SceneObject* fx = contactFXList[static_cast<size_t>(pos - 1)].get())
      fx->transform().SetPosition(newPoint);
}

}  // namespace game
