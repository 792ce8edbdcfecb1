#pragma once
// One line of a conversation: the two portraits, which side speaks, the words and their sound.
#include <memory>
#include <string>

#include "core/SoundManager.h"
#include "engine/core/Fields.h"
#include "engine/render/Sprite.h"

namespace game {

struct Dialogs {
  std::shared_ptr<engine::Sprite> leftIcon;
  std::shared_ptr<engine::Sprite> rightIcon;
  bool isLeftFirst = true;  // the left side speaks
  std::string messages;
  Clip soundMessages;

  static void DeclareFields(engine::Fields<Dialogs>& f) {
    f("leftIcon", &Dialogs::leftIcon);
    f("rightIcon", &Dialogs::rightIcon);
    f("isLeftFirst", &Dialogs::isLeftFirst);
    f("messages", &Dialogs::messages);
    f("soundMessages", &Dialogs::soundMessages);
  }
};

}  // namespace game
