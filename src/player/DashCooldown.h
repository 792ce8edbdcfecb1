#pragma once
// The dash button's cooldown arithmetic: the time between dashes after the dodge-recharge upgrade,
// and how full the button's ring is. Whatever the upgrade or the tuning document says, a cooldown
// stays positive, so the ring never divides by zero and the dash can never be spammed every
// frame.
namespace game {

struct DashCooldown {
  // The shortest time between two dashes: one dodge's length.
  static constexpr float kMinimum = 0.25f;

  // `coolDown` reduced by `reduceTime`, never below kMinimum (a bad or negative base counts as
  // the minimum too).
  static float AfterUpgrade(float coolDown, float reduceTime);
  // The ring's fill for `counter` seconds left of `coolDown`: 0 just after a dash, 1 when ready.
  static float Fill(float coolDown, float counter);
};

}  // namespace game
