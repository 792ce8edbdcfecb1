/*
 * Runs the main menu: it decides which panel a visit opens on, then handles the button presses
 * that swap panels, flip the sound switches, open addresses, share, quit or load a scene. Panels
 * are plain scene objects switched on and off, and which of them are showing is the menu's state:
 * OnFrame reads it to route Escape through Back and to keep the key focus inside the top panel,
 * and OnLateFrame then draws the frame round the selected button. Prices, offers and notices are
 * read from the tuning document when they are needed.
 */
#include "ui/MainMenuHomeScene.h"

#include <SDL_image.h>

#include <climits>
#include <filesystem>

#include "core/AnalyticsEvents.h"
#include "core/DefaultValue.h"
#include "core/GlobalValue.h"
#include "core/IAds.h"
#include "core/LevelManager.h"
#include "core/RemoteConfigManager.h"
#include "core/SceneRequests.h"
#include "core/SoundManager.h"
#include "engine/app/AddressOpener.h"
#include "engine/app/Application.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetFiles.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/services/Share.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "ui/GameMode.h"
#include "ui/MainMenuHelper.h"
#include "ui/MainMenu_Level.h"
#include "ui/MenuManager.h"
#include "ui/NamedParts.h"

namespace game {

// The newest menu takes this over in OnCreate, even if an earlier one still holds it.
engine::Ref<MainMenuHomeScene> MainMenuHomeScene::Instance;

namespace {

// A local static is built on first use, so a handler can be set before any menu exists. It belongs
// to the process, not to one menu, and stays set across scene changes.
std::function<void()>& QuitHandler() {
  static std::function<void()> quit;
  return quit;
}

AnalyticsEvents* Analytics() {
  return AnalyticsEvents::Instance.get();
}

// Inside this file the bare name means this function, so the widget type has to be written
// engine::Button. Without an analytics object the event is dropped.
void Button(const char* name) {
  if (AnalyticsEvents* a = Analytics()) a->ButtonEvent(name);
}

void Popup(const char* name) {
  if (AnalyticsEvents* a = Analytics()) a->PopUpShowEvent(name);
}

const JsonDatasClass& Doc() {
  return RemoteConfigManager::Document();
}

// An unset reference is skipped, so a scene may leave out panels it does not use.
void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* p = o.get()) p->SetActive(shown);
}

// Tests the whole parent chain: a panel that is switched on under a hidden parent counts as not
// shown.
bool Shown(const engine::Ref<engine::SceneObject>& o) {
  engine::SceneObject* p = o.get();
  return p && p->activeInHierarchy();
}

engine::SettingsStore& Store() {
  return engine::SettingsStore::Instance();
}

// Map pages beside the one shown lie off the screen.
bool OnScreen(const engine::SceneObject& o) {
  auto* rt = o.Get<engine::RectTransform>();
  // Without a RectTransform there is no position to test, so the object is taken as visible.
  if (!rt) return true;
  // Only the centre is tested, edges included: on a screen 1280 wide a centre at x 1280 still
  // counts and one at 1281 does not. A button cut in half by the edge can therefore go either way.
  engine::vec2 c = rt->screenRect().center();
  return c.x >= 0 && c.y >= 0 && c.x <= engine::Screen::width() && c.y <= engine::Screen::height();
}

// The first button under `o` that can be pressed, in hierarchy order.
engine::Button* FirstButton(engine::SceneObject& o) {
  // A hidden object ends the search of its whole branch.
  if (!o.activeInHierarchy()) return nullptr;
  if (auto* b = o.Get<engine::Button>(); b && b->enabled() && b->IsInteractable() && OnScreen(o)) return b;
  // Depth first: a button that is disabled or off the screen is passed over, but its children are
  // still searched before its siblings.
  for (engine::Transform* c : o.transform().children())
    if (engine::Button* b = FirstButton(c->object())) return b;
  return nullptr;
}

// Walks up from `o` itself, so a panel counts as inside itself.
bool Inside(const engine::SceneObject& o, const engine::SceneObject& panel) {
  for (const engine::SceneObject* p = &o; p; p = p->parent())
    if (p == &panel) return true;
  return false;
}

}  // namespace

