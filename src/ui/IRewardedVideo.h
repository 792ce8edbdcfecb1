#pragma once
// The rewarded video as the continue offer reaches it on the ad mediation object: whether one can
// be shown, and showing one that pays spare lives. The mediation object implements it; the offer
// looks it up and treats a missing one as "no video".

namespace game {

class IRewardedVideo {
 public:
  virtual ~IRewardedVideo() = default;
  // A rewarded video can be shown now (cheap enough to ask every frame).
  virtual bool IsRewardedVideoAvailable() const = 0;
  // Raises the lives request (isGiveLifes) and shows a rewarded video; the reward step pays the
  // lives and continues the level through Menu_AskSaveMe::Continue.
  virtual void ShowRewardedVideoForLifes() = 0;
};

}  // namespace game
