/*
 * Collects line segments while enabled and turns collider fixtures into outlines. Pending
 * transforms are synced first, then each usable collider's fixtures are converted to world space
 * and added through AddLine in the trigger or solid colour. Switching off also empties the list,
 * so stale lines do not linger.
 */
#include "engine/physics/DebugDraw.h"

#include <box2d/box2d.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void DebugDraw::SetEnabled(bool on) {
  enabled_ = on;
  if (!on) lines_.clear();
}

void DebugDraw::AddLine(vec2 a, vec2 b, Color c) {
  if (enabled_) lines_.push_back({a, b, c});
}

void DebugDraw::AddColliders() {
  if (!enabled_) return;
  PhysicsWorld& w = PhysicsWorld::Get();
  w.SyncPending();
  for (Collider* c : w.colliders()) {
    if (!PhysicsWorld::Usable(c)) continue;
    Color col = c->isTrigger() ? kTrigger : kSolid;
    for (b2Fixture* f : c->fixtures()) {
      const b2Transform& xf = f->GetBody()->GetTransform();
      // Shape vertices are stored in body space; the body's transform carries them into the world.
      auto W = [&](const b2Vec2& p) {
        b2Vec2 q = b2Mul(xf, p);
        return vec2(q.x, q.y);
      };
      const b2Shape* s = f->GetShape();
      switch (s->GetType()) {
        case b2Shape::e_polygon: {
          auto* p = static_cast<const b2PolygonShape*>(s);
          // The modulo closes the outline: with 4 vertices, the last line runs from 3 back to 0.
          for (int i = 0; i < p->m_count; ++i)
            AddLine(W(p->m_vertices[i]), W(p->m_vertices[(i + 1) % p->m_count]), col);
          break;
        }
        case b2Shape::e_circle: {
          auto* ci = static_cast<const b2CircleShape*>(s);
          vec2 center = W(ci->m_p);
          constexpr int kSeg = 16;
          // Sixteen chords of 22.5 degrees stand in for the circle.
          for (int i = 0; i < kSeg; ++i) {
            float a0 = 2 * kPi * i / kSeg, a1 = 2 * kPi * (i + 1) / kSeg;
            AddLine(center + ci->m_radius * vec2(std::cos(a0), std::sin(a0)),
                    center + ci->m_radius * vec2(std::cos(a1), std::sin(a1)), col);
          }
          break;
        }
        case b2Shape::e_edge: {
          auto* e = static_cast<const b2EdgeShape*>(s);
          AddLine(W(e->m_vertex1), W(e->m_vertex2), col);
          break;
        }
        default:
          break;
      }
    }
  }
}

}  // namespace engine
