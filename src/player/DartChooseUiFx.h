#pragma once
// The flying dart shown before a button's action: a throw sound, then, when its animation hits,
// a hit sound, a hit effect and a small shake; its end lets the waiting buttons act.
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class DartChooseUiFx : public engine::Component {
 public:
  float callFunctionDelay = 0.15f;
  engine::Ref<engine::SceneObject> hitFX;
  Clip startSound;
  Clip hitSound;
  // Without an animation to call Hit, it hits this long after it appears.
  float hitWithoutAnimation = 0.3f;

  static void DeclareFields(engine::Fields<DartChooseUiFx>& f);
  static void DeclareMethods(engine::Methods<DartChooseUiFx>& m) { m("Hit", &DartChooseUiFx::Hit); }

  void OnFirstFrame() override;
  void OnDisable() override;

  void Hit();

 private:
  bool hit_ = false;
  bool ended_ = false;
};

}  // namespace game
