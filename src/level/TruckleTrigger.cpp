/*
 * Looks into its box every frame but calls the controller only when the answer changes, so each
 * PlayerStandOn is followed by one PlayerLeave before the next. `detected` holds the last answer.
 */
#include "level/TruckleTrigger.h"

#include <vector>

#include "core/GameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "level/SimpleGravityObject.h"
#include "level/TruckleController.h"
#include "player/Player.h"

namespace game {

void TruckleTrigger::DeclareFields(engine::Fields<TruckleTrigger>& f) {
  f("detectLayer", &TruckleTrigger::detectLayer);
  f("pos", &TruckleTrigger::pos);
  f("truckleController", &TruckleTrigger::truckleController);
  f("checkSize", &TruckleTrigger::checkSize);
  f("offset", &TruckleTrigger::offset);
}

void TruckleTrigger::OnFrame() {
  const engine::vec2 at = engine::vec2(transform().position()) + offset;
  engine::Collider* hit = engine::Physics::OverlapBox(at, checkSize, 0.0f, detectLayer);
  bool stood = false;
  bool crate = false;
  if (hit) {
    crate = hit->object().Get<SimpleGravityObject>() != nullptr;
    Player* hero = GameManager::Instance ? GameManager::Instance->PlayerAs<Player>() : nullptr;
    // The hero comes from the game manager and is not compared with the hit; the height test rules
    // out a hero standing lower than this sensor.
    const bool heroAbove =
        hero && hero->isGrounded() && hero->transform().position().y > transform().position().y;
    stood = heroAbove || crate;
  }
  TruckleController* c = truckleController.get();
  if (stood && !detected) {
    // The kind of load is reported only on arrival: a crate that joins a standing hero later sends
    // nothing new.
    if (c) c->PlayerStandOn(pos == TRUCKLEPOS::RIGHT, crate);
    detected = true;
  } else if (!stood && detected) {
    if (c) c->PlayerLeave();
    detected = false;
  }
}

}  // namespace game
