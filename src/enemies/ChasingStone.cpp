/*
 * Moves a stone each frame along the unit vector `direction`, or straight at the hero while it is
 * homing. Init() can set the aim and the homing switch beforehand; OnFirstFrame() fills in a
 * missing aim and draws the speed once, and OnFrame() uses both. A hit deactivates the object,
 * which ends the flight.
 */
#include "enemies/ChasingStone.h"

#include "core/GameManager.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "player/Player.h"

namespace game {

using engine::vec2;
using engine::vec3;

void ChasingStone::DeclareFields(engine::Fields<ChasingStone>& f) {
  f("speedMin", &ChasingStone::speedMin);
  f("speedMax", &ChasingStone::speedMax);
  f("ExplosionFx", &ChasingStone::ExplosionFx);
  f("destroySound", &ChasingStone::destroySound);
  f("isUseRadar", &ChasingStone::isUseRadar);
  f("isChasingPlayer", &ChasingStone::isChasingPlayer);
}

Player* ChasingStone::LevelHero() {
  GameManager* gm = GameManager::Instance.get();
  return gm ? gm->PlayerAs<Player>() : nullptr;
}

vec2 ChasingStone::Towards(vec2 from, vec2 to) {
  const vec2 d = to - from;
  const float len = glm::length(d);
  // Points practically on top of each other give a zero vector instead of a division by almost
  // zero. OnFirstFrame() takes a zero direction to mean that no aim is set yet.
  return len > 1e-5f ? d / len : vec2(0.0f);
}

void ChasingStone::Init(float YOffset, float XOffset, bool _isUseRadar) {
  const vec2 own(transform().position());
  if (Player* hero = LevelHero())
    direction = Towards(own, vec2(hero->transform().position()) + vec2(XOffset, YOffset));
  isUseRadar = _isUseRadar;
}

void ChasingStone::OnFirstFrame() {
  player = LevelHero();
  if (glm::dot(direction, direction) < 1e-10f)
    if (Player* hero = player.get())
      direction = Towards(vec2(transform().position()), vec2(hero->transform().position()));
  speed = engine::Random::Range(speedMin, speedMax);
}

void ChasingStone::OnFrame() {
  const float step = speed * engine::Time::deltaTime();
  const vec3 own = transform().position();
  Player* hero = player.get();
  if (isChasingPlayer && isUseRadar && hero) {
    const vec2 to(hero->transform().position());
    const vec2 d = to - vec2(own);
    const float len = glm::length(d);
    // The last step lands on the hero instead of passing him: at speed 3 and a frame of 0.02 s the
    // step is 0.06, so a hero 0.05 away is reached exactly.
    const vec2 next = len <= step ? to : vec2(own) + d / len * step;
    transform().SetPosition(vec3(next, 0.0f));
    // Homing ends within 0.1 of him. From the next frame the stone follows `direction`, which
    // homing left unchanged.
    if (glm::length(to - next) < 0.1f) isChasingPlayer = false;
    return;
  }
  transform().SetPosition(own + vec3(direction * step, 0.0f));
}

void ChasingStone::TakeDamage(int32_t, vec2, engine::SceneObject*, vec3) {
  // The stone is deactivated, not destroyed, so without this test a further hit would place
  // another explosion.
  if (!object().activeInHierarchy()) return;
  if (engine::SceneObject* fx = ExplosionFx.get()) {
    engine::SceneObject& copy = engine::Clone(*fx, transform().position(), engine::quat(1, 0, 0, 0));
    engine::Destroy(copy, 3.0f);
  }
  SoundManager::PlaySfx(destroySound, 0.7f);
  object().SetActive(false);
}

}  // namespace game
