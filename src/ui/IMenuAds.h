#pragma once
// What the in-level menus ask of the advert layer besides the full-screen placements (IAds): the
// banner, the death counter and the rewarded video that wins spare lives. The persistent ads
// manager implements it; the menus look it up when they need it and do without when there is none.

namespace game {

class IMenuAds {
 public:
  virtual ~IMenuAds() = default;
  virtual void ShowBanner(bool show) = 0;
  // Clears the deaths counted by the death placement.
  virtual void ResetCounter() = 0;
  // A rewarded video can be shown now (cheap enough to ask every frame).
  virtual bool IsRewardedVideoAvailable() const = 0;
  // Raises the lives request (isGiveLifes) and shows a rewarded video; the reward step pays the
  // lives and continues the level through Menu_AskSaveMe::Continue.
  virtual void ShowRewardedVideoForLifes() = 0;
};

}  // namespace game