void MainMenuHomeScene::DeclareFields(engine::Fields<MainMenuHomeScene>& f) {
  f("gdprWindow", &MainMenuHomeScene::gdprWindow);
  f("AdsHolder", &MainMenuHomeScene::AdsHolder);
  f("iconImg", &MainMenuHomeScene::iconImg);
  f("gameName", &MainMenuHomeScene::gameName);
  f("NoticeHolder", &MainMenuHomeScene::NoticeHolder);
  f("NoticeDetails", &MainMenuHomeScene::NoticeDetails);
  f("specialOfferPanel", &MainMenuHomeScene::specialOfferPanel);
  f("specialOfferbtn", &MainMenuHomeScene::specialOfferbtn);
  f("practiseModebtn", &MainMenuHomeScene::practiseModebtn);
  f("levelModebtn", &MainMenuHomeScene::levelModebtn);
  f("settingBtn", &MainMenuHomeScene::settingBtn);
  f("shopBtn", &MainMenuHomeScene::shopBtn);
  f("removeAdBtn", &MainMenuHomeScene::removeAdBtn);
  f("contactusBtn", &MainMenuHomeScene::contactusBtn);
  f("shareBtn", &MainMenuHomeScene::shareBtn);
  f("rateButton", &MainMenuHomeScene::rateButton);
  f("modesBtnHolder", &MainMenuHomeScene::modesBtnHolder);
  f("AnnouncementUI", &MainMenuHomeScene::AnnouncementUI);
  f("StartMenu", &MainMenuHomeScene::StartMenu);
  f("WorldsChoose", &MainMenuHomeScene::WorldsChoose);
  f("LoadingScreen", &MainMenuHomeScene::LoadingScreen);
  f("Shop", &MainMenuHomeScene::Shop);
  f("Settings", &MainMenuHomeScene::Settings);
  f("removeBtnTxt", &MainMenuHomeScene::removeBtnTxt);
  f("adRewardsTxt", &MainMenuHomeScene::adRewardsTxt);
  f("finishGame", &MainMenuHomeScene::finishGame);
  f("exitPanel", &MainMenuHomeScene::exitPanel);
  f("soundManager", &MainMenuHomeScene::soundManager);
  f("soundImage", &MainMenuHomeScene::soundImage);
  f("musicImage", &MainMenuHomeScene::musicImage);
  f("soundImageOn", &MainMenuHomeScene::soundImageOn);
  f("soundImageOff", &MainMenuHomeScene::soundImageOff);
  f("musicImageOn", &MainMenuHomeScene::musicImageOn);
  f("musicImageOff", &MainMenuHomeScene::musicImageOff);
  f("slider", &MainMenuHomeScene::slider);
  f("progressText", &MainMenuHomeScene::progressText);
  f("developerPanel", &MainMenuHomeScene::developerPanel);
  f("sharePicture", &MainMenuHomeScene::sharePicture);
  f("focusFrame", &MainMenuHomeScene::focusFrame);
}

