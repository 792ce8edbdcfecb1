#pragma once
// A monster hanging on a spring from the ceiling, its rope drawn from the anchor to it each frame.
// It is held still until its detector lets it drop onto the hero, then it bobs on its rope. Any
// hit kills it: its sound, the points, its effect and the drop; the rope and spring let go and it
// is thrown up once before it is removed.
#include "core/ICanTakeDamage.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
class RigidBody;
class SceneObject;
class SpringJoint;
}  // namespace engine

namespace game {

class MonsterIV : public engine::Component, public ICanTakeDamage {
 public:
  Clip soundDead;
  engine::Ref<engine::SceneObject> deadFx;
  int scoreRewarded = 0;
  engine::Ref<engine::SceneObject> linePoint;
  engine::Ref<engine::LineRenderer> line;
  engine::Ref<engine::SpringJoint> springJoint;
  engine::Ref<engine::RigidBody> rig;

  static void DeclareFields(engine::Fields<MonsterIV>& f);
  static void DeclareMethods(engine::Methods<MonsterIV>& m);

  void OnCreate() override;
  void OnLateFrame() override;

  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
  void DestroyObject();
  bool isDead() const { return isDead_; }

 private:
  bool isDead_ = false;
};

// The trigger zone under a hanging monster: the hero walking in lets it drop.
class DetectMonsterFalling : public engine::Component {
 public:
  engine::Ref<engine::RigidBody> monsterIV;
  Clip soundShowUp;

  static void DeclareFields(engine::Fields<DetectMonsterFalling>& f);

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
