#pragma once
// A volume that kills the hero on touch (and, when asked, enemies or anything at all).
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

class KillPlayerOnTouch : public engine::Component {
 public:
  bool killEnemies = false;
  bool killAnything = false;

  static void DeclareFields(engine::Fields<KillPlayerOnTouch>& f);

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