void MainMenuHomeScene::DeclareMethods(engine::Methods<MainMenuHomeScene>& m) {
  m("Accept", &MainMenuHomeScene::Accept);
  m("Terms", &MainMenuHomeScene::Terms);
  m("Policy", &MainMenuHomeScene::Policy);
  m("TurnSound", &MainMenuHomeScene::TurnSound);
  m("TurnMusic", &MainMenuHomeScene::TurnMusic);
  m("OpenSettings", &MainMenuHomeScene::OpenSettings);
  m("OpenContactUs", &MainMenuHomeScene::OpenContactUs);
  m("OpenShop", &MainMenuHomeScene::OpenShop);
  m("RemoveAds", &MainMenuHomeScene::RemoveAds);
  m("OpenWorldChoose", &MainMenuHomeScene::OpenWorldChoose);
  m("OpenStartMenu", &MainMenuHomeScene::OpenStartMenu);
  m("practiseMode", &MainMenuHomeScene::practiseMode);
  m("levelMode", &MainMenuHomeScene::levelMode);
  m("openSpecialOffer", &MainMenuHomeScene::openSpecialOffer);
  m("openNotice", &MainMenuHomeScene::openNotice);
  m("closeNotice", &MainMenuHomeScene::closeNotice);
  m("openInGameAds", &MainMenuHomeScene::openInGameAds);
  m("ShareButton", &MainMenuHomeScene::ShareButton);
  m("OpenStoreLink", &MainMenuHomeScene::OpenStoreLink);
  m("OpenGooglePlayLink", &MainMenuHomeScene::OpenGooglePlayLink);
  m("OpenFacebook", &MainMenuHomeScene::OpenFacebook);
  m("TurnExitPanel", &MainMenuHomeScene::TurnExitPanel);
  m("Exit", &MainMenuHomeScene::Exit);
  m("ExitGame", &MainMenuHomeScene::ExitGame);
  m("FinishGame", &MainMenuHomeScene::FinishGame);
  m("FinishGameClose", &MainMenuHomeScene::FinishGameClose);
  m("LoadScene", &MainMenuHomeScene::LoadScene);
  m("clearAll", &MainMenuHomeScene::clearAll);
  m("unlockAll", &MainMenuHomeScene::unlockAll);
  m("giveUnlmtdCoins", &MainMenuHomeScene::giveUnlmtdCoins);
  m("Back", &MainMenuHomeScene::Back);
  m("ToggleDeveloperPanel", &MainMenuHomeScene::ToggleDeveloperPanel);
}

// An empty function takes the handler away again, and ExitGame goes back to quitting the
// application.
void MainMenuHomeScene::SetQuitHandler(std::function<void()> quit) {
  QuitHandler() = std::move(quit);
}

int MainMenuHomeScene::LastShippedLevel() {
  return LevelManager::LastLevel();
}

// A first row priced "4.99" gives "REMOVE ADS $4.99". Only the first shop row is read, so the
// remove-ads item has to stay at the front of the list.
std::string MainMenuHomeScene::RemoveAdsCaption() {
  const auto& items = Doc().ShopItem;
  // A document without shop rows leaves the caption without a price rather than reading past it.
  return std::string("REMOVE ADS $") + (items.empty() ? std::string() : items.front().price);
}

// The address and the application id are joined with nothing between them, so the address has to
// end exactly where the id begins. OpenStoreLink joins them the same way.
std::string MainMenuHomeScene::ShareText(const std::string& shareText) {
  return shareText + " " + "\n\n" + MenuManager::kStoreAddress + MenuManager::kApplicationId;
}

void MainMenuHomeScene::OnCreate() {
  Instance = this;
  soundManager = SoundManager::Instance;
  // Menus are worked by keys and pad as well; levels keep the arrows for the hero.
  engine::UiSystem::Ensure().keyNavigation = true;
  // The end-of-game message comes once, on the first visit after the last level was finished.
  const int last = LastShippedLevel();
  // With a last level of 30 the panel needs a highest level of 31 or more; 30 keeps it hidden, and
  // so does a last level of 0 or less. The stored flag is written as soon as the panel is shown,
  // not when it is closed.
  if (last <= 0 || GlobalValue::LevelHighest() <= last || Store().GetInt(kFinishGameShownKey, 0) != 0) {
    SetShown(finishGame, false);
  } else {
    SetShown(finishGame, true);
    Popup("Finish_Game");
    Store().SetInt(kFinishGameShownKey, 1);
  }
}

void MainMenuHomeScene::OnDestroy() {
  // Undoes the switch made in OnCreate, so the arrows are free for the hero in the next scene. The
  // interface system may already be gone at shutdown, hence the null check.
  if (engine::UiSystem* ui = engine::UiSystem::Current()) ui->keyNavigation = false;
}

void MainMenuHomeScene::OnFirstFrame() {
  StartRoutine(FirstFrameCo());
}

