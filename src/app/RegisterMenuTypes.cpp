// The boot scene, the main menu and the level map by the names data uses.
#include "app/Registration.h"
#include "engine/core/TypeInfo.h"
#include "ui/BlackScreenSprite.h"
#include "ui/FlashScene.h"
#include "ui/GameMode.h"
#include "ui/LoadingAnim.h"
#include "ui/MainMenuHelper.h"
#include "ui/MainMenuHomeScene.h"
#include "ui/MainMenuUpdateCoins.h"
#include "ui/MainMenu_Level.h"
#include "ui/MainMenu_StartMenu.h"
#include "ui/MainMenu_World.h"
#include "ui/MapControllerUI.h"
#include "ui/OpenScene.h"
#include "ui/ResetData.h"
#include "ui/ScreenShotManager.h"

// Each string repeats its class name exactly, underscores included, because data refers to the
// component by that text. Renaming a class in C++ is harmless as long as the string stays;
// changing the string breaks the data that uses it.
void RegisterMenuTypes() {
  using engine::Types;
  Types::Register<game::GameMode>("GameMode");
  Types::Register<game::LoadingAnim>("LoadingAnim");
  Types::Register<game::FlashScene>("FlashScene");
  Types::Register<game::OpenScene>("OpenScene");
  // A different component from BlackScreenUI, which is registered with the in-level menus.
  Types::Register<game::BlackScreenSprite>("BlackScreenSprite");
  Types::Register<game::MainMenu_StartMenu>("MainMenu_StartMenu");
  Types::Register<game::MainMenu_World>("MainMenu_World");
  Types::Register<game::MainMenu_Level>("MainMenu_Level");
  Types::Register<game::MapControllerUI>("MapControllerUI");
  // MainMenuHomeScene, MainMenuUpdateCoins and MainMenuHelper are written without the underscore
  // that the three MainMenu_ names above carry.
  Types::Register<game::MainMenuHomeScene>("MainMenuHomeScene");
  Types::Register<game::MainMenuUpdateCoins>("MainMenuUpdateCoins");
  Types::Register<game::MainMenuHelper>("MainMenuHelper");
  Types::Register<game::ResetData>("ResetData");
  Types::Register<game::ScreenShotManager>("ScreenShotManager");
}
