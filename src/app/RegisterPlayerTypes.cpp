/*
 * Gives the player's three option enums and its two components the names by which data refers to
 * them; enum names follow enumerator order.
 */
#include "app/Registration.h"
#include "engine/core/TypeInfo.h"
#include "player/Player.h"
#include "player/PooledEffect.h"

void RegisterPlayerTypes() {
  engine::EnumNames<game::DoggeType>::Set({"OverObject", "HitObject"});
  engine::EnumNames<game::GodObstacles>::Set({"Through", "GetKill"});
  engine::EnumNames<game::GodType>::Set({"Blinking", "FX"});
  engine::Types::Register<game::Player>("Player");
  engine::Types::Register<game::PooledEffect>("PooledEffect");
}
