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
  m("CheckTarget", &Miner::CheckTarget);
  m("BlowUp", &Miner::BlowUp);
}

void Miner::OnCreate() {
  if (!sprite) sprite = Get<engine::SpriteRenderer>();
}

void Miner::OnEnable() {
  if (blowUpOnStart) {
    BlowUp();
    return;
  }
  if (autoCheckPlayer) CallRepeating("CheckTarget", kCheckPeriod, kCheckPeriod);
  if (blinking && imageOn && imageOff) StartRoutine(Blink());
}

void Miner::OnDisable() {
  CancelCalls("CheckTarget");
}

engine::Routine Miner::Blink() {
  for (;;) {
    isImageOn = !isImageOn;
    if (engine::SpriteRenderer* s = sprite.get()) s->sprite = isImageOn ? imageOn : imageOff;
    co_await engine::WaitSeconds(isImageOn ? delayOff : delayOn);
  }
}

void Miner::CheckTarget() {
  if (exploded_) return;
  // A mine on a layer it watches does not see itself.
  engine::Physics::OverlapCircleAll(vec2(transform().position()), checkRadius, targetLayer, hits_);
  for (engine::Collider* c : hits_)
    if (&c->object() != &object()) {
      BlowUp();
      return;
    }
}

void Miner::Init(bool blowUpImmediately, int damageMax, float damageRadius) {
  blowUpOnStart = blowUpImmediately;
  damageFromCenter = damageMax;
  radius = damageRadius;
  if (blowUpImmediately) BlowUp();
}

void Miner::TakeDamage(int32_t, vec2, engine::SceneObject* instigator, vec3) {
  if (instigator == &object()) return;
  BlowUp();
}

void Miner::BlowUp() {
  // Marked first: a neighbour set off by this blast hits back, and finds a spent mine.
  if (exploded_) return;
  exploded_ = true;
  CancelCalls();
  StopAllRoutines();
  const vec3 at = transform().position();
  for (auto& fx : ExplosionFX) PlacePooled(fx, at);
  if (playEarthQuake) engine::ScreenShake::Shake(_eqTime, _eqSpeed, _eqSize);
  if (canMakeDamage) {
    engine::Physics::OverlapCircleAll(vec2(at), std::max(radius, 0.0f), targetLayer, hits_);
    // One blast per object, however many colliders of it are in reach.
    std::vector<std::pair<engine::Ref<engine::SceneObject>, vec2>> targets;
    for (engine::Collider* c : hits_) {
      engine::SceneObject* o = &c->object();
      if (o == &object()) continue;
      if (std::any_of(targets.begin(), targets.end(), [o](auto& t) { return t.first.get() == o; })) continue;
      targets.emplace_back(o, c->bounds().center());
    }
    for (auto& [ref, point] : targets) {
      engine::SceneObject* o = ref.get();
      if (!o || o->IsDestroyed()) continue;
      if (canFreezeEnemy)
        if (ICanFreeze* f = o->Get<ICanFreeze>()) f->Freeze(&object());
      if (!ref) continue;
      if (ICanTakeDamage* d = o->Get<ICanTakeDamage>())
        d->TakeDamage(damageFromCenter, vec2(0.0f), &object(), vec3(point, 0.0f));
    }
  }
  SoundManager::PlaySfx(soundDestroy);
  engine::Destroy(object());
}

}  // namespace game
