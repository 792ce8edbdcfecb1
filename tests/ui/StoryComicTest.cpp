// The story comic: the delay, each panel with its caption, picture, sound and music, the black
// screen and the next scene; a comic with no panels; skipping.
#include <gtest/gtest.h>

#include "UiFakes.h"
#include "engine/audio/AudioClip.h"
#include "engine/testing/SoundCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Text.h"
#include "ui/BlackScreenUI.h"
#include "ui/StoryComic.h"
#include "ui/TextTyper.h"

namespace {

using namespace uitest;

class StoryComicTest : public UiTest {
 protected:
  game::StoryComic* comic = nullptr;
  game::SoundManager* sound = nullptr;
  engine::SceneObject* caption = nullptr;
  engine::SceneObject* loading = nullptr;
  engine::Text* captionText = nullptr;
  std::vector<engine::SceneObject*> pictures;

  void Build(int panels, bool blackScreen) {
    sound = &world.Create("Sound").Add<game::SoundManager>();
    auto& root = world.Create("Story");
    caption = &world.Create("Caption", &root);
    auto& textObj = world.Create("Text", caption);
    captionText = &textObj.Add<engine::Text>();
    auto& typer = textObj.Add<game::TextTyper>();
    loading = &world.Create("Loading", &root);
    if (blackScreen) {
      auto& black = world.Create("Black", &root);
      auto& b = black.Add<game::BlackScreenUI>();
      b.canvas = &black.Add<engine::PanelGroup>();
      b.image = &black.Add<engine::Image>();
    }
    comic = &root.Add<game::StoryComic>();
    comic->textTyper = &typer;
    comic->textObj = caption;
    comic->LoadingObj = loading;
    comic->delay = 1.0f;
    comic->nextSceneName = "Playing";
    comic->backgroundMusic = engine::AudioClip::Silence("story", 10.0f);
    for (int i = 0; i < panels; ++i) {
      auto& pic = world.Create("Panel" + std::to_string(i), &root);
      pic.SetActive(false);
      pictures.push_back(&pic);
      game::SceneData d;
      d.message = "Panel " + std::to_string(i);
      d.sceneLengthTime = 2.0f;
      d.activeObj = &pic;
      d.sound = engine::AudioClip::Silence("page" + std::to_string(i), 0.1f);
      d.stopBackgroundMusic = i == panels - 1;
      comic->sceneDatas.push_back(d);
    }
  }
};

TEST_F(StoryComicTest, WithoutPanelsItShowsTheCaptionBoxAfterTheDelayAndLoadsTheNextScene) {
  Build(0, false);
  world.Step();
  EXPECT_FALSE(caption->activeSelf());
  EXPECT_FALSE(loading->activeSelf());
  world.StepSeconds(0.9f);
  EXPECT_TRUE(loads.empty());
  world.StepSeconds(0.2f);
  EXPECT_TRUE(caption->activeSelf());
  // No black screen in the scene: the next scene loads at once, behind the loading screen.
  ASSERT_EQ(loads, std::vector<std::string>{"Playing"});
  EXPECT_TRUE(loading->activeSelf());
}

TEST_F(StoryComicTest, PanelsComeInTurnWithCaptionPictureSoundThenBlackScreenAndNextScene) {
  engine::testing::SoundCapture sounds;
  Build(3, true);
  world.Step();
  EXPECT_EQ(sounds.Count("story"), 1);
  world.StepSeconds(1.05f);
  EXPECT_EQ(comic->currentPanel(), 0);
  EXPECT_TRUE(pictures[0]->activeSelf());
  EXPECT_FALSE(pictures[1]->activeSelf());
  EXPECT_EQ(sounds.Count("page0"), 1);
  world.StepSeconds(0.5f);
  EXPECT_EQ(captionText->text, "Panel 0");

  world.StepSeconds(2.0f);
  EXPECT_EQ(comic->currentPanel(), 1);
  EXPECT_TRUE(pictures[1]->activeSelf());
  EXPECT_FALSE(game::SoundManager::Instance->musicAudio->mute);
  world.StepSeconds(2.0f);
  EXPECT_EQ(comic->currentPanel(), 2);
  // The last panel stops the music.
  EXPECT_TRUE(game::SoundManager::Instance->musicAudio->mute);
  world.StepSeconds(0.5f);
  EXPECT_EQ(captionText->text, "Panel 2");

  // After the last panel's time the black screen fades in for 2 s, then the next scene loads.
  world.StepSeconds(1.6f);
  EXPECT_TRUE(loads.empty());
  world.StepSeconds(2.0f);
  EXPECT_EQ(loads, std::vector<std::string>{"Playing"});
}

TEST_F(StoryComicTest, SkipLoadsAtOnceAndOnlyOnce) {
  Build(3, true);
  world.Step();
  world.StepSeconds(1.5f);
  comic->Skip();
  EXPECT_EQ(loads, std::vector<std::string>{"Playing"});
  comic->Skip();
  world.StepSeconds(10.0f);
  // The panels stopped with the skip: no second load at the comic's own end.
  EXPECT_EQ(loads.size(), 1u);
  EXPECT_EQ(comic->currentPanel(), 0);
}

}  // namespace
