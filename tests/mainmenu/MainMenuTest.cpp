// The main menu as shipped: the terms window on a first launch, the start panel and what its
// buttons open, going back with Escape, keys and pad, the switches, sharing, the end-of-game
// message and the first-run defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MenuFixture.h"
#include "core/DefaultValue.h"
#include "core/SoundManager.h"
#include "engine/services/Share.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/GameMode.h"
#include "ui/OpenScene.h"
#include "ui/ResetData.h"

namespace {

using game::GlobalValue;
using game::MainMenuHomeScene;

class MainMenu : public menutest::MenuFixture {
 protected:
  // Puts the terms behind the player: with showWin at 1 the menu opens on the start panel instead
  // of the terms window. It has to run before the menu scene loads, and again after anything that
  // empties the store.
  void Accepted() { engine::SettingsStore::Instance().SetInt("showWin", 1); }
};

// Leaves showWin unset, unlike the other tests here that start past the terms, so the window comes
// up by itself.
TEST_F(MainMenu, FirstLaunchShowsOnlyTheTermsUntilAcceptedAndNeverAgain) {
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  EXPECT_TRUE(Shown("TermsWindow"));
  EXPECT_FALSE(Shown("StartMenu"));
  EXPECT_EQ(Selected(), "Terms");  // the focus is on the window's first button
  Key(engine::Key::Escape);        // nothing to go back to: the terms stay
  EXPECT_TRUE(Shown("TermsWindow"));
  Click("TermsWindow/Panel/Accept");
  EXPECT_FALSE(Shown("TermsWindow"));
  EXPECT_TRUE(Shown("StartMenu"));
  EXPECT_EQ(Events("New_Users"), 1);
  // Loading the scene again on the same store stands for the next launch. The terms can stay away
  // only if Accept left its mark in the store.
  ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow("MainMenu"));
  world.Step(2);
  EXPECT_FALSE(Shown("TermsWindow"));
  EXPECT_TRUE(Shown("StartMenu"));
}

// The fixture's handler collects each address in opened, so the two clicks must give two entries
// in click order. The terms are left unaccepted because the links sit in that window.
TEST_F(MainMenu, TheTermsLinksOpenOnlyThroughTheAddressOpener) {
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  Click("TermsWindow/Panel/Terms");
  Click("TermsWindow/Panel/Privacy");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], game::RemoteConfigManager::Document().Term_Cond_URL);
  EXPECT_EQ(opened[1], game::RemoteConfigManager::Document().Privacy_URL);
}

