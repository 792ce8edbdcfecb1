/*
 * Enters the names of traps, hazards and decoration components, and of the enums that configure
 * them, into the engine's registries. Six enums come first, then a group made up mostly of motion
 * and visual helpers, then a group made up mostly of hazards. The grouping is for the reader,
 * since each call stands alone and names no base class.
 */
#include "app/Registration.h"
#include "engine/core/TypeInfo.h"
#include "level/AnimDisableAuto.h"
#include "level/AutoDestroy.h"
#include "level/AutoRotate.h"
#include "level/AutoRotateStep.h"
#include "level/AutoScale.h"
#include "level/AutoSetBoolAnim.h"
#include "level/BackGroundController.h"
#include "level/CameraFadeInEffect.h"
#include "level/DarkRoomTrigger.h"
#include "level/DrawLineHelper.h"
#include "level/FallingObj.h"
#include "level/FollowObject.h"
#include "level/GiveDamageToTarget.h"
#include "level/LaserObstacle.h"
#include "level/RayCastCheckCollision.h"
#include "level/RespawnObjGuard.h"
#include "level/RotateAround.h"
#include "level/RotateObjController.h"
#include "level/SetActiveObjInRange.h"
#include "level/SimpleAnimation.h"
#include "level/SmartDamageObject.h"
#include "level/SmartFallingStone.h"
#include "level/SmartRotationObject.h"
#include "level/SpearTrap.h"
#include "level/StandFallingSpikedObject.h"
#include "level/WaterScrollingEffect.h"
#include "level/WheelRotation.h"

// Traps, hazards and the small decoration components of the levels.
void RegisterTrapTypes() {
  using namespace game;
  // "Clk" and "CClk" are the exact texts data has to use, paired by position with the enumerators
  // of RotateType.
  engine::EnumNames<RotateType>::Set({"Clk", "CClk"});
  // LaserObstacle and DarkRoomTrigger each nest an enum called Type, so the class qualifier is
  // what keeps their name lists apart.
  engine::EnumNames<LaserObstacle::Type>::Set({"Normal", "Reflect"});
  engine::EnumNames<DEALDAMAGETOPLAYER>::Set({"Contact", "FallTo"});
  engine::EnumNames<StartRotate>::Set({"AutoRotate", "HitToRotate"});
  // Mixed case, while TRUCKLEPOS uses "LEFT" and "RIGHT"; the two enums have separate lists, so
  // one spelling does not stand in for the other.
  engine::EnumNames<StartDirection>::Set({"Left", "Right"});
  engine::EnumNames<DarkRoomTrigger::Type>::Set({"ToTransparent", "ToFill"});

  engine::Types::Register<AutoDestroy>("AutoDestroy");
  engine::Types::Register<AutoRotate>("AutoRotate");
  // AutoRotate and AutoRotateStep are separate classes with separate entries. "AutoRotate" is also
  // a value name of StartRotate, which does not clash because enum names and type names are kept
  // in different registries.
  engine::Types::Register<AutoRotateStep>("AutoRotateStep");
  engine::Types::Register<AutoScale>("AutoScale");
  engine::Types::Register<AutoSetBoolAnim>("AutoSetBoolAnim");
  engine::Types::Register<SimpleAnimation>("SimpleAnimation");
  engine::Types::Register<FollowObject>("FollowObject");
  engine::Types::Register<DrawLineHelper>("DrawLineHelper");
  engine::Types::Register<AnimDisableAuto>("AnimDisableAuto");
  engine::Types::Register<WaterScrollingEffect>("WaterScrollingEffect");
  engine::Types::Register<BackGroundController>("BackGroundController");
  engine::Types::Register<CameraFadeInEffect>("CameraFadeInEffect");
  engine::Types::Register<RotateAround>("RotateAround");
  engine::Types::Register<RayCastCheckCollision>("RayCastCheckCollision");

  engine::Types::Register<StandFallingSpikedObject>("StandFallingSpikedObject");
  engine::Types::Register<LaserObstacle>("LaserObstacle");
  engine::Types::Register<SpearTrap>("SpearTrap");
  // SmartFallingStone, FallingObj and StandFallingSpikedObject are three independent components;
  // data picks one by its full name.
  engine::Types::Register<SmartFallingStone>("SmartFallingStone");
  engine::Types::Register<FallingObj>("FallingObj");
  engine::Types::Register<GiveDamageToTarget>("GiveDamageToTarget");
  engine::Types::Register<SmartDamageObject>("SmartDamageObject");
  engine::Types::Register<RotateObjController>("RotateObjController");
  engine::Types::Register<SmartRotationObject>("SmartRotationObject");
  engine::Types::Register<WheelRotation>("WheelRotation");
  engine::Types::Register<DarkRoomTrigger>("DarkRoomTrigger");
  engine::Types::Register<RespawnObjGuard>("RespawnObjGuard");
  engine::Types::Register<SetActiveObjInRange>("SetActiveObjInRange");
}
