#pragma once
// The advert placements the level flow reaches. The persistent ads manager implements it; the
// game manager looks it up when it needs it and does without when there is none.
#include "core/GameState.h"

namespace game {

class IAds {
 public:
  virtual ~IAds() = default;
  // A full-screen advert at a death (Dead) or a finish (Finish), when the pacing allows it.
  virtual void ShowNormalAd(GameState state) = 0;
};

}  // namespace game
