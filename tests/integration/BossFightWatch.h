#pragma once
// Watches a fight with the forest ogre frame by frame, from the outside: which of its special
// attacks started (each one's busy flag rising, or for the stone throws and the spread fan their
// stones and the fan's shots appearing), when it died and how: to damage, and whether a dodge's sweep ever
// hit it (the sweep's hit is larger than anything the sword or a dart deals in one frame).
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "enemies/BOSS_1.h"
#include "enemies/BossEnums.h"
#include "enemies/ChasingStone.h"
#include "engine/core/Runtime.h"
#include "player/Player.h"
#include "player/Projectile.h"
#include "player/SpreadBullet.h"

namespace bossfight {

using game::Attacks;

// Every attack of the ogre's rotation, with the name the trail prints.
inline const std::vector<std::pair<Attacks, std::string>>& SpecialAttacks() {
  static const std::vector<std::pair<Attacks, std::string>> all = {
      {Attacks::Disappear, "teleport"},
      {Attacks::ThrowStone, "stone throw"},
      {Attacks::SpeedAttack, "rush"},
      {Attacks::SuperAttack, "flames"},
      {Attacks::FallingObjAttack, "falling row"},
      {Attacks::FlyingAttack, "dive"},
      {Attacks::FlyingThrow, "stone throw from the air"},
      {Attacks::FlyingSpreadBullet, "spread fan from the air"},
      {Attacks::TornadoAttack, "tornado"},
      {Attacks::Boomerang, "boomerang"},
  };
  return all;
}

inline std::string AttackName(Attacks a) {
  for (const auto& [attack, name] : SpecialAttacks())
    if (attack == a) return name;
  return "?";
}

class Watch {
 public:
  // Looks at the boss once the frame has run; returns what began this frame, for the trail.
  std::vector<std::string> Step() {
    std::vector<std::string> said;
    game::BOSS_1* boss = engine::FindFirst<game::BOSS_1>();
    if (!boss || !boss->isPlaying || boss->bossType != game::BOSSTYPE::BOSS) return said;
    fought_ = true;
    const int stones = static_cast<int>(engine::FindAll<game::ChasingStone>().size());
    // The fan switches itself off as it fires; its shots name it as their owner.
    int fans = 0;
    for (const game::Projectile* shot : engine::FindAll<game::Projectile>())
      if (shot->Owner() && shot->Owner()->Get<game::SpreadBullet>()) ++fans;
    auto rose = [&](bool now, bool& was, Attacks a) {
      if (now && !was) Started(a, said);
      was = now;
    };
    if (!boss->isDead) {
      rose(boss->disapearing, was_.teleport, Attacks::Disappear);
      rose(boss->isAttackSpeed, was_.rush, Attacks::SpeedAttack);
      rose(boss->isSuperAttacking, was_.flames, Attacks::SuperAttack);
      rose(boss->isFallingObjectAttack, was_.row, Attacks::FallingObjAttack);
      rose(boss->isFlyingAttackPrepare, was_.dive, Attacks::FlyingAttack);
      rose(boss->isTornadoAttacking, was_.tornado, Attacks::TornadoAttack);
      rose(boss->isBoomerangeAttacking, was_.boomerang, Attacks::Boomerang);
      if (stones > stones_) Started(boss->isFlyingAttack ? Attacks::FlyingThrow : Attacks::ThrowStone, said);
      if (fans > fans_ && boss->isFlyingAttack) Started(Attacks::FlyingSpreadBullet, said);
      if (health_ > 0) {
        const game::Player* hero = engine::FindFirst<game::Player>();
        if (hero && health_ - boss->currentHealth >= hero->doggeDamage && !sweptByDodge_) {
          sweptByDodge_ = true;
          said.push_back("boss swept by the hero's dodge");
        }
      }
    }
    stones_ = stones;
    fans_ = fans;
    if (boss->isDead && !dead_) {
      dead_ = true;
      diedToDamage_ = boss->currentHealth < 1;
      beforeDeath_ = started_;
      said.push_back("boss died, health " + std::to_string(boss->currentHealth));
    }
    health_ = boss->currentHealth;
    return said;
  }

  // The fight began (the boss was started) at some point of the run.
  bool fought() const { return fought_; }
  bool dead() const { return dead_; }
  bool diedToDamage() const { return diedToDamage_; }
  bool sweptByDodge() const { return sweptByDodge_; }
  // The attacks that had started when the boss died (all seen so far while it lives).
  const std::set<Attacks>& startedBeforeDeath() const { return dead_ ? beforeDeath_ : started_; }

 private:
  void Started(Attacks a, std::vector<std::string>& said) {
    started_.insert(a);
    said.push_back("boss attack: " + AttackName(a));
  }

  struct Flags {
    bool teleport = false, rush = false, flames = false, row = false, dive = false, tornado = false,
         boomerang = false;
  } was_;
  int stones_ = 0, fans_ = 0, health_ = 0;
  bool fought_ = false, dead_ = false, diedToDamage_ = false, sweptByDodge_ = false;
  std::set<Attacks> started_, beforeDeath_;
};

}  // namespace bossfight
