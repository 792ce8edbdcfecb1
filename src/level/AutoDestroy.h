#pragma once
// Removes its object a while after each activation: deactivated (a pooled copy goes back to the
// pool's stock) or destroyed.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

namespace game {

class AutoDestroy : public engine::Component {
 public:
  bool onlyDisactive = false;
  float destroyAfterTime = 3.0f;

  static void DeclareFields(engine::Fields<AutoDestroy>& f);

  void OnEnable() override;

 private:
  engine::Routine DestroyCo();
};

}  // namespace game
