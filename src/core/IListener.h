#pragma once
// Level-wide moments, broadcast by the game manager to every component that implements this on an
// active object. A listener overrides the moments it cares about.

namespace game {

class IListener {
 public:
  virtual ~IListener() = default;
  virtual void IPlay() {}
  virtual void ISuccess() {}
  virtual void IPause() {}
  virtual void IUnPause() {}
  virtual void IGameOver() {}
  virtual void IOnRespawn() {}
  virtual void IOnStopMovingOn() {}
  virtual void IOnStopMovingOff() {}
};

}  // namespace game
