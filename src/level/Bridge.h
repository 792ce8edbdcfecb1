#pragma once
// A bridge section that shakes when stood on, falls `delayFalling` seconds later and, when set
// to, comes back after `delayRespawn` seconds (or, for one that waits for the hero's death, when
// the hero respawns at a checkpoint).
#include "core/IListener.h"
#include "core/INotAWall.h"
#include "core/IStandOnEvent.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class BoxCollider;
class RigidBody;
}  // namespace engine

namespace game {

enum class RespawnType { PlayerDead = 0, AfterTime = 1 };

class Bridge : public engine::Component, public IStandOnEvent, public INotAWall, public IListener {
 public:
  RespawnType respawnType = RespawnType::AfterTime;
  float delayRespawn = 1.0f;
  float delayFalling = 0.5f;
  Clip soundBridge;
  bool isWorking = false;
  engine::vec3 oriPos{0.0f};
  engine::Ref<engine::RigidBody> rig;
  engine::Ref<engine::BoxCollider> box;
  engine::Ref<engine::Animator> anim;

  static void DeclareFields(engine::Fields<Bridge>& f);
  static void DeclareMethods(engine::Methods<Bridge>& m);

  void OnCreate() override;
  void OnFrame() override;
  void StandOnEvent(engine::SceneObject* instigator) override;
  void Work();
  void RespawnPos();
  // A bridge that waits for the hero's death is back in place when the hero respawns.
  void IOnRespawn() override;

 private:
  engine::Routine FallCo();
  bool falling_ = false;
  engine::vec2 fallVelocity_{0.0f};
};

}  // namespace game
