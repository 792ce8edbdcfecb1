#pragma once
// A lever the hero strikes to start and stop one moving platform. The platform waits for the
// lever from the start, whatever its own start delay.
#include "core/ICanTakeDamage.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class PlatformControllerNEW;

class PlatformControllerSwitcher : public engine::Component, public ICanTakeDamage {
 public:
  Clip sound;
  engine::Ref<PlatformControllerNEW> targetControl;
  bool isStop = true;
  engine::Ref<engine::Animator> anim;

  static void DeclareFields(engine::Fields<PlatformControllerSwitcher>& f);

  void OnCreate() override;
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
};

}  // namespace game
