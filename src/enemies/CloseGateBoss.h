#pragma once
// The arena gate: when the hero walks into this trigger, the gate body slides shut behind him, a
// fixed step each frame, and stays shut. A hero who comes back to life on the near side of the
// gate (his checkpoint is outside the arena) finds it open again, so he can never be shut out.
#include <cstdint>

#include "core/IListener.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

enum class MoveType : int32_t { Up2Down = 0, Down2Up = 1 };
void RegisterMoveTypeNames();

class CloseGateBoss : public engine::Component, public IListener {
 public:
  // Units the gate moves in one frame, whatever the frame rate.
  static constexpr float kStepPerFrame = 0.1f;

  Clip sound;
  MoveType moveType = MoveType::Up2Down;
  bool active = false;
  engine::Ref<engine::SceneObject> TheGate;
  float topLocalPos = 3.0f;
  float bottomLocalPos = -3.0f;
  bool openManual = false;

  static void DeclareFields(engine::Fields<CloseGateBoss>& f);
  static void DeclareMethods(engine::Methods<CloseGateBoss>& m);

  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnFrame() override;
  void IOnRespawn() override;

  void ActiveTheGate();
  void SetManual() { openManual = true; }

  // Where the gate stands shut, and where it stood open when the level began.
  engine::vec3 ClosedPosition() const;
  engine::vec3 OpenPosition() const { return openPos_; }
  bool isReopening() const { return reopening_; }

 private:
  void StepTowards(engine::vec3 target);
  void KeepOpenPosition();
  engine::vec3 openPos_{0.0f};
  bool haveOpenPos_ = false;
  bool reopening_ = false;
};

}  // namespace game
