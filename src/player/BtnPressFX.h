#pragma once
// The pressed look of an on-screen button: the pressed sprite and the animation's "holding" flag
// while a finger (or the held mouse) is on it.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"

namespace game {

class BtnPressFX : public engine::Component, public engine::IPointerHandler {
 public:
  engine::Ref<engine::Animator> btnAnim;
  engine::Ref<engine::Image> img;
  std::shared_ptr<engine::Sprite> defaultSprite;
  std::shared_ptr<engine::Sprite> pressSprite;

  static void DeclareFields(engine::Fields<BtnPressFX>& f) {
    f("btnAnim", &BtnPressFX::btnAnim);
    f("img", &BtnPressFX::img);
    f("defaultSprite", &BtnPressFX::defaultSprite);
    f("pressSprite", &BtnPressFX::pressSprite);
  }

  void OnEnable() override;
  void OnPointerEnter(const engine::PointerEvent& e) override;
  void OnPointerExit(const engine::PointerEvent& e) override;
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

  bool held() const { return held_; }

 private:
  void SetPressed(bool on);
  bool held_ = false;
};

}  // namespace game
