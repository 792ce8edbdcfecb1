#pragma once
// The rewarded video as the menus reach it on the ad controller: whether one can be shown, and
// showing one for a reward. Each request replaces any earlier one that has not paid; the reward
// step pays the request once the video was watched to its end. A missing controller means "no
// video".

namespace engine {
class Component;
}

namespace game {

class IRewardedVideo {
 public:
  virtual ~IRewardedVideo() = default;
  // A rewarded video can be shown now (cheap enough to ask every frame).
  virtual bool IsRewardedVideoAvailable() const = 0;
  // Raises the lives request (isGiveLifes) and shows a rewarded video; the reward step pays the
  // lives and continues the level through Menu_AskSaveMe::Continue.
  virtual void ShowRewardedVideoForLifes() = 0;
  // Raises the coins request (isGiveCoins) and shows a rewarded video; `shopRow` (may be null) is
  // the shop row refreshed after the payout.
  virtual void ShowRewardedVideoForCoins(engine::Component* shopRow) = 0;
};

}  // namespace game
