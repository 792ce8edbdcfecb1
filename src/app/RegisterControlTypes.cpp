/*
 * Registers the camera, input and dart button components under the names of their classes. There
 * are no enum names to set and no entry names a second type, so the lines do not depend on each
 * other's order. RegisterAllTypes calls this once, after the player types and before the combat
 * types.
 */
#include "app/Registration.h"
#include "engine/core/TypeInfo.h"
#include "player/BtnDartUI.h"
#include "player/BtnPressFX.h"
#include "player/BtnShowDartHitFX.h"
#include "player/CameraAutoZoomInOutUI.h"
#include "player/CameraController.h"
#include "player/CameraFollow.h"
#include "player/CameraLimits.h"
#include "player/CameraLookPoint.h"
#include "player/ControllerInput.h"
#include "player/CooldownBtn.h"
#include "player/DartButtonManager.h"
#include "player/DartButtonUI.h"
#include "player/DartChooseUiFx.h"
#include "player/FollowPlayerOffset.h"
#include "player/SetLayerFollowPlayer.h"
#include "player/ZoomZone.h"

// Defined outside namespace game, hence the game:: on each type; RegisterAllTypes, inside that
// namespace, still finds it by ordinary lookup.
void RegisterControlTypes() {
  // The string is separate from the class name, so renaming the class in code does not change the
  // registered name.
  engine::Types::Register<game::CameraFollow>("CameraFollow");
  engine::Types::Register<game::ZoomZone>("ZoomZone");
  engine::Types::Register<game::CameraLookPoint>("CameraLookPoint");
  engine::Types::Register<game::CameraLimits>("CameraLimits");
  engine::Types::Register<game::CameraAutoZoomInOutUI>("CameraAutoZoomInOutUI");
  engine::Types::Register<game::CameraController>("CameraController");
  engine::Types::Register<game::FollowPlayerOffset>("FollowPlayerOffset");
  engine::Types::Register<game::SetLayerFollowPlayer>("SetLayerFollowPlayer");
  engine::Types::Register<game::ControllerInput>("ControllerInput");
  engine::Types::Register<game::CooldownBtn>("CooldownBtn");
  engine::Types::Register<game::BtnDartUI>("BtnDartUI");
  engine::Types::Register<game::BtnPressFX>("BtnPressFX");
  engine::Types::Register<game::DartButtonManager>("DartButtonManager");
  engine::Types::Register<game::DartButtonUI>("DartButtonUI");
  engine::Types::Register<game::DartChooseUiFx>("DartChooseUiFx");
  engine::Types::Register<game::BtnShowDartHitFX>("BtnShowDartHitFX");
}
