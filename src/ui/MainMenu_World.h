#pragma once
// A world button of the map: locked (its lock shown, not pressable) while the stored world reached
// is below its number.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class MainMenu_World : public engine::Component {
 public:
  int worldNumber = 1;
  engine::Ref<engine::SceneObject> Locked;

  static void DeclareFields(engine::Fields<MainMenu_World>& f) {
    f("worldNumber", &MainMenu_World::worldNumber);
    f("Locked", &MainMenu_World::Locked);
  }

  void OnFirstFrame() override;
};

}  // namespace game
