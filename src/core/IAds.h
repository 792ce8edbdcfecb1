#pragma once
// The ads manager's placements as the level flow, the in-level menus and the shop reach them.
// The persistent ads manager implements it; callers look it up when they need it and do without
// when there is none.
#include "core/GameState.h"

namespace game {

class IAds {
 public:
  virtual ~IAds() = default;
  // A full-screen advert at a death (Dead) or a finish (Finish), when the pacing allows it.
  virtual void ShowNormalAd(GameState state) = 0;
  // The banner request of the menus.
  virtual void ShowBanner(bool show) = 0;
  // Starts the death count of the death placement over (a continue by video).
  virtual void ResetCounter() = 0;
  // Seconds until the next coin video may be watched; above 0 while it cools down.
  virtual float TimeWaitingNextWatch() const = 0;
  // Sets the ad networks up once the tuning document is in force (their switches and unit ids are
  // in it). An ads manager that needs no set-up keeps this.
  virtual void InitializeAds() {}
};

}  // namespace game
