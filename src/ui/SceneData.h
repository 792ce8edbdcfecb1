#pragma once
// One panel of a story comic: its caption, how long it stays, the picture shown with it and its
// sound.
#include <memory>
#include <string>

#include "core/SoundManager.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

struct SceneData {
  std::string message;
  float sceneLengthTime = 3.0f;
  bool stopBackgroundMusic = false;
  engine::Ref<engine::SceneObject> activeObj;  // may be empty
  Clip sound;

  static void DeclareFields(engine::Fields<SceneData>& f) {
    f("message", &SceneData::message);
    f("sceneLengthTime", &SceneData::sceneLengthTime);
    f("stopBackgroundMusic", &SceneData::stopBackgroundMusic);
    f("activeObj", &SceneData::activeObj);
    f("sound", &SceneData::sound);
  }
};

}  // namespace game
