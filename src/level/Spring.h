#pragma once
// A spring that throws the hero up when the hero lands on it, once per landing.
#include <cstdint>

#include "core/IStandOnEvent.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class Player;

class Spring : public engine::Component, public IStandOnEvent {
 public:
  float pushUp = 20.0f;
  Clip soundEffect;
  float centerOffset = 0.2f;  // editing marker only
  float soundEffectVolume = 0.5f;
  engine::Ref<engine::Animator> anim;

  static void DeclareFields(engine::Fields<Spring>& f);

  void OnCreate() override;
  void StandOnEvent(engine::SceneObject* instigator) override;
  // Throws the level's hero.
  void Push();
  void Push(Player& hero);

 private:
  int64_t lastStandFrame_ = -10;
};

}  // namespace game
