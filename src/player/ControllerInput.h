#pragma once
// The level's controls. The on-screen buttons call these operations (press and release are bound
// in the control set's data); they reach the hero only while the level is being played. The same
// component serves the desktop: the pause, restart and dash keys, a game controller bound to the
// keyboard bindings, and it hides the on-screen buttons while keys or a controller are in use,
// showing them again on the next touch or click. Instance is the last one created.
#include <array>
#include <vector>

#include "core/IControls.h"
#include "core/IListener.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/GamepadButton.h"
#include "engine/input/Key.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Text.h"

namespace game {

class Player;
struct KeyBindings;

class ControllerInput : public engine::Component, public IControls, public IListener {
 public:
  static engine::Ref<ControllerInput> Instance;

  engine::Ref<engine::Text> powerAmount;
  engine::Ref<engine::SceneObject> PLATFORM;
  engine::Ref<engine::SceneObject> RUNNER;
  engine::Ref<game::Player> Player;
  engine::Ref<engine::SceneObject> btnJump;
  engine::Ref<engine::SceneObject> btnMelee;
  engine::Ref<engine::SceneObject> btnRange;
  engine::Ref<engine::SceneObject> btnDash;
  bool isMovingLeft = false;
  bool isMovingRight = false;

  // Desktop: the on-screen buttons fade out while keys or a controller are used.
  bool hideWhileKeysUsed = true;
  // The group that shows and hides the buttons; the one on this object when not set.
  engine::Ref<engine::PanelGroup> buttonsGroup;

  static void DeclareFields(engine::Fields<ControllerInput>& f);
  static void DeclareMethods(engine::Methods<ControllerInput>& m);

  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

  void MoveLeft();
  void MoveRight();
  void StopMove() override;
  void FallDown();
  void Jump();
  void JumpOff();
  void MeleeAttack();
  void RangeAttack(bool power);
  void NoHoldingNormalBullet();
  void Dogge();
  void TurnJump(bool isOn);
  void TurnMelee(bool isOn);
  void TurnRange(bool isOn);
  void TurnDash(bool isOn);

  // The on-screen buttons are faded out because keys are in use.
  bool buttonsHidden() const { return buttonsHidden_; }

  // Binds the controller's buttons to the keys of `keys` (the d-pad and stick stay on the arrows,
  // which the hero also reads): A jump, X melee, Y dart, left shoulder power dart, right shoulder
  // and B dash, Start pause.
  static void BindGamepad(const KeyBindings& keys);

 private:
  bool Playing() const;
  void ShowButtons(bool show);
  void UpdateButtonsShown();
  void RestoreGamepad();

  bool buttonsHidden_ = false;
  bool boundPad_ = false;
  std::vector<std::pair<engine::GamepadButton, std::vector<engine::Key>>> savedPad_;
};

}  // namespace game