void MainMenuHomeScene::ApplyFirstRunDefaults() {
  if (GlobalValue::isSetDefaultValue()) return;
  DefaultValue* d = DefaultValue::Instance.get();
  if (!d) return;
  // First-run values only: what the player already owns (bought, earned) is never written over.
  if (!Store().HasKey("powerBullet")) GlobalValue::SetpowerBullet(d->defaultPowerBullet);
  if (!Store().HasKey("storeGod")) GlobalValue::SetstoreGod(d->defaultGodItem);
  if (!Store().HasKey("SaveLives")) GlobalValue::SetSaveLives(d->defaultLives);
}

engine::Routine MainMenuHomeScene::FirstFrameCo() {
  if (IAds* ads = engine::FindFirst<IAds>()) ads->ShowBanner(true);
  const JsonDatasClass& doc = Doc();
  if (engine::Text* t = adRewardsTxt.get())
    t->SetText("+" + std::to_string(doc.RewardAd_CoinsReward) + " Coins");
  // Only the key's presence counts, not its value. While it is missing, the start menu is held
  // back until Accept shows it.
  const bool accepted = Store().HasKey(kTermsAcceptedKey);
  if (!accepted) SetShown(gdprWindow, true);
  ApplyFirstRunDefaults();
  // Clears whatever the scene was saved with. It has to come before the lines below, which switch
  // some of these same objects back on; run later, it would hide the promotion, the notice and the
  // opening panel.
  for (auto* p : {&StartMenu, &WorldsChoose, &LoadingScreen, &Shop, &Settings, &contactusBtn, &exitPanel,
                  &AdsHolder, &NoticeHolder, &AnnouncementUI})
    SetShown(*p, false);
  SetShown(specialOfferbtn, doc.Offer.active);
  SetShown(shareBtn, doc.ShareButton.shareActive);
  // The caption shows its price from the start, not only once the shop has been opened.
  if (engine::Text* t = removeBtnTxt.get()) t->SetText(RemoveAdsCaption());
  if (doc.InGame_Promotion.active) ShowPromotion();
  SetShown(NoticeHolder, doc.UpdateNotice.active);
  // isHomeMap makes the visit open on the map instead of the start menu. OpenStartMenu clears it
  // when the player leaves the map.
  GameMode* mode = GameMode::Instance.get();
  if (mode && mode->isHomeMap)
    SetShown(WorldsChoose, true);
  else if (accepted)
    SetShown(StartMenu, true);
  SoundManager* sound = SoundManager::Instance.get();
  if (sound) SoundManager::PlayMusic(sound->musicsMenu, true);
  // The flag is cleared before the wait below, so a menu opened again meanwhile does not play the
  // opening sound a second time.
  if (GlobalValue::isFirstOpenMainMenu) {
    GlobalValue::isFirstOpenMainMenu = false;
    SoundManager::PauseMusic(true);
    if (sound) {
      SoundManager::PlaySfx(sound->beginSoundInMainMenu);
      // The music stays paused for the length of the clip. With no clip there is no wait, and the
      // music resumes at once.
      if (sound->beginSoundInMainMenu) co_await engine::WaitSeconds(sound->beginSoundInMainMenu->length());
    }
    SoundManager::PauseMusic(false);
    SoundManager::ResetMusic();
  }
  SoundManager::PlayGameMusic();
  // Read again because the routine may have waited since the menu was created.
  soundManager = SoundManager::Instance;
  ApplySwitchIcons();
  SoundManager::ApplyStartSwitches();
}

// The tile is shown before the manager is looked up, so without a manager it keeps the title and
// picture it has in the scene.
void MainMenuHomeScene::ShowPromotion() {
  SetShown(AdsHolder, true);
  RemoteConfigManager* remote = RemoteConfigManager::Instance.get();
  if (!remote) return;
  if (engine::Text* t = gameName.get()) t->SetText(remote->inAppPromoTitle);
  // The picture the tuning document's promotion brought; without one the tile keeps its frame.
  if (engine::Image* i = iconImg.get(); i && remote->appPromoOpenImage) {
    const auto& tex = remote->appPromoOpenImage;
    // The rectangle covers the whole texture, so the picture is used uncropped whatever its size.
    i->sprite = engine::Sprite::Create(tex, SDL_Rect{0, 0, tex->width(), tex->height()});
  }
}

