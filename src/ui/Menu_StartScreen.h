#pragma once
// The start banner of a level: names the level being played.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class Menu_StartScreen : public engine::Component {
 public:
  engine::Ref<engine::Text> worldTxt;

  static void DeclareFields(engine::Fields<Menu_StartScreen>& f) {
    f("worldTxt", &Menu_StartScreen::worldTxt);
  }

  void OnFirstFrame() override;

  // "LEVEL: 7", or "TEST GAMEPLAY" for test play (-1).
  static std::string Caption(int levelPlaying);
};

}  // namespace game
