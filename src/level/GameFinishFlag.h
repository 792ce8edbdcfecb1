#pragma once
// The checkered flag at the end of a level: the hero touching it while playing and alive finishes
// the level. The flag waves ("finish") and stays; it acts only once.
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

class GameFinishFlag : public engine::Component {
 public:
  Clip sound;

  static void DeclareFields(engine::Fields<GameFinishFlag>& f) { f("sound", &GameFinishFlag::sound); }

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
