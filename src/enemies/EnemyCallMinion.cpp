/*
 * Places minions for a caller that first asks CanCallMinion and then uses CallMinion. The call
 * runs as a routine, since it may need several tries to find ground, and isSpawning keeps a second
 * call out meanwhile. Each finished call stamps lastCallTime and draws a new random pause, which
 * the next CanCallMinion compares with the game time.
 */
#include "enemies/EnemyCallMinion.h"

#include "enemies/EnemyPooling.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace game {

using engine::vec2;
using engine::vec3;

void EnemyCallMinion::DeclareFields(engine::Fields<EnemyCallMinion>& f) {
  f("minion", &EnemyCallMinion::minion);
  f("layerAsGround", &EnemyCallMinion::layerAsGround);
  f("delayCallMin", &EnemyCallMinion::delayCallMin);
  f("delayCallMax", &EnemyCallMinion::delayCallMax);
  f("distanceMin", &EnemyCallMinion::distanceMin);
  f("distanceMax", &EnemyCallMinion::distanceMax);
  f("numberMinionMax", &EnemyCallMinion::numberMinionMax);
}

void EnemyCallMinion::OnFirstFrame() {
  DrawDelay();
  listEnemy.clear();
}

void EnemyCallMinion::DrawDelay() {
  delaySpawn = engine::Random::Range(delayCallMin, delayCallMax);
}

// Entries are not removed when a minion dies; they are only skipped in the count. An inactive
// minion counts as gone, so one that is switched off rather than destroyed frees its place too.
int EnemyCallMinion::numberEnemyLive() const {
  int live = 0;
  for (const auto& m : listEnemy)
    if (const engine::SceneObject* o = m.get(); o && !o->IsDestroyed() && o->activeInHierarchy()) ++live;
  return live;
}

bool EnemyCallMinion::CanCallMinion() {
  if (!minion) {
    ReportMissingOnce(object().name() + " calls minions without a minion template");
    return false;
  }
  return !isSpawning && numberEnemyLive() < numberMinionMax &&
         engine::Time::time() >= lastCallTime + delaySpawn;
}

void EnemyCallMinion::CallMinion(bool isFacingRight) {
  if (isSpawning) return;
  StartRoutine(Call(isFacingRight));
}

engine::Routine EnemyCallMinion::Call(bool isFacingRight) {
  isSpawning = true;
  const float d = isFacingRight ? 1.0f : -1.0f;
  for (int tries = 0; tries < kMaxTries; ++tries) {
    // The position is read again on each try, as the caller may have moved during the wait. With
    // the default distances, a caller at x = 10 facing left draws between the bounds 9 and 7.
    const vec3 own = transform().position();
    const float x = engine::Random::Range(own.x + d * distanceMin, own.x + d * distanceMax);
    // The ray starts one unit above the caller and is 10 long, so it finds ground from slightly
    // above its position down to 9 units below.
    const engine::RaycastHit ground =
        engine::Physics::Raycast(vec2(x, own.y + 1.0f), vec2(0.0f, -1.0f), kGroundRay, layerAsGround);
    if (ground) {
      if (const engine::SceneObject* templ = minion.get()) {
        engine::SceneObject& m = engine::Clone(*templ, vec3(ground.point + vec2(0.0f, 0.1f), 0.0f),
                                               engine::quat(1.0f, 0.0f, 0.0f, 0.0f));
        listEnemy.emplace_back(&m);
      }
      break;
    }
    co_await engine::WaitSeconds(kRetryDelay);
  }
  // A call that found no ground counts as made: the caller waits its pause before it tries again.
  isSpawning = false;
  // The pause runs from the end of the call, so time spent on retries, about a second when all ten
  // fail, is not taken off it.
  lastCallTime = static_cast<float>(engine::Time::time());
  DrawDelay();
}

}  // namespace game
