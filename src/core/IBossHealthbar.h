#pragma once
// The screen-wide boss health bar as a boss sees it. The HUD's bar implements it and becomes
// Current when it is made; bosses find it there without knowing the HUD.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Ref.h"

namespace engine {
struct Sprite;
}

namespace game {

class IBossHealthbar {
 public:
  virtual ~IBossHealthbar() = default;
  // Shows `icon`, takes `_maxHealth` (at least 1) as a full bar and shows it full.
  virtual void Init(std::shared_ptr<engine::Sprite> icon, int _maxHealth) = 0;
  // Shows current / full, within [0, 1]; the bar hides at 0.
  virtual void UpdateHealth(int current) = 0;

  // The fraction of a full bar `current` stands for, within [0, 1] (0 when full is not a
  // positive number).
  static float Fraction(int current, float full) {
    if (!(full > 0.0f) || !std::isfinite(full)) return 0.0f;
    return std::clamp(static_cast<float>(static_cast<double>(current) / full), 0.0f, 1.0f);
  }

  static inline engine::Ref<IBossHealthbar> Current;
};

}  // namespace game