void MainMenuHomeScene::OnLateFrame() {
  engine::RectTransform* frame = focusFrame.get();
  if (!frame) return;
  engine::UiSystem* ui = engine::UiSystem::Current();
  engine::Button* sel = ui ? ui->selected() : nullptr;
  auto* rt = sel ? sel->object().Get<engine::RectTransform>() : nullptr;
  // The frame is hidden when nothing is selected, and also when the selected button cannot be
  // pressed or has moved off the screen with its map page.
  const bool show = rt && sel->IsInteractable() && OnScreen(sel->object());
  if (frame->object().activeSelf() != show) frame->object().SetActive(show);
  if (!show) return;
  frame->SetScreenPosition(rt->screenRect().center());
  // The frame is 18 units larger than the button in each direction: a 200 by 60 button gets a 218
  // by 78 frame.
  frame->sizeDelta = rt->rect().size() + engine::vec2(18.0f, 18.0f);
}

void MainMenuHomeScene::OnFrame() {
  // Checked each frame, so the button goes away as soon as the purchase is recorded, with no call
  // from the shop.
  if (engine::SceneObject* b = removeAdBtn.get()) b->SetActive(!GlobalValue::RemoveAds());
  // A popup with keys of its own (the coin shortage) or a simulated advert or purchase over the
  // menu reads the keys itself.
  if (engine::UiSystem::PanelHasKeys() || engine::UiSystem::OverlayOpen()) return;
  const engine::Input& in = engine::Input::Get();
  // The order matters: Back and the developer panel may change what is on top, RefreshFocus then
  // moves the selection to the new top panel, and only after that does Space press it. Submitting
  // first could press a button on a panel that was just closed.
  if (in.WasPressed(engine::Key::Escape)) Back();
  if (in.WasPressed(engine::Key::F10)) ToggleDeveloperPanel();
  RefreshFocus();
  if (in.WasPressed(engine::Key::Space))
    if (engine::UiSystem* ui = engine::UiSystem::Current()) ui->Submit();
}

// Finds the top panel, blocks the two large panels if they lie under it, and keeps the selection
// inside it. It runs each frame, so code that opens or closes a panel need not move the focus
// itself.
void MainMenuHomeScene::RefreshFocus() {
  // What lies on top, first match wins.
  const engine::Ref<engine::SceneObject>* order[] = {
      &LoadingScreen,     &developerPanel, &gdprWindow, &exitPanel,    &finishGame, &AnnouncementUI,
      &specialOfferPanel, &Settings,       &Shop,       &WorldsChoose, &StartMenu};
  engine::SceneObject* top = nullptr;
  // The helper is looked up on this menu's own object; placed on another object, its overlay would
  // get neither the focus nor Back.
  if (auto* help = object().Get<MainMenuHelper>(); help && Shown(help->Helper)) top = help->Helper.get();
  for (auto* p : order)
    if (!top && Shown(*p)) {
      top = p->get();
      break;
    }
  // Panels under the top one take no presses (a pointer or the focus would reach them otherwise).
  for (auto* p : {&StartMenu, &WorldsChoose})
    if (engine::SceneObject* o = p->get())
      if (auto* g = o->Get<engine::PanelGroup>()) g->interactable = (o == top);
  engine::UiSystem* ui = engine::UiSystem::Current();
  if (!ui || !top) return;
  engine::Button* sel = ui->selected();
  // A selection that is still good is left alone; otherwise the player's arrow moves would be
  // undone on the next frame.
  if (sel && sel->IsInteractable() && Inside(sel->object(), *top)) return;
  // On the map the focus starts on the level to play next.
  if (top == WorldsChoose.get())
    for (MainMenu_Level* level : top->GetAllInChildren<MainMenu_Level>())
      if (level->imgOpen && level->imgOpen->activeSelf() && OnScreen(level->object()))
        if (auto* b = level->object().Get<engine::Button>(); b && b->IsInteractable()) {
          // Takes the first level whose open image is on, whose page is on the screen and whose
          // button can be pressed.
          ui->Select(b);
          return;
        }
  // Used for the other panels, and for the map when the page in view has no open level.
  if (engine::Button* first = FirstButton(*top)) ui->Select(first);
}

