#pragma once
// The level's key: the hero takes it by walking into it and carries it to a locked gate. Only one
// key is carried; a second one just sets the flag again.
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class KeyItem : public engine::Component {
 public:
  Clip sound;
  engine::Ref<engine::SceneObject> effect;

  static void DeclareFields(engine::Fields<KeyItem>& f) {
    f("sound", &KeyItem::sound);
    f("effect", &KeyItem::effect);
  }

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool taken_ = false;
};

}  // namespace game
