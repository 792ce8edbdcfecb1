#pragma once
// The magnet field the hero carries (a trigger around the hero). While it works, every coin inside
// the field gets one more Star mover at each physics step, so coins fly to the hero, faster the
// longer they stay in the field. A new magnet pickup restarts the full time.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
}

namespace game {

class Magnet : public engine::Component {
 public:
  static engine::Ref<Magnet> Instance;

  engine::Ref<engine::SceneObject> icon;  // shown while the magnet works
  bool isWorking = false;

  static void DeclareFields(engine::Fields<Magnet>& f) {
    f("icon", &Magnet::icon);
    f("isWorking", &Magnet::isWorking);
  }
  static void DeclareMethods(engine::Methods<Magnet>& m) { m("ActiveMagnet", &Magnet::ActiveMagnet); }

  void OnCreate() override;
  void OnTriggerStay(engine::Collider& other) override;

  void ActiveMagnet(float timeUse);

 private:
  engine::Routine MagnetCo(float timeUse);
  void ShowIcon(bool on);
  engine::RoutineHandle timer_;
};

}  // namespace game
