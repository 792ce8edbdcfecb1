#pragma once
// What the level holds a boss by: the talk zone (or the arena's start trigger) calls Play() when
// the fight should begin. The base does nothing; each boss decides what starting means.
#include "engine/core/Component.h"
#include "engine/core/Methods.h"

namespace game {

class BossManager : public engine::Component {
 public:
  // "Play" may also come as a message or a delayed call from level data.
  static void DeclareMethods(engine::Methods<BossManager>& m) { m("Play", &BossManager::Play); }

  virtual void Play() {}
};

}  // namespace game
