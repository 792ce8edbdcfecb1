#pragma once
// The portraits of one hero character, one per mood.
#include <memory>

#include "engine/core/Fields.h"
#include "engine/render/Sprite.h"

namespace game {

struct PlayerImage {
  int ID = 0;  // the character id
  std::shared_ptr<engine::Sprite> Normal;
  std::shared_ptr<engine::Sprite> Cry;
  std::shared_ptr<engine::Sprite> Sad;
  std::shared_ptr<engine::Sprite> Smile;
  std::shared_ptr<engine::Sprite> Angry;

  static void DeclareFields(engine::Fields<PlayerImage>& f) {
    f("ID", &PlayerImage::ID);
    f("Normal", &PlayerImage::Normal);
    f("Cry", &PlayerImage::Cry);
    f("Sad", &PlayerImage::Sad);
    f("Smile", &PlayerImage::Smile);
    f("Angry", &PlayerImage::Angry);
  }
};

}  // namespace game