// Each row is a round trip: click the button, see its panel, press Escape, and find the panel gone
// and backTo showing. A row has to end on the start panel, since the next one clicks a button
// there.
TEST_F(MainMenu, EscapeGoesBackFromWhateverIsOpenAndAsksToQuitFromTheStartPanel) {
  Accepted();
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  // The Practice row goes back to StartMenu/Play rather than StartMenu: the mode buttons take the
  // place of Play inside the start panel, so Play showing again is what proves the return.
  struct Case {
    const char* open;  // a start-panel button
    const char* shown;
    const char* backTo;
  } cases[] = {
      {"StartMenu/Settings", "Settings", "StartMenu"},
      {"StartMenu/Shop", "Shop", "StartMenu"},
      {"StartMenu/Play", "WorldsChoose", "StartMenu"},
      {"StartMenu/Notice", "Notice", "StartMenu"},
      {"StartMenu/Info", "Help", "StartMenu"},
      {"StartMenu/Exit", "ExitPanel", "StartMenu"},
      {"StartMenu/Practice", "StartMenu/ModesBtnHolder", "StartMenu/Play"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    Click(c.open);
    EXPECT_TRUE(Shown(c.shown));
    Key(engine::Key::Escape);
    EXPECT_FALSE(Shown(c.shown));
    EXPECT_TRUE(Shown(c.backTo));
  }
  Key(engine::Key::Escape);
  EXPECT_TRUE(Shown("ExitPanel"));
  // Two so far: one from the table's Exit row and one from the Escape just above. The question is
  // opened a third time further down, after this count.
  EXPECT_EQ(Events("PopUp_Show", "Exit_Panel", "Show"), 2);
  Click("ExitPanel/Panel/No");
  EXPECT_FALSE(Shown("ExitPanel"));
  EXPECT_EQ(quits, 0);
  // No has closed the question, so this Escape asks again. The quit handler only counts, which
  // lets the test carry on after Yes and see exactly one quit.
  Key(engine::Key::Escape);
  Click("ExitPanel/Panel/Yes");
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(Events("Button_Click", "ExitGame", "Click"), 1);
}

// Covers the focus from both ends: arrows and pad move it within the open panel, and a panel
// underneath neither takes it nor accepts presses until the one above has closed.
TEST_F(MainMenu, KeysAndPadMoveTheFocusAndPressWhileThePanelsBelowTakeNoPresses) {
  Accepted();
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  EXPECT_EQ(Selected(), "Play");
  Key(engine::Key::DownArrow);
  EXPECT_EQ(Selected(), "Practice");
  Key(engine::Key::Return);
  EXPECT_TRUE(Shown("StartMenu/ModesBtnHolder"));
  EXPECT_FALSE(Shown("StartMenu/Play"));
  Key(engine::Key::Escape);
  EXPECT_TRUE(Shown("StartMenu/Play"));
  // The pad: B is Escape (the exit question), A is Return, the d-pad the arrows.
  engine::Input::Get().HandleEvent(engine::testing::PadButtonEvent(0, SDL_CONTROLLER_BUTTON_B, true));
  // The press gets a frame of its own before the release, as Key does for the keyboard; sent
  // together, the two would fall into the same frame.
  world.Step();
  engine::Input::Get().HandleEvent(engine::testing::PadButtonEvent(0, SDL_CONTROLLER_BUTTON_B, false));
  world.Step(2);
  EXPECT_TRUE(Shown("ExitPanel"));
  EXPECT_EQ(Selected(), "No");
  // The start panel under the question cannot be reached.
  EXPECT_FALSE(ButtonAt("StartMenu/Play")->IsInteractable());
  // Where these arrows land between the two answers is left open. What counts is that the focus
  // does not slip out to the start panel below.
  Key(engine::Key::LeftArrow);
  Key(engine::Key::UpArrow);
  EXPECT_TRUE(Selected() == "No" || Selected() == "Yes");
  // Space presses whichever answer holds the focus, so only the closing of the question and the
  // return of the start panel are checked, not the quit count.
  Key(engine::Key::Space);
  EXPECT_FALSE(Shown("ExitPanel"));
  EXPECT_TRUE(ButtonAt("StartMenu/Play")->IsInteractable());
}

// The switches are checked at three places that must agree: the flag in GlobalValue, the volume in
// SoundManager and the picture on the button.
TEST_F(MainMenu, SettingsSwitchSoundAndMusicAndShowContactPerTheDocument) {
  Accepted();
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  Click("StartMenu/Settings");
  EXPECT_TRUE(Shown("Settings"));
  EXPECT_FALSE(Shown("StartMenu"));
  EXPECT_EQ(Shown("Settings/Panel/Contact"), game::RemoteConfigManager::Document().Show_ContactUs);
  EXPECT_EQ(Events("Button_Click", "Open_Setting", "Click"), 1);
  EXPECT_EQ(Events("PopUp_Show", "Setting", "Show"), 1);
  auto& sound = *game::SoundManager::Instance;
  Click("Settings/Panel/Music");
  EXPECT_FALSE(GlobalValue::isMusic);
  EXPECT_FLOAT_EQ(game::SoundManager::MusicVolume(), 0.0f);
  EXPECT_EQ(At("Settings/Panel/Music")->Get<engine::Image>()->sprite, home().musicImageOff);
  Click("Settings/Panel/Music");
  // Switching music back on must restore the configured volume, not merely something above zero.
  EXPECT_FLOAT_EQ(game::SoundManager::MusicVolume(), sound.musicsGameVolume);
  // Sound is left off from here to the end, because the reload at the bottom checks that a menu
  // opened with sound off stays silent and shows the off picture.
  Click("Settings/Panel/Sound");
  EXPECT_FALSE(GlobalValue::isSound);
  EXPECT_FLOAT_EQ(game::SoundManager::SoundVolume(), 0.0f);
  Click("Settings/Panel/Contact");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], game::RemoteConfigManager::Document().Contact_URL);
  Click("Settings/Panel/Close");
  EXPECT_FALSE(Shown("Settings"));
  EXPECT_TRUE(Shown("StartMenu"));
  EXPECT_EQ(Events("Button_Click", "Close_Setting", "Click"), 1);
  // With sound off when the menu opens, the effects stay silent.
  ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow("MainMenu"));
  world.Step(2);
  EXPECT_FLOAT_EQ(game::SoundManager::SoundVolume(), 0.0f);
  EXPECT_EQ(At("Settings/Panel/Sound")->Get<engine::Image>()->sprite, home().soundImageOff);
}

