#pragma once
// The continue offer after the last spare life: continue for coins or for a rewarded video before
// the countdown ring runs out. It stops game time while it waits; its countdown runs in real time,
// and stands still while an advert or a popup (such as the coin shortage offer) is open.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Menu_AskSaveMe : public engine::Component {
 public:
  static engine::Ref<Menu_AskSaveMe> Instance;  // the first one created

  engine::Ref<engine::Text> coinCostTxt;
  engine::Ref<engine::Text> timerTxt;
  engine::Ref<engine::Text> livesTxt;
  engine::Ref<engine::Image> timerImage;
  float timer = 6.0f;
  float timerCountDown = 0.0f;
  engine::Ref<engine::Button> btnSaveByCoin;
  engine::Ref<engine::Button> btnWatchVideoAd;
  // Countdown per 1/60 s of real time, whatever the frame rate.
  float timeStep = 0.02f;

  static void DeclareFields(engine::Fields<Menu_AskSaveMe>& f);
  static void DeclareMethods(engine::Methods<Menu_AskSaveMe>& m);

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  void SaveByCoin();
  void WatchVideoAd();
  void Continue();

  // The offer is waiting for the player (its countdown runs).
  bool waiting() const { return waiting_; }

 private:
  bool waiting_ = false;
};

}  // namespace game
