/*
 * Runs a mine from waiting to explosion. OnEnable either blows it up at once or starts the
 * repeated CheckPlayer search and the Blink routine; a find, a hit from something else or Init can
 * then lead to BlowUp. BlowUp works once, guarded by exploded_, and ends by destroying the object.
 * The search and the blast share the target layers and the hits_ buffer, each query using its own
 * radius.
 */
#include "enemies/Miner.h"

#include <algorithm>

#include "core/ICanFreeze.h"
#include "enemies/EnemyPooling.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ScreenShake.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

using engine::vec2;
using engine::vec3;

void Miner::DeclareFields(engine::Fields<Miner>& f) {
  f("blowUpOnStart", &Miner::blowUpOnStart);
  f("sprite", &Miner::sprite);
  f("blinking", &Miner::blinking);
  f("imageOn", &Miner::imageOn);
  f("imageOff", &Miner::imageOff);
  f("delayOn", &Miner::delayOn);
  f("delayOff", &Miner::delayOff);
  f("ExplosionFX", &Miner::ExplosionFX);
  f("soundDestroy", &Miner::soundDestroy);
  f("autoCheckPlayer", &Miner::autoCheckPlayer);
  f("checkRadius", &Miner::checkRadius);
  f("canMakeDamage", &Miner::canMakeDamage);
  f("canFreezeEnemy", &Miner::canFreezeEnemy);
  f("damageFromCenter", &Miner::damageFromCenter);
  f("radius", &Miner::radius);
  f("targetLayer", &Miner::targetLayer);
  f("playEarthQuake", &Miner::playEarthQuake);
  f("_eqTime", &Miner::_eqTime);
  f("_eqSpeed", &Miner::_eqSpeed);
  f("_eqSize", &Miner::_eqSize);
}

void Miner::DeclareMethods(engine::Methods<Miner>& m) {
  m("CheckPlayer", &Miner::CheckPlayer);
}

void Miner::OnCreate() {
  if (!sprite) sprite = Get<engine::SpriteRenderer>();
}

void Miner::OnEnable() {
  // A mine set to go off at once needs neither the search nor the blinking, so neither is started.
  if (blowUpOnStart) {
    BlowUp();
    return;
  }
  if (autoCheckPlayer) CallRepeating("CheckPlayer", 0.1f, 0.1f);
  if (blinking && sprite && (imageOn || imageOff)) StartRoutine(Blink());
}

void Miner::OnDisable() {
  CancelCalls("CheckPlayer");
}

void Miner::Init(bool blowUpImmediately, int damageMax, float damageRadius) {
  // The values are stored before the blast because BlowUp reads the damage and radius from these
  // fields.
  blowUpOnStart = blowUpImmediately;
  damageFromCenter = damageMax;
  radius = damageRadius;
  if (blowUpImmediately) BlowUp();
}

void Miner::CheckPlayer() {
  if (exploded_) return;
  engine::Physics::OverlapCircleAll(vec2(transform().position()), checkRadius, targetLayer, hits_);
  // The mine's own body may lie on a target layer: it does not set itself off.
  for (engine::Collider* c : hits_)
    if (&c->object() != &object() && !c->object().transform().IsChildOf(transform())) {
      BlowUp();
      return;
    }
}

engine::Routine Miner::Blink() {
  for (;;) {
    // The mine starts on its lit picture. With the default delays it is lit for 0.2 s and unlit
    // for 0.8 s, a cycle of one second that runs until the routine is stopped.
    isImageOn = true;
    if (engine::SpriteRenderer* s = sprite.get()) s->sprite = imageOn;
    co_await engine::WaitSeconds(delayOff);
    isImageOn = false;
    if (engine::SpriteRenderer* s = sprite.get()) s->sprite = imageOff;
    co_await engine::WaitSeconds(delayOn);
  }
}

void Miner::TakeDamage(int32_t, vec2, engine::SceneObject* instigator, vec3) {
  // The mine names its own object as instigator when it deals damage, so a hit carrying that
  // object is its own blast. The amount does not matter: any other hit sets it off.
  if (instigator == &object()) return;
  BlowUp();
}

void Miner::BlowUp() {
  // Marked first: a neighbour this blast sets off hits this mine back and finds it spent.
  if (exploded_ || IsDestroyed() || object().IsDestroyed()) return;
  exploded_ = true;
  CancelCalls("CheckPlayer");
  StopAllRoutines();
  const vec3 at = transform().position();
  for (auto& fx : ExplosionFX) PlacePooled(fx, at);
  if (playEarthQuake) engine::ScreenShake::Shake(_eqTime, _eqSpeed, _eqSize);
  if (canMakeDamage) {
    // A negative radius is treated as zero.
    engine::Physics::OverlapCircleAll(vec2(at), std::max(radius, 0.0f), targetLayer, hits_);
    // One hit per object, however many colliders it has in reach; the list is kept by reference
    // since a hit may remove what it hits.
    std::vector<engine::Ref<engine::SceneObject>> targets;
    for (engine::Collider* c : hits_) {
      // Duplicates are judged by object, not by collider: a target with three colliders in reach
      // is listed once and hurt once.
      engine::SceneObject* o = &c->object();
      if (o == &object()) continue;
      if (std::find_if(targets.begin(), targets.end(), [o](auto& r) { return r.get() == o; }) !=
          targets.end())
        continue;
      targets.emplace_back(o);
    }
    for (auto& r : targets) {
      engine::SceneObject* o = r.get();
      // An earlier hit in this loop may have removed this target, for instance a neighbouring mine
      // that blew up in turn.
      if (!o || o->IsDestroyed()) continue;
      if (canFreezeEnemy)
        if (ICanFreeze* f = o->Get<ICanFreeze>()) f->Freeze(&object());
      // The damage does not fall off with distance: at the default 100, a target at the edge takes
      // the same 100 as one at the centre. No push is given, and the target's own position serves
      // as the hit point.
      if (ICanTakeDamage* d = o->Get<ICanTakeDamage>())
        d->TakeDamage(damageFromCenter, vec2(0.0f), &object(), o->transform().position());
    }
  }
  SoundManager::PlaySfx(soundDestroy);
  engine::Destroy(object());
}

}  // namespace game
