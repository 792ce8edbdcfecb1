#pragma once
// A world button of the map: locked (its lock shown, not pressable) while the world reached is
// below its number. The world reached is the stored one, or the world of the highest level
// unlocked when that is further: nothing but the developer unlock writes the stored one, and a
// world whose first level is open is reached.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class MainMenu_World : public engine::Component {
 public:
  int worldNumber = 1;
  engine::Ref<engine::SceneObject> Locked;
  int levelsPerWorld = 10;

  // The world reached for a stored value and the highest level unlocked.
  static int Reached(int stored, int highestLevel, int levelsPerWorld);

  static void DeclareFields(engine::Fields<MainMenu_World>& f) {
    f("worldNumber", &MainMenu_World::worldNumber);
    f("Locked", &MainMenu_World::Locked);
    f("levelsPerWorld", &MainMenu_World::levelsPerWorld);
  }

  void OnFirstFrame() override;
};

}  // namespace game