// Reads the switches from GlobalValue, so it has to be called after they change.
void MainMenuHomeScene::ApplySwitchIcons() {
  if (engine::Image* s = soundImage.get()) s->sprite = GlobalValue::isSound ? soundImageOn : soundImageOff;
  if (engine::Image* m = musicImage.get()) m->sprite = GlobalValue::isMusic ? musicImageOn : musicImageOff;
}

// Writes the key FirstFrameCo looks for, so later visits go straight to the start menu.
void MainMenuHomeScene::Accept() {
  if (AnalyticsEvents* a = Analytics()) a->FirstTimeUser();
  Store().SetInt(kTermsAcceptedKey, 1);
  SetShown(gdprWindow, false);
  SetShown(StartMenu, true);
}

void MainMenuHomeScene::Terms() {
  engine::AddressOpener::Open(Doc().Term_Cond_URL);
}

void MainMenuHomeScene::Policy() {
  engine::AddressOpener::Open(Doc().Privacy_URL);
}

void MainMenuHomeScene::TurnSound() {
  // Flipped first, because both the icon and the sound manager take the new value.
  GlobalValue::isSound = !GlobalValue::isSound;
  ApplySwitchIcons();
  SoundManager::ApplySoundSwitch(GlobalValue::isSound);
}

void MainMenuHomeScene::TurnMusic() {
  GlobalValue::isMusic = !GlobalValue::isMusic;
  ApplySwitchIcons();
  SoundManager::ApplyMusicSwitch(GlobalValue::isMusic);
}

void MainMenuHomeScene::OpenSettings(bool open) {
  SetShown(Settings, open);
  if (open) {
    Button("Open_Setting");
    Popup("Setting");
  } else {
    Button("Close_Setting");
  }
  // FirstFrameCo hid this button; it is set from the document each time the settings open or
  // close.
  SetShown(contactusBtn, Doc().Show_ContactUs);
  SetShown(StartMenu, !open);
}

void MainMenuHomeScene::OpenContactUs() {
  Button("Contact_Us");
  engine::AddressOpener::Open(Doc().Contact_URL);
}

void MainMenuHomeScene::OpenShop(bool open) {
  if (open) {
    Popup("ShopOpen");
    Button("ShopButton");
  } else {
    Button("Close_Shop");
  }
  SetShown(Shop, open);
  // The price is read again here, in case the document has changed since the first frame.
  if (engine::Text* t = removeBtnTxt.get()) t->SetText(RemoveAdsCaption());
  SetShown(StartMenu, !open);
}

void MainMenuHomeScene::RemoveAds() {
  // Both names are plain strings, so renaming either on the other side still compiles but breaks
  // the purchase button.
  parts::Call(parts::Find("Purchaser"), "BuyRemoveAds");
}

void MainMenuHomeScene::OpenWorldChoose() {
  SetShown(StartMenu, false);
  SetShown(WorldsChoose, true);
  Button("Level_Mode");
  SoundManager::Click();
  if (SoundManager* s = SoundManager::Instance.get()) SoundManager::PlayMusic(s->musicWorldChoose, true);
}

void MainMenuHomeScene::OpenStartMenu() {
  SetShown(StartMenu, true);
  SetShown(WorldsChoose, false);
  // If this stayed set, the next first frame to find it would open the map again.
  if (GameMode* mode = GameMode::Instance.get()) mode->isHomeMap = false;
  SoundManager::Click();
  if (SoundManager* s = SoundManager::Instance.get()) SoundManager::PlayMusic(s->musicsMenu, true);
  Button("Map_Back");
}

// Swaps the main buttons for the modes row. levelMode is the way back, and Back calls it while the
// row is showing.
void MainMenuHomeScene::practiseMode() {
  SetShown(modesBtnHolder, true);
  for (auto* b : {&specialOfferbtn, &settingBtn, &shareBtn, &shopBtn, &levelModebtn, &practiseModebtn})
    SetShown(*b, false);
  Button("Practise_Mode");
}

