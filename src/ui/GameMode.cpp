/*
 * Holds the app-wide settings in one object that outlives scene changes, applies them on its first
 * frame, and draws the frame time and resolution over the picture while showInfor is on.
 */
#include "ui/GameMode.h"

#include <SDL.h>
#include <spdlog/fmt/fmt.h>

#include <cmath>

#include "engine/app/AddressOpener.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/DiagnosticsOverlay.h"
#include "ui/MenuManager.h"

namespace game {

engine::Ref<GameMode> GameMode::Instance;

void GameMode::DeclareFields(engine::Fields<GameMode>& f) {
  f("showInfor", &GameMode::showInfor);
  f("setFPS", &GameMode::setFPS);
  f("setScreenResolution", &GameMode::setScreenResolution);
  f("screenResolution", &GameMode::screenResolution);
  f("deltaTime", &GameMode::deltaTime);
  f("useTimer", &GameMode::useTimer);
  f("isHomeMap", &GameMode::isHomeMap);
  f("facebookLink", &GameMode::facebookLink);
  f("iosLink", &GameMode::iosLink);
  f("rateRewarded", &GameMode::rateRewarded);
  f("showPassLevelButton", &GameMode::showPassLevelButton);
}

void GameMode::DeclareMethods(engine::Methods<GameMode>& m) {
  m("OpenStoreLink", &GameMode::OpenStoreLink);
  m("OpenFacebook", &GameMode::OpenFacebook);
  m("OpenGooglePlayLink", &GameMode::OpenGooglePlayLink);
}

void GameMode::OnCreate() {
  // A later copy leaves before KeepAcrossScenes, so it is not kept when its scene goes.
  if (Instance) return;
  Instance = this;
  engine::KeepAcrossScenes(object());
}

void GameMode::OnFirstFrame() {
  appliedFrameRate = setFPS;
  // A game played with a pad or by watching must not let the screen blank.
  SDL_DisableScreenSaver();
  // Fractions are cut off, not rounded: 1279.9 becomes 1279.
  if (setScreenResolution)
    engine::Screen::SetResolution(static_cast<int>(std::trunc(screenResolution.x)),
                                  static_cast<int>(std::trunc(screenResolution.y)), true);
}

void GameMode::OnGui() {
  if (!showInfor) return;
  // Moves a tenth of the way to the newest frame time, which steadies the reading: from 0.016 a
  // frame of 0.026 gives 0.017. Unscaled time keeps the figure independent of the game's time
  // scale.
  deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
  // Two percent of the screen height, in whole pixels: 720 gives 14. Multiplying before dividing
  // matters, since 2 / 100 alone is 0 in integers.
  const int h = engine::Screen::height() * 2 / 100;
  const float w = static_cast<float>(engine::Screen::width());
  engine::Gui::Label(SDL_FRect{0, 0, w, static_cast<float>(h)},
                     engine::DiagnosticsOverlay::FormatFrameTime(deltaTime), h);
  engine::Gui::Label(SDL_FRect{250, 0, w, static_cast<float>(h)},
                     fmt::format("{}x{}", engine::Screen::width(), engine::Screen::height()), h);
}

void GameMode::OpenStoreLink() {
  engine::AddressOpener::Open(std::string(MenuManager::kStoreAddress) + MenuManager::kApplicationId);
}

}  // namespace game
