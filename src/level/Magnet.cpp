/*
 * Switches a timed pull on coins on and off; the trigger callback works only while the routine
 * holds `isWorking` true.
 */
#include "level/Magnet.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "level/Star.h"

namespace game {

engine::Ref<Magnet> Magnet::Instance;

void Magnet::OnCreate() {
  Instance = this;
  ShowIcon(false);
}

void Magnet::ShowIcon(bool on) {
  if (engine::SceneObject* i = icon.get()) i->SetActive(on);
}

void Magnet::ActiveMagnet(float timeUse) {
  // The old timer must stop first, or it would end the new one early: 10 seconds restarted at
  // second 6 last until second 16.
  if (timer_) StopRoutine(timer_);
  timer_ = StartRoutine(MagnetCo(timeUse));
}

engine::Routine Magnet::MagnetCo(float timeUse) {
  ShowIcon(true);
  isWorking = true;
  co_await engine::WaitSeconds(timeUse);
  isWorking = false;
  ShowIcon(false);
}

void Magnet::OnTriggerStay(engine::Collider& other) {
  if (!isWorking || !other.object().CompareTag("Coin")) return;
  other.object().Add<Star>();
}

}  // namespace game
