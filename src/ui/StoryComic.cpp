/*
 * Plays a list of panels as a coroutine, then hands over to an asynchronous scene load.
 * OnFirstFrame starts PlayComic, which steps through sceneDatas and ends in LoadScene; Skip stops
 * that coroutine and goes to the same LoadScene. The loading_ flag lets only the first call
 * through, and LoadSceneCo then feeds the slider and the progress text frame by frame until the
 * load is done.
 */
#include "ui/StoryComic.h"

#include "engine/anim/Animator.h"
#include "engine/app/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/BlackScreenUI.h"
#include "ui/MenuManager.h"
#include "ui/TextTyper.h"

namespace game {

namespace {
void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* p = o.get()) p->SetActive(shown);
}
}  // namespace

void StoryComic::DeclareFields(engine::Fields<StoryComic>& f) {
  f("anim", &StoryComic::anim);
  f("textTyper", &StoryComic::textTyper);
  f("textObj", &StoryComic::textObj);
  f("animNextScene", &StoryComic::animNextScene);
  f("delay", &StoryComic::delay);
  f("nextSceneName", &StoryComic::nextSceneName);
  f("LoadingObj", &StoryComic::LoadingObj);
  f("backgroundMusic", &StoryComic::backgroundMusic);
  f("sceneDatas", &StoryComic::sceneDatas);
  f("slider", &StoryComic::slider);
  f("progressText", &StoryComic::progressText);
}

void StoryComic::DeclareMethods(engine::Methods<StoryComic>& m) {
  m("Skip", &StoryComic::Skip);
  m("LoadScene", &StoryComic::LoadScene);
}

void StoryComic::OnFirstFrame() {
  comic_ = StartRoutine(PlayComic());
}

engine::Routine StoryComic::PlayComic() {
  // The music plays at 0.8, unless the player switched music off.
  SoundManager::SetMusicVolume(0.8f);
  SoundManager::ApplyStartSwitches();
  SoundManager::PlayMusic(backgroundMusic, 0.8f);
  SetShown(textObj, false);
  SetShown(LoadingObj, false);
  co_await engine::WaitSeconds(delay);
  SetShown(textObj, true);

  for (size_t i = 0; i < sceneDatas.size(); ++i) {
    current_ = static_cast<int>(i);
    const SceneData& panel = sceneDatas[i];
    // Typing runs alongside the wait at the end of this pass, so a caption that takes longer than
    // its panel's sceneLengthTime is cut off by the next Reset.
    if (TextTyper* typer = textTyper.get()) typer->Reset(panel.message);
    if (engine::Animator* a = anim.get()) a->SetTrigger(animNextScene);
    SoundManager::PlaySfx(panel.sound);
    // Nothing later in this loop resumes the music, so one such panel pauses it for those that
    // follow too.
    if (panel.stopBackgroundMusic) SoundManager::PauseMusic(true);
    // Panels are not switched off here, so the objects of earlier ones stay active beside the new
    // one.
    SetShown(panel.activeObj, true);
    co_await engine::WaitSeconds(sceneDatas[i].sceneLengthTime);
  }

  if (BlackScreenUI* black = BlackScreenUI::instance.get()) {
    black->Show(2.0f);
    // Waits for the same two seconds given to Show; without a black screen the load starts
    // straight away.
    co_await engine::WaitSeconds(2.0f);
  }
  LoadScene();
}

void StoryComic::Skip() {
  // Stopped first, or the comic would go on changing panels and captions during the load.
  StopRoutine(comic_);
  LoadScene();
}

void StoryComic::LoadScene() {
  if (loading_) return;
  loading_ = true;
  SetShown(LoadingObj, true);
  StartRoutine(LoadSceneCo());
}

engine::Routine StoryComic::LoadSceneCo() {
  std::shared_ptr<engine::AsyncSceneLoad> op = MenuManager::StartSceneLoad(nextSceneName);
  while (op && !op->isDone()) {
    if (engine::Slider* s = slider.get()) s->SetValue(MenuManager::LoadProgress(op->progress()));
    if (engine::Text* t = progressText.get()) t->SetText(MenuManager::LoadPercentText(op->progress()));
    co_await engine::NextFrame();
  }
}

}  // namespace game
