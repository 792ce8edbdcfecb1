#pragma once
// The one physics world: a Box2D world stepped from the frame loop's fixed steps, the bookkeeping
// that keeps bodies at their objects' transforms, and the trigger contact pass.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision.h"
#include "engine/physics/QueryIndex.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Shape;
struct b2Transform;

namespace engine {

class Collider;
class RigidBody;
class SpringJoint;

class PhysicsWorld : public System {
 public:
  // Made on first use; registers itself with the runtime and listens to transform moves.
  static PhysicsWorld& Get();
  ~PhysicsWorld() override;

  b2World& world() { return *world_; }

  void BeginFrame() override;
  void PhysicsStep(float dt) override;
  void Render() override;
  int order() const override { return -100; }

  // Pushes every transform change since the last push to the bodies (queries call it).
  void SyncPending() {
    if (!pendingColliders_.empty() || !pendingBodies_.empty()) FlushPending();
  }
  void SyncCollider(Collider& c);
  // What a query does first: pushes pending moves and brings the query index up to date.
  const QueryIndex& PrepareQuery() {
    SyncPending();
    queryIndex_.Refresh(step_);
    return queryIndex_;
  }

  // Registration (colliders, bodies and joints do this when switched on and off).
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void RebuildCollider(Collider& c);
  void Bind(Collider& c);  // picks the body and builds the fixtures
  void Unbind(Collider& c);
  void Rebind(Collider& c);
  void AddBody(RigidBody& rb);
  void RemoveBody(RigidBody& rb);
  void AddJoint(SpringJoint& j);
  void RemoveJoint(SpringJoint& j);
  // Colliders of the subtree re-attach (a body appeared, vanished or changed).
  void ReattachColliders(SceneObject& root);

  const std::vector<Collider*>& colliders() const { return colliders_; }

  // Layer matrix and gravity.
  uint32_t layerRow(int layer) const { return matrix_[layer & 31]; }
  void SetLayerCollision(int a, int b, bool collide);
  void ResetSettings();

  // Whether two fixtures' shapes overlap (touching counts), without Box2D's polygon skin.
  static bool FixturesOverlap(const b2Fixture& a, int childA, const b2Fixture& b, int childB);
  static bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xa, const b2Shape& b, int childB,
                            const b2Transform& xb);
  static Collider* ColliderOf(const b2Fixture* f);
  static bool Usable(const Collider* c);

  int64_t stepCount() const { return step_; }
  // Number of trigger pairs currently touching (for tests and the inspector).
  size_t triggerPairCount() const { return pairs_.size(); }

 private:
  PhysicsWorld();
  static void OnTransformMoved(Transform& t);
  void MarkPending(Collider& c);
  void MarkPending(RigidBody& rb);
  void FlushPending();
  void PushBody(RigidBody& rb);
  void BodyMoved(b2Body& body);
  void DestroyFixture(b2Fixture* f);
  void WriteBack();
  void TriggerPass();
  void DispatchCollisions();
  void ValidateShapes();
  void Track(Component& c, Collider* collider, RigidBody* body, bool on);

  struct Listener;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  QueryIndex queryIndex_;  // what queries look at; follows every fixture made, moved and destroyed

  std::vector<Collider*> colliders_;
  std::vector<RigidBody*> bodies_;
  std::vector<SpringJoint*> joints_;
  std::vector<Collider*> pendingColliders_;
  std::vector<RigidBody*> pendingBodies_;
  // By object handle index: the registered colliders and bodies on that object, so that a move
  // finds them without casting every component.
  struct Tracked {
    Component* component;
    Collider* collider;
    RigidBody* body;
  };
  std::vector<std::vector<Tracked>> tracked_;
  std::vector<Collider*> movedThisStep_;
  bool writingBack_ = false;
  int64_t step_ = 0;

  uint32_t matrix_[32];

  struct Pair {
    Ref<Collider> a, b;
    uint64_t key;
    int64_t seenStep;
    int64_t bornStep;
  };
  std::vector<Pair> pairs_;
  std::unordered_map<uint64_t, size_t> pairIndex_;

  enum class EventKind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
  struct Event {
    EventKind kind;
    Ref<Collider> a, b;
    Collision info;  // for collisions, from a's side (normal from b towards a)
  };
  std::vector<Event> events_;
  std::vector<Event> contactEvents_;  // buffered by the contact listener, delivered after the next step
  void Deliver(const Event& e);
  friend struct Listener;
  friend class Physics;
};

}  // namespace engine
