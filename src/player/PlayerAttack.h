#pragma once
// The hero's attack switches and the two attack operations, on the hero's object next to
// Player, MeleeAttack and RangeAttack. The controls reach it by the names "MeleeAttack" and
// "RangeAttack" sent to the hero's object; it also reads the attack keys and repeats a held
// dart button when the defaults ask for hold shooting.
#include <vector>

#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace game {

class MeleeAttack;
class Player;
class RangeAttack;

class PlayerAttack : public engine::Component {
 public:
  bool allowMeleeAttack = false;
  bool allowRangeAttack = false;
  engine::Ref<game::RangeAttack> rangeAttack;
  engine::Ref<game::MeleeAttack> meleeAttack;
  std::vector<Clip> meleeVocalSound;
  std::vector<Clip> rangeVocalSound;
  float meleeVocalSoundVolume = 0.8f;
  float rangeVocalSoundVolume = 0.8f;

  static void DeclareFields(engine::Fields<PlayerAttack>& f);
  static void DeclareMethods(engine::Methods<PlayerAttack>& m);

  void OnFirstFrame() override;
  void OnFrame() override;

  void MeleeAttack();
  void RangeAttack(bool power);
  // A power throw with none left says so: the shortage sound and a floating "No power darts"
  // over the hero (at most once a second, however fast the key is pressed).
  void NoPowerDarts();
  float noPowerDartsShownAt = -100.0f;

 private:
  // When the hero class answers these names itself, this component leaves them to it.
  bool HeroHandlesAttacks() const;
  Player* Hero() const;
};

}  // namespace game
