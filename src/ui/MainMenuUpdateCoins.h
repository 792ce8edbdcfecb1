#pragma once
// The menu's coin counter: the stored balance, every frame.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class MainMenuUpdateCoins : public engine::Component {
 public:
  engine::Ref<engine::Text> coins;

  static void DeclareFields(engine::Fields<MainMenuUpdateCoins>& f) {
    f("coins", &MainMenuUpdateCoins::coins);
  }

  void OnFrame() override;
};

}  // namespace game
