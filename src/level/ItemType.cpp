/*
 * Runs a collectible from its first frame until it is taken or its time runs out. Init has to come
 * before that first frame, because StartCo reads `gravity` once there and picks between a resting
 * trigger and a thrown body. StartCo sets `allowCollect` when the item may be taken. Collect
 * refuses until then; afterwards it gives the reward for the type and destroys the object.
 */
#include "level/ItemType.h"

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/RemoteConfigManager.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "level/PickupHelper.h"
#include "player/Player.h"

namespace game {

using engine::vec2;
using engine::vec3;

void ItemType::DeclareFields(engine::Fields<ItemType>& f) {
  f("itemType", &ItemType::itemType);
  f("amount", &ItemType::amount);
  f("soundVol", &ItemType::soundVol);
  f("sound", &ItemType::sound);
  f("gravity", &ItemType::gravity);
  f("timeLiveAfterSpawned", &ItemType::timeLiveAfterSpawned);
  f("forceSpawn", &ItemType::forceSpawn);
  f("effect", &ItemType::effect);
  f("isCollected", &ItemType::isCollected);
  f("allowCollect", &ItemType::allowCollect);
}

void ItemType::OnFirstFrame() {
  StartRoutine(StartCo());
}

void ItemType::Init(bool useGravity, vec2 pushForce) {
  gravity = useGravity;
  if (pushForce != vec2(0.0f)) forceSpawn = pushForce;
}

engine::Routine ItemType::StartCo() {
  if (!gravity) {
    // Placed in the level: a pickup area that stays until collected.
    if (engine::Collider* c = Get<engine::Collider>()) c->SetIsTrigger(true);
    allowCollect = true;
    co_return;
  }
  MakeDroppedBody();
  co_await engine::WaitSeconds(0.1f);
  // Held as a Ref and tested on each pass, so the wait also ends if the body goes away in flight.
  engine::Ref<engine::RigidBody> rig(Get<engine::RigidBody>());
  while (rig && rig->velocity().y > 0.0f) co_await engine::NextFrame();
  allowCollect = true;
  co_await engine::WaitSeconds(timeLiveAfterSpawned);
  engine::Destroy(object());
}

// A dropped item keeps its trigger as the pickup area and gets a dynamic body with a solid circle
// on a child, so that it flies, falls and comes to rest on the ground.
void ItemType::MakeDroppedBody() {
  engine::RigidBody* rig = Get<engine::RigidBody>();
  if (!rig) rig = &object().Add<engine::RigidBody>();
  rig->SetBodyType(engine::RigidBodyType::Dynamic);
  rig->SetFreezeRotation(true);
  // The sign is dropped to keep the range in order: the default -5 gives a launch speed between -5
  // and 5.
  const float range = std::fabs(forceSpawn.x);
  rig->SetVelocity({engine::Random::Range(-range, range), forceSpawn.y});

  // Fallback for a missing collider or empty bounds. A 1.0 by 0.5 area gives 0.5 * 0.5 * 0.8 = 0.2
  // instead.
  float radius = 0.25f;
  engine::Collider* area = Get<engine::Collider>();
  if (area) {
    area->SetIsTrigger(true);
    engine::Bounds b = area->bounds();
    vec2 size = b.max - b.min;
    if (size.x > 0.0f && size.y > 0.0f) radius = 0.5f * std::min(size.x, size.y) * kBodyShare;
  }
  engine::SceneObject& body = engine::Create("Body", &object());
  body.SetLayer(object().layer());
  body.transform().SetLocalPosition(area ? vec3(area->offset(), 0.0f) : vec3(0.0f));
  const vec3 scale = object().transform().lossyScale();
  // The radius was measured on the scaled bounds, but the child inherits the scale, so it is
  // divided out: 0.2 under a scale of 2 becomes 0.1. A zero scale skips the division.
  const float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
  body.Add<engine::CircleCollider>().SetRadius(s > 0.0f ? radius / s : radius);
}

void ItemType::Collect() {
  // Contact steps repeat while the hero touches the item, so a call refused during the rise is
  // made again later; `isCollected` stops a second reward.
  if (!allowCollect || isCollected) return;
  isCollected = true;
  switch (itemType) {
    case Type::coin:
      GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() +
                                 RemoteConfigManager::Document().CoinCollect_Multiplier);
      break;
    case Type::dart:
      if (GameManager* gm = GameManager::Instance.get()) gm->AddBullet(amount);
      break;
    case Type::hearth:
      if (Player* hero = PickupHelper::Hero())
        hero->GiveHealth(RemoteConfigManager::Document().BloodCollect, &object());
      break;
    case Type::tripleDart:
      if (Player* hero = PickupHelper::Hero()) hero->SetTripleDarts();
      break;
  }
  SoundManager::PlaySfx(sound, soundVol);
  PickupHelper::PooledEffect(effect, transform().position());
  engine::Destroy(object());
}

}  // namespace game
