#pragma once
// The coin shortage popup: opened when coins do not cover a purchase, it offers a rewarded video
// for coins while one can be watched, else the large coin pack. It stops game time while open and
// gives back the time scale it found (it can open over the continue offer, which has stopped time
// already). Instance is the first one created.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

class NotEnoughCoins : public engine::Component {
 public:
  static engine::Ref<NotEnoughCoins> Instance;

  engine::Ref<engine::SceneObject> Panel;
  engine::Ref<engine::Text> headlineTxt;
  engine::Ref<engine::Text> btnCoinsTxt;
  engine::Ref<engine::Text> iapCoinsTxt;
  engine::Ref<engine::SceneObject> watchAdBtn;
  engine::Ref<engine::SceneObject> BuyItemBtn;

  static void DeclareFields(engine::Fields<NotEnoughCoins>& f);
  static void DeclareMethods(engine::Methods<NotEnoughCoins>& m);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;

  void ShowUp();
  void buyPackage();
  void watchVideo();
  void Close();
  void DirectClose();

  bool IsShowing() const;
  // A coin pack came in (the purchase controller has credited it).
  void Purchaser_iAPResult(int id);

 private:
  bool open_ = false;
  bool awaitingPack_ = false;
  float timeScaleBefore_ = 1.0f;
  engine::Event<int>::Id subscription_ = 0;
};

}  // namespace game
