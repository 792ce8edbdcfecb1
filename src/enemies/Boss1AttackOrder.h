#pragma once
// The first boss's attack rotation: slot after slot it waits the slot's pause, waits until the
// boss sees the hero and is not punching, then starts one of the slot's attacks and waits until
// that attack is over. A dead boss, or a level not being played, holds it.
#include <vector>

#include "enemies/AttackOrder.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class BOSS_1;

class Boss1AttackOrder : public engine::Component {
 public:
  engine::Ref<BOSS_1> BossTarget;  // the BOSS_1 on this object when not set
  std::vector<AttackOrder> attackOrders;
  engine::RoutineHandle AttackCoWork;
  int current = 0;

  static void DeclareFields(engine::Fields<Boss1AttackOrder>& f);

  void OnEnable() override;

  // Starts the rotation over from the current slot (a running one is stopped first).
  void Play();
  // The attack the slot draws now, evenly from its list.
  static Attacks Draw(const AttackOrder& slot);
  // Starts `attack` on `boss` and returns the routine's part that waits until it is over.
  static engine::Routine Run(BOSS_1& boss, Attacks attack);

 private:
  engine::Routine AttackCo();
};

}  // namespace game
