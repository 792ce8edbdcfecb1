#pragma once
// A pair of teleport points: a hero stepping on one end fades out, reappears at the other end
// after `teleportTimer` seconds and plays on. The two TeleportPoint objects sit exactly at
// `position1` and `position2`.
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class Teleport : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> position1;
  engine::Ref<engine::SceneObject> position2;
  float teleportTimer = 1.2f;
  Clip sound;
  engine::Ref<engine::SceneObject> lastObj;
  // A flash from the object pool where the hero leaves and where it arrives, so the jump reads.
  engine::Ref<engine::SceneObject> effect;

  static void DeclareFields(engine::Fields<Teleport>& f) {
    f("position1", &Teleport::position1);
    f("position2", &Teleport::position2);
    f("teleportTimer", &Teleport::teleportTimer);
    f("sound", &Teleport::sound);
    f("lastObj", &Teleport::lastObj);
    f("effect", &Teleport::effect);
  }

  // Sends the hero from the end at `currentPos` to the other one: to position2 when `currentPos`
  // is exactly position1's place, else to position1.
  void TeleportPlayer(engine::vec3 currentPos);
  // The end a hero standing at `currentPos` is sent to.
  engine::SceneObject* Destination(engine::vec3 currentPos) const;
};

}  // namespace game
