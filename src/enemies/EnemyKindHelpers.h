#pragma once
// What the small enemy kinds share: the level's hero, whether an object carries a component of a
// named type, where a hit's effect belongs, switching a body's colliders off and asking for the
// drop. A kind that is hit twice in one frame must leave the level once; these keep it simple.
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace game {

class Player;

// The game manager's hero, or null.
Player* LevelHero();
// Whether `o` carries a live component registered as `typeName` (kinds that cannot see the class).
bool CarriesComponent(const engine::SceneObject* o, std::string_view typeName);
// The instigator's position, or `fallback` when there is none or it is already gone.
engine::vec3 HitPlace(const engine::SceneObject* instigator, engine::vec3 fallback);
// Switches off every box and circle collider of `o` and of its children.
void SwitchOffColliders(engine::SceneObject& o);
// Asks the drop table on `o` for its item (nothing without one).
void DropItem(engine::SceneObject& o);

}  // namespace game
