/*
 * Starts the named boss once, when the hero's body first touches the zone, either at once or
 * through a delayed call that finds StartBoss() by its declared name.
 */
#include "enemies/BossStartTrigger.h"

#include "enemies/BossManager.h"
#include "enemies/EnemyPooling.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "player/HeroLookup.h"

namespace game {

void BossStartTrigger::DeclareFields(engine::Fields<BossStartTrigger>& f) {
  f("boss", &BossStartTrigger::boss);
  f("delay", &BossStartTrigger::delay);
}

void BossStartTrigger::DeclareMethods(engine::Methods<BossStartTrigger>& m) {
  m("StartBoss", &BossStartTrigger::StartBoss);
}

void BossStartTrigger::OnTriggerEnter(engine::Collider& other) {
  if (isWorked || !HeroBodyOf(other)) return;
  // Set before the delay runs, so a hero who leaves and returns meanwhile does not book a second
  // start.
  isWorked = true;
  if (delay > 0.0f)
    CallLater("StartBoss", delay);
  else
    StartBoss();
}

void BossStartTrigger::StartBoss() {
  engine::SceneObject* o = boss.get();
  if (BossManager* b = o ? o->GetInChildren<BossManager>(true) : nullptr) {
    b->Play();
    return;
  }
  // Bosses of their own kind (the golem, the giant) answer "Play" by name.
  bool started = false;
  // The loop does not stop at the first component that answers: `|=` makes the call even when
  // `started` is already true.
  if (o)
    for (auto& c : o->components()) started |= c->Call("Play");
  if (!started) ReportMissingOnce(object().name() + " names no boss to start");
}

}  // namespace game
