#pragma once
// The dash button: a press dashes and starts a cooldown (3 s less the dodge-recharge upgrade);
// the ring fills back up meanwhile and the button (and the dash key) work again when it is full.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"

namespace game {

class CooldownBtn : public engine::Component {
 public:
  float coolDown = 3.0f;
  float reduceTime = 0.0f;
  float coolDownCounter = 0.0f;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Button> btn;
  bool allowWork = true;
  bool canUse = true;
  engine::Ref<engine::PanelGroup> canvasGroup;

  static void DeclareFields(engine::Fields<CooldownBtn>& f);
  static void DeclareMethods(engine::Methods<CooldownBtn>& m) { m("OnBtnPress", &CooldownBtn::OnBtnPress); }

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;

  void OnBtnPress();
};

}  // namespace game