void MainMenuHomeScene::levelMode() {
  SetShown(modesBtnHolder, false);
  // practiseMode hides the offer button either way, so it returns only if the document has an
  // active offer.
  if (Doc().Offer.active) SetShown(specialOfferbtn, true);
  for (auto* b : {&settingBtn, &shareBtn, &shopBtn, &levelModebtn, &practiseModebtn}) SetShown(*b, true);
  Button("Practise_Mode_Exit");
}

void MainMenuHomeScene::openSpecialOffer() {
  Button("SpecialOffer");
  SetShown(specialOfferPanel, true);
}

void MainMenuHomeScene::openNotice() {
  Popup("Notice");
  Button("Notice");
  SetShown(AnnouncementUI, true);
  if (engine::Text* t = NoticeDetails.get()) t->SetText(Doc().UpdateNotice.Description);
}

void MainMenuHomeScene::closeNotice() {
  Button("Close_Notice");
  SetShown(AnnouncementUI, false);
}

void MainMenuHomeScene::openInGameAds() {
  // The promotion picked for this run by the tuning document's manager.
  RemoteConfigManager* remote = RemoteConfigManager::Instance.get();
  const std::string title = remote ? remote->inAppPromoTitle : std::string();
  const std::string address = remote ? remote->appOpenURL : std::string();
  if (AnalyticsEvents* a = Analytics()) a->AppPromoButtonEvent(title);
  engine::AddressOpener::Open(address);
}

void MainMenuHomeScene::ShareButton() {
  Button("Share_Button");
  const shareButton& s = Doc().ShareButton;
  engine::ShareRequest r;
  r.subject = s.shareSubject;
  r.text = ShareText(s.shareText);
  // A picture fetched at run time wins over the one set in the scene. With neither, the request
  // goes out with text only.
  if (std::string fetched = FetchedSharePicture(); !fetched.empty())
    r.image = fetched;
  else if (!sharePicture.empty())
    r.image = engine::AssetFiles::Resolve(sharePicture);
  r.imageName = "Image.png";
  engine::Share::Send(r);
}

// Writes the fetched texture to a file, since the share request is given its picture as a path. An
// empty result means no usable picture, and the caller falls back. The same file name is used each
// time, so a new share replaces the last copy.
std::string MainMenuHomeScene::FetchedSharePicture() const {
  RemoteConfigManager* remote = RemoteConfigManager::Instance.get();
  if (!remote || !remote->shareImageTex || !remote->shareImageTex->surface()) return {};
  std::error_code ec;
  std::filesystem::path folder = engine::SettingsStore::DataFolder() / "share";
  std::filesystem::create_directories(folder, ec);
  const std::string file = (folder / "fetched.png").string();
  // A folder that already exists leaves `ec` clear, so only a real failure gets here; IMG_SavePNG
  // returns 0 on success.
  if (ec || IMG_SavePNG(remote->shareImageTex->surface(), file.c_str()) != 0) {
    engine::log::Warn("The fetched share picture could not be written to {}", file);
    return {};
  }
  return file;
}

void MainMenuHomeScene::OpenStoreLink() {
  Button("Rate_Us");
  SoundManager::Click();
  if (GameMode* mode = GameMode::Instance.get())
    mode->OpenStoreLink();
  else
    engine::AddressOpener::Open(std::string(MenuManager::kStoreAddress) + MenuManager::kApplicationId);
}

void MainMenuHomeScene::OpenGooglePlayLink() {
  SoundManager::Click();
}

void MainMenuHomeScene::OpenFacebook() {
  SoundManager::Click();
}

void MainMenuHomeScene::TurnExitPanel(bool open) {
  SoundManager::Click();
  SetShown(exitPanel, open);
  Popup(open ? "Exit_Panel" : "Close_Exit_Panel");
}

void MainMenuHomeScene::Exit() {
  Button("ExitGame");
  ExitGame();
}

void MainMenuHomeScene::ExitGame() {
  // A handler replaces the normal quit entirely; the application is not asked to close as well.
  if (QuitHandler()) {
    QuitHandler()();
    return;
  }
  if (engine::Application* app = engine::Application::Current()) app->Quit();
}

