/*
 * Clones a horizontal row of bullets on its first frame, keeps references to them and launches
 * them together straight down after the delay. Init only stores values, so it has to run before
 * the first frame for a new count, spacing or delay to shape the row.
 */
#include "enemies/FallingProjectileBullet.h"

#include "enemies/FallingProjectileBulletBullet.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace game {

using engine::vec3;

void FallingProjectileBullet::DeclareFields(engine::Fields<FallingProjectileBullet>& f) {
  f("bullet", &FallingProjectileBullet::bullet);
  f("speed", &FallingProjectileBullet::speed);
  f("delay", &FallingProjectileBullet::delay);
  f("space", &FallingProjectileBullet::space);
  f("numberBullet", &FallingProjectileBullet::numberBullet);
}

void FallingProjectileBullet::DeclareMethods(engine::Methods<FallingProjectileBullet>& m) {
  m("Action", &FallingProjectileBullet::Action);
}

void FallingProjectileBullet::Init(int _numberBullet, float _delay, float _speed, float _space) {
  numberBullet = _numberBullet;
  delay = _delay;
  speed = _speed;
  space = _space;
}

void FallingProjectileBullet::OnFirstFrame() {
  const int n = numberBullet > 0 ? numberBullet : 0;
  // Moves this object to the leftmost place: 4 bullets 1.5 apart shift it by -2.25, and the
  // bullets then stand at -2.25, -0.75, 0.75 and 2.25 from the original centre.
  transform().Translate(vec3(-space * static_cast<float>(n - 1) * 0.5f, 0.0f, 0.0f), engine::Space::World);
  vec3 at = transform().position();
  bullets.clear();
  if (bullet)
    for (int i = 0; i < n; ++i) {
      engine::SceneObject& b = engine::Clone(*bullet, at + vec3(space * static_cast<float>(i), 0.0f, 0.0f),
                                             engine::quat(1, 0, 0, 0));
      if (auto* fb = b.Get<FallingProjectileBulletBullet>()) bullets.emplace_back(fb);
    }
  CallLater("Action", delay);
}

void FallingProjectileBullet::Action() {
  // Sharing this object as owner is what lets the bullets recognise and ignore each other.
  for (auto& r : bullets)
    if (FallingProjectileBulletBullet* b = r.get()) b->Action(engine::vec2(0.0f, -1.0f), speed, &object());
}

}  // namespace game
