#pragma once
// What the small enemy kinds share: the level's hero, switching a dead body's colliders off (so it
// hurts no one and no hit finds it again) and asking for the drop.
namespace engine {
class SceneObject;
}

namespace game {

class Player;

// The game manager's hero, or null.
Player* LevelHero();
// Switches off every box and circle collider of `o` and of its children.
void SwitchOffColliders(engine::SceneObject& o);
// Asks the drop table on `o` for its item (nothing without one).
void DropItem(engine::SceneObject& o);

}  // namespace game
