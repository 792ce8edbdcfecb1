#pragma once
// A trap room: its monsters are switched off and its bodies held still just after the start; the
// first time the hero walks in, the monsters come out and the bodies are let go one after another.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider;
class RigidBody;
class SceneObject;
}  // namespace engine

namespace game {

class MonsterTriggerHelper : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> Monsters;
  std::vector<engine::Ref<engine::RigidBody>> rigidbodyObjs;
  float delayActiveRigidbody = 0.2f;
  bool isWorked = false;

  static void DeclareFields(engine::Fields<MonsterTriggerHelper>& f);
  static void DeclareMethods(engine::Methods<MonsterTriggerHelper>& m);

  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Switches the monsters off and holds the bodies.
  void Hold();

 private:
  engine::Routine Release();
};

}  // namespace game
