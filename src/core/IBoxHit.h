#pragma once
// A block or box that reacts when the hero bumps it from below (Block, BrokenTreasure). One call
// per ceiling ray that meets it.

namespace game {

class IBoxHit {
 public:
  virtual ~IBoxHit() = default;
  virtual void BoxHit() = 0;
};

}  // namespace game
