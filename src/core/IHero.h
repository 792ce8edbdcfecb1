#pragma once
// What the level flow asks of the hero. The hero component implements it; the game manager finds
// it in the scene by this interface and keeps it as GameManager::Player.
#include "engine/core/Math.h"

namespace game {

class IHero {
 public:
  virtual ~IHero() = default;
  // The hero dies where it stands (the continue offer follows).
  virtual void Kill() = 0;
  // The hero comes back to life at a checkpoint.
  virtual void RespawnAt(engine::vec2 position) = 0;
  // The level is finished: the hero stops playing.
  virtual void GameFinish() = 0;
  virtual void StopMove() = 0;
};

}  // namespace game