// Expected values are read from the loaded document instead of being written out here, so changing
// a switch or a price in it does not break the test.
TEST_F(MainMenu, StartPanelFollowsTheDocumentAndTheShopCaptionShowsThePrice) {
  Accepted();
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  const auto& doc = game::RemoteConfigManager::Document();
  EXPECT_EQ(Shown("StartMenu/SpecialOffer"), doc.Offer.active);
  EXPECT_EQ(Shown("StartMenu/Share"), doc.ShareButton.shareActive);
  EXPECT_EQ(Shown("StartMenu/Notice"), doc.UpdateNotice.active);
  EXPECT_EQ(Shown("StartMenu/Promotion"), doc.InGame_Promotion.active);
  EXPECT_TRUE(Shown("StartMenu/RemoveAds"));
  Click("StartMenu/Shop");
  EXPECT_TRUE(Shown("Shop"));
  // The price is text and is appended as it stands: a price of 1.99 gives REMOVE ADS $1.99. The
  // at(0) throws when the document lists no shop item.
  EXPECT_EQ(At("StartMenu/RemoveAds/Text")->Get<engine::Text>()->text,
            "REMOVE ADS $" + doc.ShopItem.at(0).price);
  EXPECT_EQ(At("Shop/Panel/VideoCoins")->Get<engine::Text>()->text,
            "+" + std::to_string(doc.RewardAd_CoinsReward) + " Coins");
  Click("Shop/Panel/Close");
  EXPECT_TRUE(Shown("StartMenu"));
  // Ads removed: the button goes on the next frame.
  GlobalValue::SetRemoveAds(true);
  world.Step();
  EXPECT_FALSE(Shown("StartMenu/RemoveAds"));
  Click("StartMenu/Notice");
  EXPECT_EQ(At("Notice/Panel/Details")->Get<engine::Text>()->text, doc.UpdateNotice.Description);
}

TEST_F(MainMenu, LeavingPracticeShowsShareEvenWhenTheDocumentSwitchedItOff) {
  Accepted();
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  // Both switches go off before the reload, so the new start panel comes up without either button.
  // After the trip through practice the two can be told apart: Share returns, the offer does not.
  game::RemoteConfigManager::Instance->jsnData.ShareButton.shareActive = false;
  game::RemoteConfigManager::Instance->jsnData.Offer.active = false;
  ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow("MainMenu"));
  world.Step(2);
  EXPECT_FALSE(Shown("StartMenu/Share"));
  // Calls the two mode changes directly, in the order a player makes them: into practice, then
  // back to the levels. Share must appear on the way back.
  home().practiseMode();
  home().levelMode();
  EXPECT_TRUE(Shown("StartMenu/Share"));
  EXPECT_FALSE(Shown("StartMenu/SpecialOffer"));
}

