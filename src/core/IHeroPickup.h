#pragma once
// Something the hero collects by touching it. Items (ItemType) are collected on every contact step
// while the hero stays in them; scrolls once, when the hero enters.

namespace game {

class IHeroPickup {
 public:
  virtual ~IHeroPickup() = default;
  virtual void Collect() = 0;
  // True: collected on every contact step while overlapping; false: once, on entering.
  virtual bool CollectWhileStaying() const { return true; }
};

}  // namespace game
