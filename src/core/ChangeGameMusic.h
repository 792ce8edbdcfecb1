#pragma once
// A trigger that switches the level music to its own clip the first time the hero walks in.
#include "core/SoundManager.h"

namespace game {

class ChangeGameMusic : public engine::Component {
 public:
  Clip gameMusic;
  bool isWorked = false;

  static void DeclareFields(engine::Fields<ChangeGameMusic>& f) {
    f("gameMusic", &ChangeGameMusic::gameMusic);
    f("isWorked", &ChangeGameMusic::isWorked);
  }
  void OnTriggerEnter(engine::Collider& other) override;
  // The hero's object has entered the trigger.
  void OnHeroEnter(engine::SceneObject& other);
};

}  // namespace game
