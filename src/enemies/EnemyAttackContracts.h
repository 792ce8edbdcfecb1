#pragma once
// What the configurable walker asks of the attack components it may carry besides its swing and
// its gun: a grenade thrower, a self-destructing bomber and a minion caller. Each component
// implements its contract; the walker finds it on its own object and drives it by these calls.

namespace game {

class IEnemyThrowAttack {
 public:
  virtual ~IEnemyThrowAttack() = default;
  virtual bool AllowAction() = 0;  // the throw rate has passed
  virtual bool CheckPlayer() = 0;  // the hero is within the throw's reach (always, for auto throws)
  virtual void Action() = 0;       // stamps the throw time
  virtual void Throw(bool isFacingRight) = 0;
  virtual bool ThrowsAutomatically() const = 0;  // throws whether the hero was noticed or not
};

class IEnemyBomberAttack {
 public:
  virtual ~IEnemyBomberAttack() = default;
  virtual void Attack() = 0;  // arms the bomber
  virtual void BlowUp() = 0;  // goes off in the bomber's place
};

class IEnemyCallMinion {
 public:
  virtual ~IEnemyCallMinion() = default;
  virtual bool CanCallMinion() = 0;
  virtual void CallMinion(bool isFacingRight) = 0;
};

}  // namespace game
