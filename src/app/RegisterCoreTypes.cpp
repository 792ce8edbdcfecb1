/*
 * Registers the core enum names and three core components; RegisterAllTypes runs this step before
 * the others.
 */
#include "app/Registration.h"
#include "core/CoreEnumNames.h"
#include "core/DefaultValue.h"
#include "core/DefaultValueKeyboard.h"
#include "core/SpawnSystemHelper.h"
#include "engine/core/TypeInfo.h"

void RegisterCoreTypes() {
  game::RegisterCoreEnumNames();
  engine::Types::Register<game::DefaultValue>("DefaultValue");
  engine::Types::Register<game::DefaultValueKeyboard>("DefaultValueKeyboard");
  engine::Types::Register<game::SpawnSystemHelper>("SpawnSystemHelper");
}
