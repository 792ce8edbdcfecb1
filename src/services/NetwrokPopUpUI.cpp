/*
 * Freezes the game behind a network-error window and lets it run again when the window closes.
 * Opening and closing mirror each other: time scale, the popup mark in the remote config manager,
 * key navigation and the window object are set by one and put back by the other. Each of those
 * outside objects is looked up at the time of the call, so a missing one skips only its own step.
 */
#include "services/NetwrokPopUpUI.h"

#include "core/AnalyticsEvents.h"
#include "core/RemoteConfigManager.h"
#include "core/SceneRequests.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"

namespace game {

engine::Ref<NetwrokPopUpUI> NetwrokPopUpUI::Instance;

void NetwrokPopUpUI::DeclareFields(engine::Fields<NetwrokPopUpUI>& f) {
  f("NetworkWindowsUI", &NetwrokPopUpUI::NetworkWindowsUI);
  f("retryButton", &NetwrokPopUpUI::retryButton);
}

void NetwrokPopUpUI::DeclareMethods(engine::Methods<NetwrokPopUpUI>& m) {
  m("OpenWindow", &NetwrokPopUpUI::OpenWindow);
  m("CloseWindow", &NetwrokPopUpUI::CloseWindow);
}

void NetwrokPopUpUI::OnCreate() {
  if (Instance && Instance.get() != this) {
    engine::Destroy(object());
    return;
  }
  Instance = this;
  if (!object().parent()) engine::KeepAcrossScenes(object());
}

bool NetwrokPopUpUI::IsOpen() const {
  engine::SceneObject* w = NetworkWindowsUI.get();
  return w && w->activeSelf();
}

void NetwrokPopUpUI::OpenWindow() {
  engine::Time::SetTimeScale(0.0f);
  RemoteConfigManager* rc = RemoteConfigManager::Instance.get();
  // Must run before isPopup is raised below: the event is sent only while no popup is marked, so
  // repeated calls on an open window report it once.
  if (!rc || !rc->isPopup)
    if (AnalyticsEvents* a = AnalyticsEvents::Instance.get()) a->PopUpShowEvent("Network_Error");
  if (rc) rc->isPopup = true;
  // Read before SetActive, after which it would be true on every call. Without it a second
  // OpenWindow would save its own forced true as the earlier key navigation setting.
  const bool wasOpen = IsOpen();
  if (engine::SceneObject* w = NetworkWindowsUI.get()) w->SetActive(true);
  // A modal window: the keys and the pad reach its button.
  engine::UiSystem& ui = engine::UiSystem::Ensure();
  if (!wasOpen) keyNavigationBefore_ = ui.keyNavigation;
  ui.keyNavigation = true;
  if (engine::Button* b = retryButton.get()) ui.Select(b);
}

void NetwrokPopUpUI::CloseWindow() {
  engine::Time::SetTimeScale(1.0f);
  if (RemoteConfigManager* rc = RemoteConfigManager::Instance.get()) rc->isPopup = false;
  if (engine::UiSystem* ui = engine::UiSystem::Current()) ui->keyNavigation = keyNavigationBefore_;
  if (engine::SceneObject* w = NetworkWindowsUI.get()) w->SetActive(false);
  // Build index 0 is the boot scene; loading it again restarts the boot that the lost connection
  // held up. Other scenes just carry on.
  if (engine::Runtime::Get().activeScene().buildIndex == 0) SceneRequests::LoadByIndex(0);
}

}  // namespace game
