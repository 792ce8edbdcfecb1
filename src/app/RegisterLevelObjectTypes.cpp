/*
 * Makes the enums and components of interactive level objects, such as platforms, bridges,
 * springs, switches and blocks, available to data under fixed strings. Nothing is created here:
 * each call only adds an entry to the engine's registries, which later lookups by name depend on.
 */
#include "app/Registration.h"
#include "engine/core/TypeInfo.h"
#include "level/Block.h"
#include "level/BlockDestroyEffect.h"
#include "level/Bridge.h"
#include "level/DestroyPlatform.h"
#include "level/KillPlayerOnTouch.h"
#include "level/PlatformController.h"
#include "level/PlatformControllerNEW.h"
#include "level/PlatformControllerSwitcher.h"
#include "level/PressureSwitchEvent.h"
#include "level/ShowHidePlatformer.h"
#include "level/SimpleGravityObject.h"
#include "level/SimplePathedMoving.h"
#include "level/Spring.h"
#include "level/TriggerEvent.h"
#include "level/TriggerObstacles.h"
#include "level/TruckleController.h"
#include "level/TruckleTrigger.h"

void RegisterLevelObjectTypes() {
  using namespace game;
  engine::EnumNames<RespawnType>::Set({"PlayerDead", "AfterTime"});
  // This BlockTyle is the one at game scope. BrokenTreasure has a nested enum of the same name
  // with a different second entry, so the two lists are set separately and must not be merged.
  engine::EnumNames<BlockTyle>::Set({"Destroyable", "Rocky"});
  // The capitals are part of the name: data has to spell these as they stand here, unlike the
  // "Left" and "Right" of StartDirection.
  engine::EnumNames<TRUCKLEPOS>::Set({"LEFT", "RIGHT"});

  engine::Types::Register<TriggerEvent>("TriggerEvent");
  engine::Types::Register<TriggerObstacles>("TriggerObstacles");
  engine::Types::Register<DestroyPlatform>("DestroyPlatform");
  engine::Types::Register<Bridge>("Bridge");
  engine::Types::Register<Spring>("Spring");
  engine::Types::Register<PressureSwitchEvent>("PressureSwitchEvent");
  engine::Types::Register<Block>("Block");
  engine::Types::Register<BlockDestroyEffect>("BlockDestroyEffect");
  engine::Types::Register<SimpleGravityObject>("SimpleGravityObject");
  engine::Types::Register<KillPlayerOnTouch>("KillPlayerOnTouch");
  // The three PlatformController strings name three separate classes, so swapping one string for
  // another in data changes which component is meant.
  engine::Types::Register<PlatformController>("PlatformController");
  engine::Types::Register<PlatformControllerNEW>("PlatformControllerNEW");
  engine::Types::Register<PlatformControllerSwitcher>("PlatformControllerSwitcher");
  engine::Types::Register<SimplePathedMoving>("SimplePathedMoving");
  engine::Types::Register<ShowHidePlatformer>("ShowHidePlatformer");
  engine::Types::Register<TruckleController>("TruckleController");
  engine::Types::Register<TruckleTrigger>("TruckleTrigger");
}