void MainMenuHomeScene::FinishGame(bool open) {
  SetShown(finishGame, open);
  if (open) Popup("Finish_Game");
}

void MainMenuHomeScene::FinishGameClose() {
  SetShown(finishGame, false);
  Popup("Finish_Game_Close");
}

void MainMenuHomeScene::LoadScene(std::string name) {
  // A second press during a load is ignored. Only a failed load clears the flag, as a successful
  // one leaves this scene.
  if (loading_) return;
  loading_ = true;
  SetShown(WorldsChoose, false);
  SetShown(LoadingScreen, true);
  StartRoutine(LoadSceneCo(std::move(name)));
}

// The name is taken by value so that the routine owns it across its waits; a reference could
// outlive the caller's string.
engine::Routine MainMenuHomeScene::LoadSceneCo(std::string name) {
  std::shared_ptr<engine::AsyncSceneLoad> op = engine::SceneManager::Get().LoadSceneAsync(name);
  while (op && !op->isDone()) {
    if (engine::Slider* s = slider.get()) s->SetValue(MenuManager::LoadProgress(op->progress()));
    if (engine::Text* t = progressText.get()) t->SetText(MenuManager::LoadPercentText(op->progress()));
    co_await engine::NextFrame();
  }
  // A null operation skips the loop above and is treated as a failed load.
  if (!op || op->failed()) {
    // Nothing to go to: the player is given the menu back.
    engine::log::Error("Scene \"{}\" could not be loaded; staying in the menu", name);
    // Without this reset LoadScene would ignore each later press. The player comes back to the
    // start menu, even though the load was started from the map.
    loading_ = false;
    SetShown(LoadingScreen, false);
    SetShown(StartMenu, true);
  }
}

// Empties the whole store, including the accepted terms and the launch count, then goes back to
// the boot scene at index 0, so the next menu visit asks for the terms again.
void MainMenuHomeScene::clearAll() {
  Store().DeleteAll();
  SceneRequests::LoadByIndex(0);
}

void MainMenuHomeScene::unlockAll() {
  Store().SetInt(GlobalValue::WorldReached, INT_MAX);
  // Stores 10000 under each of the keys "1" to "99". Scene 1 is the main menu, loaded again so
  // that it is rebuilt from the new values.
  for (int i = 1; i <= 99; ++i) Store().SetInt(std::to_string(i), 10000);
  GlobalValue::SetLevelHighest(9999);
  SceneRequests::LoadByIndex(1);
}

void MainMenuHomeScene::giveUnlmtdCoins() {
  GlobalValue::SetSavedCoins(99999.0f);
}

void MainMenuHomeScene::ToggleDeveloperPanel() {
  // Uses the object's own switch rather than Shown, so the toggle works even under a hidden
  // parent.
  if (engine::SceneObject* d = developerPanel.get()) d->SetActive(!d->activeSelf());
}

// Closes one layer per press, and the first match wins. The loading screen and the terms window
// swallow the press, so neither can be skipped. The modes row is tested before the start menu, so
// leaving it does not raise the exit question; that comes only when nothing else is open.
void MainMenuHomeScene::Back() {
  if (Shown(LoadingScreen)) return;
  if (Shown(developerPanel)) return SetShown(developerPanel, false);
  if (Shown(gdprWindow)) return;
  if (Shown(exitPanel)) return TurnExitPanel(false);
  if (Shown(finishGame)) return FinishGameClose();
  if (Shown(AnnouncementUI)) return closeNotice();
  if (Shown(specialOfferPanel)) return SetShown(specialOfferPanel, false);
  if (auto* help = object().Get<MainMenuHelper>(); help && Shown(help->Helper)) return help->HideHelper();
  if (Shown(Settings)) return OpenSettings(false);
  if (Shown(Shop)) return OpenShop(false);
  if (Shown(WorldsChoose)) return OpenStartMenu();
  if (Shown(modesBtnHolder)) return levelMode();
  if (Shown(StartMenu)) TurnExitPanel(true);
}

}  // namespace game
