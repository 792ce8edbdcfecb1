// The in-level menus and the HUD by the names data uses.
#include "app/Registration.h"
#include "engine/core/TypeInfo.h"
#include "ui/BlackScreenUI.h"
#include "ui/BossHealthbar.h"
#include "ui/FloatingText.h"
#include "ui/FloatingTextManager.h"
#include "ui/GodActiveUI.h"
#include "ui/HealthBar.h"
#include "ui/KeyUI.h"
#include "ui/MenuManager.h"
#include "ui/Menu_AskSaveMe.h"
#include "ui/Menu_GUI.h"
#include "ui/Menu_Gamefinish.h"
#include "ui/Menu_Gameover.h"
#include "ui/Menu_StartScreen.h"
#include "ui/PanelKeyFocus.h"
#include "ui/ShowcaseCycler.h"

// WatchVideoType gets its names first, then the menus and HUD components are entered. The strings
// are what data stores, so they have to outlive any renaming of the classes behind them.
void RegisterUiTypes() {
  using engine::Types;
  // Paired by position: "Restart" belongs to the second enumerator, and a value inserted before it
  // has to be inserted here too.
  engine::EnumNames<game::WatchVideoType>::Set({"Checkpoint", "Restart", "Next"});
  Types::Register<game::MenuManager>("MenuManager");
  Types::Register<game::BossHealthbar>("BossHealthbar");
  // The underscore in the Menu_ names is part of the string, while MenuManager has none.
  Types::Register<game::Menu_AskSaveMe>("Menu_AskSaveMe");
  Types::Register<game::Menu_Gameover>("Menu_Gameover");
  Types::Register<game::PanelKeyFocus>("PanelKeyFocus");
  Types::Register<game::Menu_Gamefinish>("Menu_Gamefinish");
  Types::Register<game::Menu_StartScreen>("Menu_StartScreen");
  Types::Register<game::BlackScreenUI>("BlackScreenUI");
  Types::Register<game::Menu_GUI>("Menu_GUI");
  Types::Register<game::KeyUI>("KeyUI");
  Types::Register<game::GodActiveUI>("GodActiveUI");
  Types::Register<game::HealthBar>("HealthBar");
  // The manager and the FloatingText it is named after are separate components, and each needs its
  // own entry.
  Types::Register<game::FloatingTextManager>("FloatingTextManager");
  Types::Register<game::FloatingText>("FloatingText");
  Types::Register<game::ShowcaseCycler>("ShowcaseCycler");
}