TEST_F(MainMenu, PracticeButtonsOpenBothPracticeScenes) {
  Accepted();
  for (auto [button, scene, event] :
       {std::tuple{"StartMenu/ModesBtnHolder/Skill", "Test -Platform and Obstacles", "Practise_Skill_Mode"},
        {"StartMenu/ModesBtnHolder/Enemies", "Test -Enemies", "Practise_Enemy_Mode"}}) {
    SCOPED_TRACE(scene);
    // The round before ended in a practice scene, so the menu is opened afresh. The recorded
    // events carry over between rounds, yet each count stays at 1 because the two rows use
    // different event names.
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    // Any real level number will do: starting from 4 shows that the -1 below was set by the
    // practice button and was not there already.
    GlobalValue::levelPlaying = 4;
    Click("StartMenu/Practice");
    Click(button);
    EXPECT_EQ(GlobalValue::levelPlaying, -1);
    EXPECT_TRUE(Shown("LoadingScreen"));
    EXPECT_EQ(Events("Button_Click", event, "Click"), 1);
    ASSERT_TRUE(world.StepUntil([&] { return engine::Runtime::Get().activeScene().name == scene; }, 200));
  }
}

// Works in two halves: first a handler catches the request the button makes, then that same
// request is sent with no handler to see where the picture is written.
TEST_F(MainMenu, ShareCopiesTheTextAndThePicture) {
  Accepted();
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  std::vector<engine::ShareRequest> shared;
  engine::Share::SetHandler([&](const engine::ShareRequest& r) {
    shared.push_back(r);
    return true;
  });
  Click("StartMenu/Share");
  // Cleared as soon as the click is done: the handler holds a reference to the local list, and the
  // Send calls below must take the desktop route instead of being caught.
  engine::Share::SetHandler(nullptr);
  ASSERT_EQ(shared.size(), 1u);
  const auto& doc = game::RemoteConfigManager::Document().ShareButton;
  EXPECT_EQ(shared[0].subject, doc.shareSubject);
  EXPECT_EQ(shared[0].text,
            doc.shareText + " \n\nhttps://play.google.com/store/apps/details?id=com.scrollbound.game");
  EXPECT_EQ(shared[0].imageName, "Image.png");
  EXPECT_TRUE(std::filesystem::exists(shared[0].image));
  EXPECT_EQ(Events("Button_Click", "Share_Button", "Click"), 1);

  // The desktop share: the picture lands in the data folder's share folder.
  const auto folder = std::filesystem::path(::testing::TempDir()) / "share_data";
  // A picture left by an earlier run would make the exists check pass without any copy, so the
  // folder starts out empty.
  std::filesystem::remove_all(folder);
  engine::SettingsStore::SetDataFolder(folder);
  EXPECT_TRUE(engine::Share::Send(shared[0]));
  EXPECT_TRUE(std::filesystem::exists(folder / "share" / "Image.png"));
  engine::ShareRequest escape = shared[0];
  // Pictures go to folder/share, and two steps up from there is the parent of folder. The checks
  // look both there and in folder itself, while Send still reports success.
  escape.imageName = "../../evil.png";
  EXPECT_TRUE(engine::Share::Send(escape));
  EXPECT_FALSE(std::filesystem::exists(folder / "evil.png"));
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "evil.png"));
  // The data folder is set through a static call and would outlive this test, so it is put back.
  engine::SettingsStore::SetDataFolder({});
}

TEST_F(MainMenu, RateOpensTheStorePage) {
  Accepted();
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  Click("StartMenu/Rate");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.scrollbound.game");
  EXPECT_EQ(Events("Button_Click", "Rate_Us", "Click"), 1);
}

