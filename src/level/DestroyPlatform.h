/*
 * Declares the platform component: its settings, the state the code keeps for itself, and a
 * private coroutine that runs one crumble.
 */
#pragma once
// A crumbling platform: stood on, it cracks, crumbles `timeLive` seconds later and comes back
// `goBackIn` seconds after that.
#include <memory>

#include "core/IStandOnEvent.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace game {

class DestroyPlatform : public engine::Component, public IStandOnEvent {
 public:
  std::shared_ptr<engine::Sprite> crackedImage;
  float timeLive = 2.0f;
  engine::Ref<engine::SceneObject> destroyFX;
  engine::Ref<engine::SceneObject> smokeFX;
  Clip contactSound;
  // Set while a cycle runs, from the start of CrumbleCo until GoBack; standing on the platform
  // meanwhile is ignored.
  bool isWorking = false;
  float goBackIn = 3.0f;
  std::shared_ptr<engine::Sprite> oriSprite;
  // This and collider may be left empty; OnCreate then takes the ones on the same object.
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Collider> collider;

  static void DeclareFields(engine::Fields<DestroyPlatform>& f);
  static void DeclareMethods(engine::Methods<DestroyPlatform>& m);

  void OnCreate() override;
  void StandOnEvent(engine::SceneObject* instigator) override;
  void GoBack();

 private:
  engine::Routine CrumbleCo();
};

}  // namespace game
