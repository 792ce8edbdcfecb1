#pragma once
// A spot in a level that opens the picture tutorial when the hero first walks into it.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/Sprite.h"

namespace game {

class TutorialFlag : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> tutorialSprite;
  std::string tutorialText;  // the caption shown with the picture

  static void DeclareFields(engine::Fields<TutorialFlag>& f) {
    f("tutorialSprite", &TutorialFlag::tutorialSprite);
    f("tutorialText", &TutorialFlag::tutorialText);
  }

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
