#pragma once
// The main menu's controller: it switches the menu's panels (terms, start panel, level map, shop,
// settings, exit question, end-of-game message, notice, special offer, practice choices), applies
// the tuning document's switches to them when the menu opens, toggles sound and music, shares,
// opens the rate, contact and promotion addresses, hosts the loader that leaves the menu with a
// progress bar, and carries the developer actions. One per menu scene; Instance is set on
// creation.
//
// Keys and pad: the arrows (d-pad) move the focus between the buttons that can be pressed, Return
// or Space (A) presses, Escape (B) goes back from whatever is open, and on the start panel asks
// whether to quit.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class SoundManager;

class MainMenuHomeScene : public engine::Component {
 public:
  static engine::Ref<MainMenuHomeScene> Instance;

  static constexpr const char* kTermsAcceptedKey = "showWin";
  static constexpr const char* kFinishGameShownKey = "isFinishGameShown";

  engine::Ref<engine::SceneObject> gdprWindow;
  engine::Ref<engine::SceneObject> AdsHolder;
  engine::Ref<engine::Image> iconImg;
  engine::Ref<engine::Text> gameName;
  engine::Ref<engine::SceneObject> NoticeHolder;
  engine::Ref<engine::Text> NoticeDetails;
  engine::Ref<engine::SceneObject> specialOfferPanel;
  engine::Ref<engine::SceneObject> specialOfferbtn;
  engine::Ref<engine::SceneObject> practiseModebtn;
  engine::Ref<engine::SceneObject> levelModebtn;
  engine::Ref<engine::SceneObject> settingBtn;
  engine::Ref<engine::SceneObject> shopBtn;
  engine::Ref<engine::SceneObject> removeAdBtn;
  engine::Ref<engine::SceneObject> contactusBtn;
  engine::Ref<engine::SceneObject> shareBtn;
  engine::Ref<engine::SceneObject> rateButton;
  engine::Ref<engine::SceneObject> modesBtnHolder;
  engine::Ref<engine::SceneObject> AnnouncementUI;
  engine::Ref<engine::SceneObject> StartMenu;
  engine::Ref<engine::SceneObject> WorldsChoose;
  engine::Ref<engine::SceneObject> LoadingScreen;
  engine::Ref<engine::SceneObject> Shop;
  engine::Ref<engine::SceneObject> Settings;
  engine::Ref<engine::Text> removeBtnTxt;
  engine::Ref<engine::Text> adRewardsTxt;
  engine::Ref<engine::SceneObject> finishGame;
  engine::Ref<engine::SceneObject> exitPanel;
  engine::Ref<SoundManager> soundManager;
  engine::Ref<engine::Image> soundImage;
  engine::Ref<engine::Image> musicImage;
  std::shared_ptr<engine::Sprite> soundImageOn;
  std::shared_ptr<engine::Sprite> soundImageOff;
  std::shared_ptr<engine::Sprite> musicImageOn;
  std::shared_ptr<engine::Sprite> musicImageOff;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> progressText;
  // The developers' panel (clear, unlock, coins), shown with F10; optional.
  engine::Ref<engine::SceneObject> developerPanel;
  // The picture shared when the tuning document brought none (an asset path).
  std::string sharePicture = "sprites/share.png";
  // The frame drawn round the button that keys and pad would press; optional.
  engine::Ref<engine::RectTransform> focusFrame;

  static void DeclareFields(engine::Fields<MainMenuHomeScene>& f);
  static void DeclareMethods(engine::Methods<MainMenuHomeScene>& m);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDestroy() override;

  void Accept();
  void Terms();
  void Policy();
  void TurnSound();
  void TurnMusic();
  void OpenSettings(bool open);
  void OpenContactUs();
  void OpenShop(bool open);
  void RemoveAds();
  void OpenWorldChoose();
  void OpenStartMenu();
  void practiseMode();
  void levelMode();
  void openSpecialOffer();
  void openNotice();
  void closeNotice();
  void openInGameAds();
  void ShareButton();
  void OpenStoreLink();
  void OpenGooglePlayLink();
  void OpenFacebook();
  void TurnExitPanel(bool open);
  void Exit();
  void ExitGame();
  void FinishGame(bool open);
  void FinishGameClose();
  void LoadScene(std::string name);
  void clearAll();
  void unlockAll();
  void giveUnlmtdCoins();
  // Escape / B: closes what is open on top, or asks whether to quit from the start panel.
  void Back();
  void ToggleDeveloperPanel();

  // The last level of the unbroken run 1, 2, 3 ... that has content.
  static int LastShippedLevel();
  // The share message: the document's text, a blank, two line breaks, the store page.
  static std::string ShareText(const std::string& shareText);
  // The remove-ads caption: "REMOVE ADS $" and the first shop row's price.
  static std::string RemoveAdsCaption();
  // How the game leaves for good (the application's quit unless a test puts its own).
  static void SetQuitHandler(std::function<void()> quit);

 private:
  engine::Routine FirstFrameCo();
  engine::Routine LoadSceneCo(std::string name);
  void ApplySwitchIcons();
  void ShowPromotion();
  // The fetched share picture written out for sharing; empty when there is none.
  std::string FetchedSharePicture() const;
  void ApplyFirstRunDefaults();
  // The start panel takes no presses while something is open over it; the focus goes to the
  // first button of whatever is on top.
  void RefreshFocus();
  bool loading_ = false;
};

}  // namespace game
