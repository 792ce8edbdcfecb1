#pragma once
// The level's HUD: life icons and the owned-lives counter, score, coins, the dart counter and the
// three scroll slots of the level. It only shows what the flow and the store hold.
#include <string>
#include <vector>

#include "core/IHud.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Menu_GUI : public engine::Component, public IHud {
 public:
  static engine::Ref<Menu_GUI> Instance;

  std::vector<engine::Ref<engine::Image>> lifes;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> bulletText;
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::Text> liveTxt;
  engine::Ref<engine::SceneObject> scrollGroup;
  engine::Ref<engine::Text> scroll1Lives, scroll2Lives, scroll3Lives;
  engine::Ref<engine::Text> scroll1Coins, scroll2Coins, scroll3Coins;
  engine::Ref<engine::Animator> scroll1Anim, scroll2Anim, scroll3Anim;
  bool isScroll1Collected = false;
  bool isScroll2Colltected = false;
  bool isScroll3Collected = false;
  bool firstPlay = true;

  static void DeclareFields(engine::Fields<Menu_GUI>& f);
  static void DeclareMethods(engine::Methods<Menu_GUI>& m);

  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  // Icon i is shown for each owned life; white while it stands for the life being played or a
  // spare one, grey once that spare life is used.
  void updateLifes() override;
  // Fills scroll slot ID (1..3): "isCollected" when it was collected in an earlier run, else the
  // "collect" animation. Other IDs change nothing.
  void ScrollCollectAnim(int ID, bool noAnimation) override;

  // The HUD's formats.
  static std::string ScoreFormat(int point);   // seven digits, zero-padded
  static std::string CoinFormat(float coins);  // whole number
  static constexpr engine::Color kLifeOn{1, 1, 1, 1};
  static constexpr engine::Color kLifeUsed{0.3f, 0.3f, 0.3f, 1};

 private:
  void ReplayFilledSlots();
  bool replayPending_ = false;
};

}  // namespace game
