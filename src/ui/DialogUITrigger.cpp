/*
 * Carries a talk zone from the hero's entry to the return of the controls. Entry starts TalkCo,
 * which holds the hero, moves the camera, may reveal the boss and hands the lines to DialogManager
 * together with this zone. FinishDialog is the way back in: its closing steps reach ReturnControls
 * either directly or through the delayed boss start. isTalking spans that whole path, from the
 * first step of TalkCo to ReturnControls, and blocks a second run meanwhile.
 */
#include "ui/DialogUITrigger.h"

#include "core/GameManager.h"
#include "enemies/BossManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "level/KeyItem.h"
#include "player/CameraFollow.h"
#include "player/ControllerInput.h"
#include "player/HeroLookup.h"
#include "player/Player.h"
#include "ui/DialogManager.h"
#include "ui/MenuManager.h"

namespace game {

namespace {
Player* Hero() {
  GameManager* gm = GameManager::Instance.get();
  return gm ? gm->PlayerAs<Player>() : nullptr;
}

// A scene without a GameManager counts as in play, so the controls still come back there.
bool LevelInPlay() {
  GameManager* gm = GameManager::Instance.get();
  return !gm || gm->State == GameState::Playing;
}
}  // namespace

void DialogUITrigger::DeclareFields(engine::Fields<DialogUITrigger>& f) {
  f("isFinishLevel", &DialogUITrigger::isFinishLevel);
  f("disableWhenDone", &DialogUITrigger::disableWhenDone);
  f("canTalkAgain", &DialogUITrigger::canTalkAgain);
  f("hideSmallFaceIcon", &DialogUITrigger::hideSmallFaceIcon);
  f("givePlayerAKey", &DialogUITrigger::givePlayerAKey);
  f("soundDetectPlayer", &DialogUITrigger::soundDetectPlayer);
  f("dialogs", &DialogUITrigger::dialogs);
  f("talkAgainDialogs", &DialogUITrigger::talkAgainDialogs);
  f("hideBossOnStart", &DialogUITrigger::hideBossOnStart);
  f("showBossEffect", &DialogUITrigger::showBossEffect);
  f("bossVisibleSound", &DialogUITrigger::bossVisibleSound);
  f("activeBoss", &DialogUITrigger::activeBoss);
  f("bossObject", &DialogUITrigger::bossObject);
  f("changeMusic", &DialogUITrigger::changeMusic);
  f("music", &DialogUITrigger::music);
  f("musicVolume", &DialogUITrigger::musicVolume);
  f("limitLeftPos", &DialogUITrigger::limitLeftPos);
  f("limitRightPos", &DialogUITrigger::limitRightPos);
  f("setCameraLimitMin", &DialogUITrigger::setCameraLimitMin);
  f("setCameraLimitMax", &DialogUITrigger::setCameraLimitMax);
  f("keyItem", &DialogUITrigger::keyItem);
  f("isTalk", &DialogUITrigger::isTalk);
  f("isTalking", &DialogUITrigger::isTalking);
  f("isTakingFinish", &DialogUITrigger::isTakingFinish);
  f("isGaveAKey", &DialogUITrigger::isGaveAKey);
  f("isFirstTalk", &DialogUITrigger::isFirstTalk);
}

void DialogUITrigger::DeclareMethods(engine::Methods<DialogUITrigger>& m) {
  // CloseDialog passes the second name to CallLater as a string, so both places must change
  // together.
  m("FinishDialog", &DialogUITrigger::FinishDialog);
  m("StartBossAndReturnControls", &DialogUITrigger::StartBossAndReturnControls);
}

void DialogUITrigger::OnFirstFrame() {
  if (hideBossOnStart)
    if (BossManager* boss = bossObject.get()) boss->object().SetActive(false);
}

void DialogUITrigger::OnTriggerEnter(engine::Collider& other) {
  // isTalk stays raised after a run, so a zone without canTalkAgain stops here on later entries.
  if (isTalk && !canTalkAgain) return;
  // One run at a time: a second hero collider, or the hero walking out and in again while the
  // camera pans, starts nothing more.
  if (isTalking) return;
  if (!HeroBodyOf(other)) return;
  StartRoutine(TalkCo());
}

// Spreads the opening over several frames and ends once the conversation is handed over. It leaves
// isTalking raised on purpose: the closing steps lower it.
engine::Routine DialogUITrigger::TalkCo() {
  // Marked before the first wait, so that every later entry sees this run.
  isTalk = true;
  isTalking = true;
  isTakingFinish = false;

  SoundManager::PlaySfx(soundDetectPlayer, 0.8f);
  const engine::vec3 at = transform().position();
  CameraFollow* cam = CameraFollow::Instance.get();
  if (cam) {
    // An edge whose switch is off keeps the camera's present limit. With the default offsets, a
    // zone at x = 20 gives a left edge of 17 and a right edge of 27. The closing steps do not put
    // the old edges back.
    const float left = setCameraLimitMin ? at.x - limitLeftPos : cam->limitLeft;
    const float right = setCameraLimitMax ? at.x + limitRightPos : cam->limitRight;
    cam->SetLimits(left, right, cam->limitDown, cam->limitUp);
  }

  if (Player* hero = Hero()) {
    if (hero->isDogging()) hero->StopDogge();
    // Only the horizontal speed is cleared; velocity.y is left as it was.
    hero->velocity.x = 0.0f;
  }
  SoundManager::PauseMusic(true);
  if (Player* hero = Hero()) {
    hero->StopMove();
    // The hero waits for the talk: keys held while the camera pans do not walk it away.
    hero->PausePlayer(true);
  }
  if (ControllerInput* controls = ControllerInput::Instance.get()) controls->StopMove();
  if (MenuManager* menus = MenuManager::Instance.get()) {
    menus->TurnController(false);
    menus->TurnGUI(false);
  }

  if (setCameraLimitMin && cam) {
    // Following is off during the pan, so that the camera's own movement does not compete with the
    // positions set below.
    cam->SetisFollowing(false);
    const engine::vec3 from = cam->transform().position();
    // The camera's centre stops half a view to the right of the left limit, which puts the edge of
    // the view on the limit: a limit of 17 and a half width of 8 give x = 25. Height and depth
    // stay as they are.
    const engine::vec3 to(cam->limitLeft + cam->CameraHalfWidth(), from.y, from.z);
    float fraction = 0.0f;
    while (fraction < 1.0f) {
      // Adding the frame time makes the pan last one second. The cap makes the last step land
      // exactly on the target: 0.99 plus a frame of 0.02 becomes 1, not 1.01.
      fraction = std::min(1.0f, fraction + engine::Time::deltaTime());
      // Looked up again on each step, because the camera may have gone during the wait.
      if (CameraFollow* c = CameraFollow::Instance.get())
        c->transform().SetPosition(from + (to - from) * fraction);
      co_await engine::NextFrame();
    }
    if (CameraFollow* c = CameraFollow::Instance.get()) c->SetisFollowing(true);
  }

  if (hideBossOnStart) {
    if (BossManager* boss = bossObject.get()) {
      boss->object().SetActive(true);
      if (engine::SceneObject* fx = showBossEffect.get())
        engine::Clone(*fx, boss->transform().position(), engine::quat(1, 0, 0, 0));
    }
    // Outside the test for a boss, so the sound and the two-second pause come even when bossObject
    // is empty.
    SoundManager::PlaySfx(bossVisibleSound);
    co_await engine::WaitSeconds(2.0f);
  }

  if (DialogManager* manager = DialogManager::Instance.get()) {
    // The choice of lines reads isFirstTalk, so the flag may only be lowered after this call.
    // Passing this zone lets the panel report the end through FinishDialog.
    manager->StartDialog(isFirstTalk ? dialogs : talkAgainDialogs, &object(), disableWhenDone, isFinishLevel,
                         hideSmallFaceIcon, this);
  } else {
    engine::log::Warn("A talk zone found no conversation panel in the level");
    isFirstTalk = false;
    // With no panel nothing would report an end, so the closing steps run at once; otherwise the
    // hero would stay paused.
    CloseDialog();
    co_return;
  }
  isFirstTalk = false;
}

void DialogUITrigger::FinishDialog() {
  CloseDialog();
}

void DialogUITrigger::CloseDialog() {
  if (givePlayerAKey && !isGaveAKey) {
    // Raised before the template is looked up, so a zone that talks again never gives a second
    // key.
    isGaveAKey = true;
    if (KeyItem* key = keyItem.get()) {
      // The key appears at the hero, or at the zone itself when no hero is found.
      engine::vec3 where = transform().position();
      if (GameManager* gm = GameManager::Instance.get())
        if (engine::SceneObject* hero = gm->PlayerObject()) where = hero->transform().position();
      engine::Clone(key->object(), where, engine::quat(1, 0, 0, 0));
    }
  }
  // The boss starts by a delayed call, which goes on when the talking character (often this very
  // zone) is hidden at the end of the conversation; a routine would stop with it.
  if (activeBoss) {
    CallLater("StartBossAndReturnControls", 1.0f);
    // The controls come back from the delayed call instead; going on here would return them before
    // the boss starts.
    return;
  }
  ReturnControls();
}

void DialogUITrigger::StartBossAndReturnControls() {
  // A missing boss skips only its start; the controls are still returned.
  if (BossManager* boss = bossObject.get()) boss->Play();
  ReturnControls();
}

void DialogUITrigger::ReturnControls() {
  // The music and the flags are settled before the level's state is tested, so the zone's run is
  // closed even when the level has ended meanwhile.
  SoundManager::PauseMusic(false);
  if (changeMusic) SoundManager::PlayMusic(music, musicVolume);
  isTalking = false;
  isTakingFinish = true;
  // A level that died or was finished during the talk keeps its own panels.
  if (!LevelInPlay()) return;
  if (ControllerInput* controls = ControllerInput::Instance.get()) controls->StopMove();
  if (Player* hero = Hero()) hero->PausePlayer(false);
  if (MenuManager* menus = MenuManager::Instance.get()) {
    menus->TurnController(true);
    menus->TurnGUI(true);
  }
}

}  // namespace game
