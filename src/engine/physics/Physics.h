#pragma once
// Queries against every active collider, world gravity and the layer collision matrix.
// Layer masks are 32-bit; queries hit triggers unless their layer is masked out. A ray or cast
// whose origin lies inside a collider reports it at distance 0 with the normal facing back along
// the ray. Every query first pushes transform changes made earlier in the frame to the bodies.
// The "All" forms fill a caller's vector (cleared first, nearest first) and return the count; a
// reused vector means no allocation per query.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

class b2Fixture;

namespace engine {

class Collider;
class SceneObject;

class Physics {
 public:
  // Length of a ray "without limit".
  static constexpr float kInfinity = 100000.0f;

  static vec2 gravity();
  static void SetGravity(vec2 g);
  // Whether colliders on the two layers meet (trigger contacts and solid collisions).
  static void SetLayerCollision(int a, int b, bool collide);
  static bool GetLayerCollision(int a, int b);
  // Gravity (0, -9.81) and a matrix where every layer meets every other.
  static void ResetSettings();

  static RaycastHit Raycast(vec2 origin, vec2 direction, float distance = kInfinity,
                            LayerMask mask = LayerMask::Everything());
  // The nearest hit on any object but `ignore` (a mover's own colliders).
  static RaycastHit Raycast(vec2 origin, vec2 direction, float distance, LayerMask mask,
                            const SceneObject* ignore);
  // The nearest hit that `accept` takes. The filter sees candidates in no particular order and
  // may only take notes in `context`.
  using HitFilter = bool (*)(const RaycastHit& hit, void* context);
  static RaycastHit Raycast(vec2 origin, vec2 direction, float distance, LayerMask mask, HitFilter accept,
                            void* context);
  static int RaycastAll(vec2 origin, vec2 direction, float distance, LayerMask mask,
                        std::vector<RaycastHit>& out);

  // The colliders (passing a mask) that may meet one small box, gathered once for several short
  // rays inside it: a mover's step casts a handful of them. Valid until anything moves or changes.
  struct Region {
    struct Candidate {
      b2Fixture* fixture;
      vec2 min, max;
    };
    std::vector<Candidate> candidates;  // reused: no allocation once it has grown
    vec2 min{0.0f}, max{0.0f};
    uint32_t mask = 0;
  };
  static void Gather(vec2 min, vec2 max, LayerMask mask, Region& out);
  // The same answers as the filtered Raycast with the region's mask; a ray that leaves the box is
  // cast as usual.
  static RaycastHit Raycast(const Region& region, vec2 origin, vec2 direction, float distance,
                            HitFilter accept, void* context);
  // The same answers as Raycast with the region's mask and `ignore`. A ray from inside the box
  // that meets something before it leaves the box is answered from the region alone.
  static RaycastHit Raycast(const Region& region, vec2 origin, vec2 direction, float distance,
                            const SceneObject* ignore);
  static RaycastHit Linecast(vec2 start, vec2 end, LayerMask mask = LayerMask::Everything());
  static int LinecastAll(vec2 start, vec2 end, LayerMask mask, std::vector<RaycastHit>& out);

  static Collider* OverlapPoint(vec2 point, LayerMask mask = LayerMask::Everything());
  static int OverlapPointAll(vec2 point, LayerMask mask, std::vector<Collider*>& out);
  static Collider* OverlapCircle(vec2 center, float radius, LayerMask mask = LayerMask::Everything());
  static int OverlapCircleAll(vec2 center, float radius, LayerMask mask, std::vector<Collider*>& out);
  // `size` is the full width and height; `angle` in degrees.
  static Collider* OverlapBox(vec2 center, vec2 size, float angle, LayerMask mask = LayerMask::Everything());
  static int OverlapBoxAll(vec2 center, vec2 size, float angle, LayerMask mask, std::vector<Collider*>& out);

  static RaycastHit CircleCast(vec2 origin, float radius, vec2 direction, float distance = kInfinity,
                               LayerMask mask = LayerMask::Everything());
  static int CircleCastAll(vec2 origin, float radius, vec2 direction, float distance, LayerMask mask,
                           std::vector<RaycastHit>& out);
  static RaycastHit BoxCast(vec2 origin, vec2 size, float angle, vec2 direction, float distance = kInfinity,
                            LayerMask mask = LayerMask::Everything());
  static int BoxCastAll(vec2 origin, vec2 size, float angle, vec2 direction, float distance, LayerMask mask,
                        std::vector<RaycastHit>& out);
};

}  // namespace engine