TEST_F(MainMenu, TheEndOfGameMessageComesOnceAfterTheLastLevelIsFinished) {
  Accepted();
  const int last = MainMenuHomeScene::LastShippedLevel();
  // The highest level counts as reached, not finished; finishing it moves the value one on. If the
  // last shipped level were 20, then 20 brings no message and 21 does.
  GlobalValue::SetLevelHighest(last);  // the last level reached, not finished
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  EXPECT_FALSE(Shown("FinishGame"));
  GlobalValue::SetLevelHighest(last + 1);  // finished
  ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow("MainMenu"));
  world.Step(2);
  EXPECT_TRUE(Shown("FinishGame"));
  EXPECT_EQ(Events("PopUp_Show", "Finish_Game", "Show"), 1);
  Key(engine::Key::Escape);
  EXPECT_FALSE(Shown("FinishGame"));
  EXPECT_EQ(Events("PopUp_Show", "Finish_Game_Close", "Show"), 1);
  // The highest level is still last + 1, so only a remembered showing can keep the message away.
  // The event count staying at 1 confirms it.
  ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow("MainMenu"));
  world.Step(2);
  EXPECT_FALSE(Shown("FinishGame"));
  EXPECT_EQ(Events("PopUp_Show", "Finish_Game", "Show"), 1);
}

TEST_F(MainMenu, FirstRunDefaultsNeverWriteOverWhatThePlayerHas) {
  // The counts must be stored before the menu opens, because opening it is what fills in missing
  // defaults. powerBullet is left out on purpose, to see an absent value being written.
  auto& store = engine::SettingsStore::Instance();
  // Owned before the defaults were ever applied (bought in an earlier version, restored).
  store.SetInt("SaveLives", 7);
  store.SetInt("storeGod", 2);
  store.SetInt("Bullets", 5);
  Accepted();
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  ASSERT_TRUE(game::DefaultValue::Instance);
  const auto& d = *game::DefaultValue::Instance;
  EXPECT_EQ(store.GetInt("SaveLives"), 7);
  EXPECT_EQ(store.GetInt("storeGod"), 2);
  EXPECT_EQ(store.GetInt("powerBullet", -1), d.defaultPowerBullet);  // absent: written
  EXPECT_FALSE(GlobalValue::isSetDefaultValue());
  // Starting a level sets the flag and the darts, but not over the player's own count.
  game::GameMode::Instance->isHomeMap = true;
  ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow("MainMenu"));
  world.Step(2);
  Click("WorldsChoose/Block/Page1/Level1");
  EXPECT_TRUE(GlobalValue::isSetDefaultValue());
  EXPECT_EQ(store.GetInt("Bullets"), 5);
  // Without any stored count the defaults go in.
  store.DeleteAll();
  // DeleteAll took showWin with it, so the terms have to be accepted again. The -1 fallbacks below
  // tell a default that was written from a key that is still absent.
  Accepted();
  ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow("MainMenu"));
  world.Step(2);
  EXPECT_EQ(store.GetInt("SaveLives", -1), d.defaultLives);
  EXPECT_EQ(store.GetInt("storeGod", -1), d.defaultGodItem);
}

TEST_F(MainMenu, DeveloperActions) {
  Accepted();
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  Key(engine::Key::F10);
  EXPECT_TRUE(Shown("Developer"));
  Click("Developer/Panel/B2");
  EXPECT_FLOAT_EQ(GlobalValue::SavedCoins(), 99999.0f);
  Click("Developer/Panel/B1");
  // Unlocking everything also brings the menu scene up again, which the build index check
  // confirms, so it gets two frames before the values are read.
  world.Step(2);
  EXPECT_EQ(GlobalValue::LevelHighest(), 9999);
  EXPECT_EQ(engine::SettingsStore::Instance().GetInt("WorldReached"), INT_MAX);
  EXPECT_EQ(engine::SettingsStore::Instance().GetInt("42"), 10000);
  EXPECT_EQ(engine::Runtime::Get().activeScene().buildIndex, 1);
  // Reset keeps a bought ad removal.
  GlobalValue::SetRemoveAds(true);
  home().ToggleDeveloperPanel();
  world.Step();
  ASSERT_TRUE(Shown("Developer"));
  // Over the end-of-game message that unlocking everything brought up.
  EXPECT_TRUE(Shown("FinishGame"));
  Click("Developer/Panel/B3");
  world.Step(2);
  EXPECT_TRUE(GlobalValue::RemoveAds());
  EXPECT_EQ(GlobalValue::LevelHighest(), 1);
  EXPECT_FALSE(engine::SettingsStore::Instance().HasKey("showWin"));
}

}  // namespace
