/*
 * Watches for the S key and starts a routine that saves the finished frame as a PNG, named by
 * FileName and placed in Folder.
 */
#include "ui/ScreenShotManager.h"

#include <spdlog/fmt/fmt.h>

#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace game {

namespace {
std::tm Now() {
  if (ScreenShotManager::clock) return ScreenShotManager::clock();
  std::time_t t = std::time(nullptr);
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}
}  // namespace

std::filesystem::path ScreenShotManager::Folder() {
  return engine::SettingsStore::DataFolder();
}

std::string ScreenShotManager::FileName(const std::tm& t) {
  // tm counts years from 1900 and months from 0, so tm_year 124 and tm_mon 2 become 2024 and 03. A
  // time of 9:07:03 ends the name with _90703.
  return fmt::format("Screenshot_{:04}{:02}{:02}_{}{:02}{:02}.png", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                     t.tm_hour, t.tm_min, t.tm_sec);
}

void ScreenShotManager::OnFirstFrame() {
  engine::log::Info("{}", Folder().string());
}

void ScreenShotManager::OnFrame() {
  if (!engine::Input::Get().WasPressed(engine::Key::S)) return;
  engine::log::Warn("S key is pressed");
  StartRoutine(Capture());
}

engine::Routine ScreenShotManager::Capture() {
  // Waits until the frame is finished, so the picture is not taken in the middle of the update;
  // the time in the name is read after the wait.
  co_await engine::EndOfFrame();
  const std::filesystem::path path = Folder() / FileName(Now());
  engine::Renderer* r = engine::Renderer::Current();
  if (!r || !r->SaveScreenshot(path.string())) co_return;  // the renderer has logged why
  engine::log::Warn("Screen Shot Captured is saved in {}", path.string());
  engine::log::Info("Screen Shot Captured");
}

}  // namespace game
