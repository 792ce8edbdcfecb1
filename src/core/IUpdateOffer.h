#pragma once
// The update window as the remote configuration reaches it. The boot scene's update popup
// implements it; without one no update is offered.
namespace game {

class IUpdateOffer {
 public:
  virtual ~IUpdateOffer() = default;
  // Shows the update window: a compulsory one cannot be dismissed; an optional one has its
  // not-now button.
  virtual void OfferUpdate(bool compulsory) = 0;
};

}  // namespace game
