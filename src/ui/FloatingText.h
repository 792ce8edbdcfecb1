#pragma once
// A text on the HUD that stays over a point in the world while the camera moves, and goes away by
// itself after `lifeTime` seconds of real time (0: it stays until something else removes it).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

class FloatingText : public engine::Component {
 public:
  engine::Ref<engine::Text> floatingText;
  engine::vec2 currentPos{0.0f};
  float lifeTime = 1.5f;

  static void DeclareFields(engine::Fields<FloatingText>& f) {
    f("floatingText", &FloatingText::floatingText);
    f("currentPos", &FloatingText::currentPos);
    f("lifeTime", &FloatingText::lifeTime);
  }

  void OnCreate() override;
  void OnEnable() override;
  void OnLateFrame() override;

  void SetText(const std::string& text, engine::Color color);
  void SetText(const std::string& text, engine::Color color, engine::vec2 worldPos);
  // Puts the widget on the screen point of currentPos.
  void Follow();

 private:
  engine::Routine Expire();
};

}  // namespace game
