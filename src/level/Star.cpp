/*
 * Steps the coin toward wherever the hero is now, scaling the step by frame time so the pace does
 * not depend on frame rate.
 */
#include "level/Star.h"

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "level/PickupHelper.h"
#include "player/Player.h"

namespace game {

void Star::OnFrame() {
  Player* hero = PickupHelper::Hero();
  if (!hero) return;
  engine::Transform& t = transform();
  t.SetPosition(engine::math::MoveTowards(t.position(), hero->transform().position(),
                                          speed * engine::Time::deltaTime()));
}

}  // namespace game
