#pragma once
// The update window ("A new version is available" / "Update" / "Not now"). The optional offer can
// be dismissed with Not now (or Escape), which lets the boot go on; the compulsory one hides Not now
// and stays. Update opens the game's store page. Game time stops while it is open. The first one
// made is Instance and is kept across scenes; later copies remove their object. Each offer is
// made at most once a run.
#include "core/IUpdateOffer.h"
#include "engine/core/Component.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class NewUpdatesPopupUI : public engine::Component, public IUpdateOffer {
 public:
  static engine::Ref<NewUpdatesPopupUI> Instance;
  static inline bool isAlreadyCheckedForUpdates = false;

  engine::Ref<engine::Button> uiNotNowButton;
  engine::Ref<engine::Button> uiUpdateButton;
  engine::Ref<engine::SceneObject> UpdateWindowsUI;

  static void DeclareFields(engine::Fields<NewUpdatesPopupUI>& f);

  void OnCreate() override;
  void OnFrame() override;

  void OfferUpdate(bool compulsory) override;
  void CheckForUpdates();
  void CheckForCompulsoryUpdates();
  void ShowPopupWithClose();
  void ShowPopupWithoutClose();
  void OpenUpdateWindow();
  void HidePopup();
  void CloseUpdateWindow();
  bool IsOpen() const;

  // The store page of the game.
  static std::string StorePage();

 private:
  void ClearHandlers();
  void SetNotNowShown(bool shown);
  bool dismissable_ = false;
  bool keyNavigationBefore_ = false;
  float updateX_ = 0.0f;
  bool updateXKnown_ = false;
};

}  // namespace game
