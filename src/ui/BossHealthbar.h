#pragma once
// The boss's health across the top of the screen: a slider, a foreground strip scaled across with
// the same fraction, and the boss's portrait. It stays hidden until a boss starts its fight and
// hides again once the boss has no health left.
#include <memory>

#include "core/IBossHealthbar.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Slider.h"

namespace game {

class BossHealthbar : public engine::Component, public IBossHealthbar {
 public:
  static engine::Ref<BossHealthbar> Instance;

  engine::Ref<engine::Slider> healthBar;
  engine::Ref<engine::Image> bossIcon;
  engine::Ref<engine::SceneObject> forceGroundSprite;
  float maxHealth = 1.0f;
  engine::Ref<engine::PanelGroup> canvasG;

  static void DeclareFields(engine::Fields<BossHealthbar>& f);

  void OnCreate() override;

  // Shows `icon` and takes `_maxHealth` as a full bar (at least 1), then shows a full bar.
  void Init(std::shared_ptr<engine::Sprite> icon, int _maxHealth) override;
  // Shows current / maxHealth, kept within [0, 1]; the bar hides at 0.
  void UpdateHealth(int current) override;

  float Shown() const { return shown_; }
  bool Visible() const;

 private:
  float shown_ = 0.0f;
};

}  // namespace game
