/*
 * Takes the flame through a single pass. OnFirstFrame() picks the effect set, switches the effects
 * and the hit box off, moves the object to the ground below the hero and books TurnOn(), which
 * enables the box, plays the effects and books TurnOff(). OnTriggerEnter() does not look at lit_,
 * so it relies on the box being enabled just while the flame burns.
 */
#include "enemies/Boss_SuperAttackFlame.h"

#include "core/GameManager.h"
#include "core/ICanTakeDamage.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "player/Player.h"

namespace game {

using engine::vec2;
using engine::vec3;

void Boss_SuperAttackFlame::DeclareFields(engine::Fields<Boss_SuperAttackFlame>& f) {
  f("layerGround", &Boss_SuperAttackFlame::layerGround);
  f("timeOn", &Boss_SuperAttackFlame::timeOn);
  f("timeOff", &Boss_SuperAttackFlame::timeOff);
  f("damage", &Boss_SuperAttackFlame::damage);
  f("beginParticSys", &Boss_SuperAttackFlame::beginParticSys);
  f("effectChoose", &Boss_SuperAttackFlame::effectChoose);
  f("FX1", &Boss_SuperAttackFlame::FX1);
  f("FX2", &Boss_SuperAttackFlame::FX2);
  f("FX3", &Boss_SuperAttackFlame::FX3);
  f("ParticlsSys", &Boss_SuperAttackFlame::ParticlsSys);
  f("sound", &Boss_SuperAttackFlame::sound);
}

void Boss_SuperAttackFlame::DeclareMethods(engine::Methods<Boss_SuperAttackFlame>& m) {
  m("TurnOn", &Boss_SuperAttackFlame::TurnOn);
  m("TurnOff", &Boss_SuperAttackFlame::TurnOff);
}

void Boss_SuperAttackFlame::OnFirstFrame() {
  // The chosen set replaces whatever list ParticlsSys received from data.
  switch (effectChoose) {
    case EffectType::Effect1:
      ParticlsSys = FX1;
      break;
    case EffectType::Effect2:
      ParticlsSys = FX2;
      break;
    case EffectType::Effect3:
      ParticlsSys = FX3;
      break;
  }
  for (auto* set : {&FX1, &FX2, &FX3, &ParticlsSys})
    for (auto& p : *set)
      if (engine::ParticleSystem* s = p.get()) s->object().SetActive(false);
  box2D = Get<engine::BoxCollider>();
  if (engine::BoxCollider* b = box2D.get()) b->SetEnabled(false);
  GameManager* gm = GameManager::Instance.get();
  Player* hero = gm ? gm->PlayerAs<Player>() : nullptr;
  if (!hero) return;
  // The ray starts 1 unit above the hero's position and is 10 long: with him at y = 2 it runs from
  // 3 down to -7, so ground more than 9 below him is not found.
  const vec2 from = vec2(hero->transform().position()) + vec2(0.0f, 1.0f);
  const engine::RaycastHit hit = engine::Physics::Raycast(from, vec2(0.0f, -1.0f), 10.0f, layerGround);
  if (!hit) return;  // over a pit: it stays dark
  transform().SetPosition(vec3(hit.point, 0.0f));
  CallLater("TurnOn", timeOn);
}

void Boss_SuperAttackFlame::TurnOn() {
  // TurnOff() does not clear lit_, so a second call does nothing, even after the flame has gone
  // out.
  if (lit_) return;
  lit_ = true;
  if (engine::BoxCollider* b = box2D.get()) b->SetEnabled(!hitPlayer);
  for (auto& p : ParticlsSys)
    if (engine::ParticleSystem* s = p.get()) {
      s->object().SetActive(true);
      s->Play();
    }
  SoundManager::PlaySfx(sound);
  CallLater("TurnOff", timeOff);
}

void Boss_SuperAttackFlame::TurnOff() {
  for (auto& p : ParticlsSys)
    if (engine::ParticleSystem* s = p.get()) s->Stop();
  if (engine::ParticleSystem* s = beginParticSys.get()) {
    s->Stop();
    s->object().SetActive(false);
  }
  if (engine::BoxCollider* b = box2D.get()) b->SetEnabled(false);
}

void Boss_SuperAttackFlame::OnTriggerEnter(engine::Collider& other) {
  if (hitPlayer) return;
  Player* hero = other.object().Get<Player>();
  if (!hero) return;
  const int hiding = engine::Layers::Index("HidingZone");
  // A hero on the hiding layer is spared without using up the single hit, since hitPlayer stays
  // false. A negative index skips this check.
  if (hiding >= 0 && hero->object().layer() == hiding) return;
  hero->TakeDamage(damage, vec2(0.0f), &object(), vec3(0.0f));
  hitPlayer = true;
  if (engine::BoxCollider* b = box2D.get()) b->SetEnabled(false);
}

}  // namespace game
