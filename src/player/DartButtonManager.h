#pragma once
// Runs the flying-dart effect that some buttons show before their action: one effect at a time,
// and when it ends every button waiting on it gets its action run. One per scene; Instance is set
// on its first frame.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class DartButtonManager : public engine::Component {
 public:
  static engine::Ref<DartButtonManager> Instance;
  using OnActionButton = engine::Event<>;
  static inline OnActionButton ActionButton;

  engine::Ref<engine::SceneObject> dartUiFx;  // a template with a DartChooseUiFx
  bool isWorking = false;

  static void DeclareFields(engine::Fields<DartButtonManager>& f) {
    f("dartUiFx", &DartButtonManager::dartUiFx);
  }

  void OnFirstFrame() override;

  // Starts the effect under the pointer; false while one is already running.
  bool SpawnDartFX();
  // The effect is over: every waiting button's action runs.
  void CallButtonAction();

  // Where the pointer last was, as a world point through the main camera.
  static engine::vec3 PointerWorldPosition();
  // Where the pointer last was, in screen points (bottom-left origin).
  static engine::vec2 PointerScreenPosition();
};

}  // namespace game
