#pragma once
// Where the fight begins: the first time the hero walks into this zone, the boss it names is told
// to start (after `delay` seconds). It stands where a conversation with the boss would otherwise
// end; a talk zone can call the boss's Play() the same way.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

class BossManager;

class BossStartTrigger : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> boss;  // the object carrying the boss
  float delay = 0.0f;
  bool isWorked = false;

  static void DeclareFields(engine::Fields<BossStartTrigger>& f);
  static void DeclareMethods(engine::Methods<BossStartTrigger>& m);

  void OnTriggerEnter(engine::Collider& other) override;
  // Starts the boss now (also by name, from a delayed call).
  void StartBoss();
};

}  // namespace game
