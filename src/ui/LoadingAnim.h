#pragma once
// The boot scene's loading bar and countdown: one step a second while the network is there and no
// popup is open, each filling 1.25 / loadTime of the bar; when the count reaches 0 the main menu
// opens. The tuning document can end the boot sooner. Either way the boot ends once, and only
// from a live bar in the boot scene, so a late document never pulls the player out of the menu
// or a level. The first one made becomes `instance`.
#include "core/IBootScreen.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class LoadingAnim : public engine::Component, public IBootScreen {
 public:
  static engine::Ref<LoadingAnim> instance;

  static constexpr const char* kGameOpenKey = "Game_Open";
  static constexpr int kBootScene = 0;
  static constexpr int kMainMenuScene = 1;

  engine::Ref<engine::Text> progressTxt;
  engine::Ref<engine::Slider> loadingSlider;
  float loadVal = 0.0f;
  int loadTime = 3;

  static void DeclareFields(engine::Fields<LoadingAnim>& f);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  // The countdown from `tempload` steps.
  engine::Routine LoadingScreen(int tempload);

  bool EndBootFromRemote() override;
  // The boot has ended here (the main menu was asked for).
  bool ended() const { return ended_; }
  // The bar's caption for a fill value: the percentage rounded, never above "100%".
  static std::string PercentText(float value);

 private:
  // The one guard both routes pass: counts the launch, reports the session and opens the menu.
  bool EndBoot();
  bool ended_ = false;
};

}  // namespace game
