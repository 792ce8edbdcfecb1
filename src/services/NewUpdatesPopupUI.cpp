/*
 * Offers a game update in a modal window, at most once per run of the program. OfferUpdate picks
 * the optional or the compulsory form; each form rewires the buttons, stops time and opens the
 * window through the same last step. The static flag isAlreadyCheckedForUpdates is shared by all
 * copies and guards each entry that makes an offer. Closing gives back time, key navigation and
 * the popup mark.
 */
#include "services/NewUpdatesPopupUI.h"

#include "core/AnalyticsEvents.h"
#include "core/RemoteConfigManager.h"
#include "core/SceneRequests.h"
#include "engine/app/AddressOpener.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "ui/MenuManager.h"

namespace game {

engine::Ref<NewUpdatesPopupUI> NewUpdatesPopupUI::Instance;

namespace {
void OpenStorePage() {
  engine::AddressOpener::Open(NewUpdatesPopupUI::StorePage());
}
}  // namespace

void NewUpdatesPopupUI::DeclareFields(engine::Fields<NewUpdatesPopupUI>& f) {
  f("uiNotNowButton", &NewUpdatesPopupUI::uiNotNowButton);
  f("uiUpdateButton", &NewUpdatesPopupUI::uiUpdateButton);
  f("UpdateWindowsUI", &NewUpdatesPopupUI::UpdateWindowsUI);
}

std::string NewUpdatesPopupUI::StorePage() {
  return std::string(MenuManager::kStoreAddress) + MenuManager::kApplicationId;
}

void NewUpdatesPopupUI::OnCreate() {
  if (Instance && Instance.get() != this) {
    engine::Destroy(object());
    return;
  }
  Instance = this;
  if (!object().parent()) engine::KeepAcrossScenes(object());
}

// Escape presses the real button, so it takes the same path as a click. The compulsory form clears
// dismissable_, which leaves the key without effect.
void NewUpdatesPopupUI::OnFrame() {
  // Escape (the pad's B) is Not now on the optional offer.
  if (IsOpen() && dismissable_ && engine::Input::Get().WasPressed(engine::Key::Escape))
    if (engine::Button* b = uiNotNowButton.get()) b->Press();
}

bool NewUpdatesPopupUI::IsOpen() const {
  engine::SceneObject* w = UpdateWindowsUI.get();
  return w && w->activeSelf();
}

void NewUpdatesPopupUI::OfferUpdate(bool compulsory) {
  if (isAlreadyCheckedForUpdates) return;  // offered already this run
  if (engine::SceneObject* w = UpdateWindowsUI.get()) w->SetActive(true);
  SetNotNowShown(!compulsory);
  // The flag is raised inside these two calls, not here: setting it earlier would make them return
  // before wiring the buttons.
  if (compulsory)
    CheckForCompulsoryUpdates();
  else
    CheckForUpdates();
}

void NewUpdatesPopupUI::CheckForUpdates() {
  if (isAlreadyCheckedForUpdates) return;
  isAlreadyCheckedForUpdates = true;
  ShowPopupWithClose();
}

void NewUpdatesPopupUI::CheckForCompulsoryUpdates() {
  if (isAlreadyCheckedForUpdates) return;
  isAlreadyCheckedForUpdates = true;
  ShowPopupWithoutClose();
}

void NewUpdatesPopupUI::SetNotNowShown(bool shown) {
  if (engine::Button* b = uiNotNowButton.get()) b->object().SetActive(shown);
  // Alone, the update button sits in the middle.
  if (engine::Button* b = uiUpdateButton.get())
    if (auto* rt = b->object().Get<engine::RectTransform>()) {
      // The layout position is saved once, before the first move. With a button laid out at x =
      // 160, hiding Not now puts it at 0 and showing it again returns 160; saving on each call
      // would store the 0, as one offer runs this method twice.
      if (!updateXKnown_) {
        updateX_ = rt->anchoredPosition.x;
        updateXKnown_ = true;
      }
      rt->anchoredPosition.x = shown ? updateX_ : 0.0f;
    }
}

// Listeners add up, so each form starts from empty buttons; otherwise one click could also run the
// actions of an earlier form.
void NewUpdatesPopupUI::ClearHandlers() {
  for (engine::Button* b : {uiNotNowButton.get(), uiUpdateButton.get()})
    if (b) b->clicked.Clear();
}

void NewUpdatesPopupUI::ShowPopupWithClose() {
  ClearHandlers();
  dismissable_ = true;
  SetNotNowShown(true);
  engine::Ref<NewUpdatesPopupUI> self(this);
  if (engine::Button* b = uiNotNowButton.get())
    b->AddListener([self] {
      if (NewUpdatesPopupUI* p = self.get()) p->HidePopup();
    });
  if (engine::Button* b = uiUpdateButton.get())
    b->AddListener([self] {
      OpenStorePage();
      SceneRequests::LoadByIndex(0);
      if (NewUpdatesPopupUI* p = self.get()) p->HidePopup();
    });
  engine::Time::SetTimeScale(0.0f);
  OpenUpdateWindow();
}

void NewUpdatesPopupUI::ShowPopupWithoutClose() {
  ClearHandlers();
  dismissable_ = false;
  SetNotNowShown(false);
  // This listener neither hides the window nor loads a scene, so the player comes back from the
  // store page to the same blocking window.
  if (engine::Button* b = uiUpdateButton.get())
    b->AddListener([] {
      OpenStorePage();
      if (AnalyticsEvents* a = AnalyticsEvents::Instance.get()) a->ButtonEvent("Update_Button");
    });
  engine::Time::SetTimeScale(0.0f);
  OpenUpdateWindow();
}

void NewUpdatesPopupUI::OpenUpdateWindow() {
  if (RemoteConfigManager* rc = RemoteConfigManager::Instance.get()) rc->isPopup = true;
  if (AnalyticsEvents* a = AnalyticsEvents::Instance.get()) a->PopUpShowEvent("Update_Game");
  // Taken before SetActive so that opening an already open window keeps the key navigation setting
  // saved the first time.
  const bool wasOpen = IsOpen();
  if (engine::SceneObject* w = UpdateWindowsUI.get()) w->SetActive(true);
  engine::Time::SetTimeScale(0.0f);
  engine::UiSystem& ui = engine::UiSystem::Ensure();
  if (!wasOpen) keyNavigationBefore_ = ui.keyNavigation;
  ui.keyNavigation = true;
  if (engine::Button* b = uiUpdateButton.get()) ui.Select(b);
}

void NewUpdatesPopupUI::HidePopup() {
  // Closing clears the popup mark too, so the boot goes on after Not now.
  CloseUpdateWindow();
  ClearHandlers();
}

// Leaves the button listeners in place; HidePopup is the variant that removes them as well.
void NewUpdatesPopupUI::CloseUpdateWindow() {
  if (RemoteConfigManager* rc = RemoteConfigManager::Instance.get()) rc->isPopup = false;
  if (engine::UiSystem* ui = engine::UiSystem::Current()) ui->keyNavigation = keyNavigationBefore_;
  if (engine::SceneObject* w = UpdateWindowsUI.get()) w->SetActive(false);
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace game
