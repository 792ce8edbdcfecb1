#pragma once
// A talk zone in a level. When the hero walks in it stops the hero, hides the controls and the
// HUD, may move the camera's edges and pan to them, may reveal the boss, and starts a conversation;
// when the conversation ends it may hand the hero a key, start the boss, change the music, and
// gives the controls back. A zone runs once at a time, and once in all unless it can talk again.
#include <vector>

#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/Dialogs.h"

namespace engine {
class SceneObject;
}

namespace game {

class BossManager;
class KeyItem;

class DialogUITrigger : public engine::Component {
 public:
  bool isFinishLevel = false;
  bool disableWhenDone = false;  // hide the talking character afterwards
  bool canTalkAgain = false;
  bool hideSmallFaceIcon = false;
  bool givePlayerAKey = false;
  Clip soundDetectPlayer;
  std::vector<Dialogs> dialogs;
  std::vector<Dialogs> talkAgainDialogs;
  bool hideBossOnStart = false;
  engine::Ref<engine::SceneObject> showBossEffect;  // template spawned at the revealed boss
  Clip bossVisibleSound;
  bool activeBoss = false;  // start the boss 1 s after the conversation
  engine::Ref<BossManager> bossObject;
  bool changeMusic = true;
  Clip music;
  float musicVolume = 0.8f;
  float limitLeftPos = -3.0f;  // camera edges relative to the zone
  float limitRightPos = 7.0f;
  bool setCameraLimitMin = true;
  bool setCameraLimitMax = true;
  engine::Ref<KeyItem> keyItem;  // key template
  bool isTalk = false;
  bool isTalking = false;
  bool isTakingFinish = false;
  bool isGaveAKey = false;
  bool isFirstTalk = true;

  static void DeclareFields(engine::Fields<DialogUITrigger>& f);
  static void DeclareMethods(engine::Methods<DialogUITrigger>& m);

  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // The conversation ended: the closing steps.
  void FinishDialog();

 private:
  engine::Routine TalkCo();
  void CloseDialog();
  // After the boss's start delay: the boss plays and the closing goes on.
  void StartBossAndReturnControls();
  void ReturnControls();
};

}  // namespace game
