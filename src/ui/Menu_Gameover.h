#pragma once
// The game-over panel: the attempt number, the scroll tier of the run and the retry button.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class Menu_Gameover : public engine::Component {
 public:
  engine::Ref<engine::Text> attemptTxt;

  static void DeclareFields(engine::Fields<Menu_Gameover>& f) { f("attemptTxt", &Menu_Gameover::attemptTxt); }
  static void DeclareMethods(engine::Methods<Menu_Gameover>& m) { m("TryAgain", &Menu_Gameover::TryAgain); }

  void OnEnable() override;
  void TryAgain();
};

}  // namespace game
