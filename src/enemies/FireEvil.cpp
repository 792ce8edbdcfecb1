/*
 * Moves a spirit in a straight line from its first frame until its time runs out or a hit ends it.
 * The hit switches the object off instead of destroying it, so OnEnable can run again and clears
 * isDead_ for the next life.
 */
#include "enemies/FireEvil.h"

#include "core/GameManager.h"
#include "enemies/EnemyKindHelpers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

using engine::vec3;

void FireEvil::DeclareFields(engine::Fields<FireEvil>& f) {
  f("speed", &FireEvil::speed);
  f("showUpSound", &FireEvil::showUpSound);
  f("deadSound", &FireEvil::deadSound);
  f("timeLive", &FireEvil::timeLive);
}

void FireEvil::OnEnable() {
  isDead_ = false;
  GameManager* gm = GameManager::Instance.get();
  // A spirit enabled while the game is not in play appears without its sound.
  if (gm && gm->State == GameState::Playing) SoundManager::PlaySfx(showUpSound);
}

void FireEvil::OnFirstFrame() {
  old_position = transform().position();
  // Our art faces right: the spirit goes the way its right side points.
  _direction = engine::vec2(transform().right().x >= 0.0f ? 1.0f : -1.0f, 0.0f);
  // The time counts from the first frame: at speed 5 for 5 seconds it covers about 25 units.
  engine::Destroy(object(), timeLive);
}

void FireEvil::OnFrame() {
  if (isDead_) return;
  transform().Translate(vec3(_direction * speed * engine::Time::deltaTime(), 0.0f));
}

void FireEvil::TakeDamage(int32_t, engine::vec2, engine::SceneObject*, vec3) {
  if (isDead_ || object().IsDestroyed()) return;
  isDead_ = true;
  transform().SetPosition(old_position);
  SoundManager::PlaySfx(deadSound);
  DropItem(object());
  object().SetActive(false);
}

}  // namespace game
