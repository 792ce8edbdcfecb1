#pragma once
// The ten keyboard bindings of the game. Both defaults holders carry them; readers take them from
// the defaults holder when one exists, else from the keyboard-only holder.
#include "engine/core/Fields.h"
#include "engine/input/Key.h"

namespace game {

struct KeyBindings {
  engine::Key keyMoveLeft = engine::Key::LeftArrow;
  engine::Key keyMoveRight = engine::Key::RightArrow;
  engine::Key keyMoveDown = engine::Key::DownArrow;
  engine::Key keyJump = engine::Key::Space;
  engine::Key keyMelee = engine::Key::J;
  engine::Key keyNormalBullet = engine::Key::K;
  engine::Key keyPowerBullet = engine::Key::L;
  engine::Key keyGod = engine::Key::G;
  engine::Key keyPause = engine::Key::Escape;
  engine::Key keyDogge = engine::Key::LeftShift;

  // Declares the ten bindings as editor fields of a component that carries them.
  template <class T>
  static void DeclareKeyFields(engine::Fields<T>& f) {
    f("keyMoveLeft", &KeyBindings::keyMoveLeft);
    f("keyMoveRight", &KeyBindings::keyMoveRight);
    f("keyMoveDown", &KeyBindings::keyMoveDown);
    f("keyJump", &KeyBindings::keyJump);
    f("keyMelee", &KeyBindings::keyMelee);
    f("keyNormalBullet", &KeyBindings::keyNormalBullet);
    f("keyPowerBullet", &KeyBindings::keyPowerBullet);
    f("keyGod", &KeyBindings::keyGod);
    f("keyPause", &KeyBindings::keyPause);
    f("keyDogge", &KeyBindings::keyDogge);
  }
};

// The bindings in force: DefaultValue.Instance, else DefaultValueKeyboard.Instance, else none.
const KeyBindings* CurrentKeyBindings();
// One binding in force, e.g. BoundKey(&KeyBindings::keyJump); Key::None when no holder exists.
engine::Key BoundKey(engine::Key KeyBindings::*binding);

}  // namespace game
