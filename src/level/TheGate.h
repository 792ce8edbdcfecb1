#pragma once
// A gate that slides up out of the way when the hero comes to it. A locked gate needs the key:
// without it the gate plays its locked sound and shows its lock message once per approach; with it
// the key is used, the gate unlocks for good and opens. The gate stays open.
#include <memory>

#include "core/FloatingTextParameter.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class TheGate : public engine::Component {
 public:
  // Seconds between two looks for the hero.
  static constexpr float kCheckPeriod = 0.1f;
  // The gate is open once it is this close to its open place.
  static constexpr float kArrived = 0.01f;

  engine::Ref<engine::SceneObject> gate;  // the moving part
  float speed = 2.0f;
  float moveY = 3.0f;
  float checkingRadius = 0.2f;
  bool isLocked = false;
  engine::Ref<engine::SceneObject> buttonTrigger;  // prompt shown while the hero is at the gate
  engine::Ref<engine::SpriteRenderer> statusDoorSr;
  std::shared_ptr<engine::Sprite> lockedSprite;
  std::shared_ptr<engine::Sprite> openImage;
  Clip soundOpen;
  Clip soundLocked;
  Clip soundUnlock;
  bool isOpening = false;
  engine::vec3 oriGatePos{0.0f};
  FloatingTextParameter lockMessage;
  FloatingTextParameter unlockMessage;

  static void DeclareFields(engine::Fields<TheGate>& f);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnEnable() override;

  // False while the gate is locked and the hero has no key; true when the gate may open (a key is
  // used and the gate unlocked first when needed).
  bool OpenGate();

  // The gate's place when fully open.
  engine::vec3 OpenPosition() const { return oriGatePos + engine::vec3(0.0f, 1.0f, 0.0f) * moveY; }

 private:
  engine::Routine WatchCo();
  bool HeroAtGate() const;
  void ShowButton(bool on);
  void ShowStatus();
  void ShowMessage(const FloatingTextParameter& message);
};

}  // namespace game
