#include "enemies/CloseGateBoss.h"

#include "core/GameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "player/HeroLookup.h"

namespace game {

using engine::vec3;

void RegisterMoveTypeNames() {
  engine::EnumNames<MoveType>::Set({"Up2Down", "Down2Up"});
}

void CloseGateBoss::DeclareFields(engine::Fields<CloseGateBoss>& f) {
  f("sound", &CloseGateBoss::sound);
  f("moveType", &CloseGateBoss::moveType);
  f("active", &CloseGateBoss::active);
  f("TheGate", &CloseGateBoss::TheGate);
  f("topLocalPos", &CloseGateBoss::topLocalPos);
  f("bottomLocalPos", &CloseGateBoss::bottomLocalPos);
  f("openManual", &CloseGateBoss::openManual);
}

void CloseGateBoss::DeclareMethods(engine::Methods<CloseGateBoss>& m) {
  m("ActiveTheGate", &CloseGateBoss::ActiveTheGate);
  m("SetManual", &CloseGateBoss::SetManual);
}

void CloseGateBoss::OnFirstFrame() {
  KeepOpenPosition();
}

void CloseGateBoss::KeepOpenPosition() {
  // Where the gate stands before it first shuts is where it goes back to.
  if (haveOpenPos_) return;
  if (engine::SceneObject* g = TheGate.get()) {
    openPos_ = g->transform().position();
    haveOpenPos_ = true;
  }
}

void CloseGateBoss::OnTriggerEnter(engine::Collider& other) {
  if (openManual || active) return;
  // Only the hero's own body shuts it: his coin magnet is a trigger that reaches a few units
  // ahead of him and would drop the gate while he still stands outside the doorway.
  if (!HeroBodyOf(other)) return;
  ActiveTheGate();
}

void CloseGateBoss::ActiveTheGate() {
  if (active) return;
  KeepOpenPosition();
  active = true;
  reopening_ = false;
  SoundManager::PlaySfx(sound);
}

vec3 CloseGateBoss::ClosedPosition() const {
  const float y = transform().position().y + (moveType == MoveType::Up2Down ? bottomLocalPos : topLocalPos);
  const float x = TheGate ? TheGate->transform().position().x : openPos_.x;
  return {x, y, 0.0f};
}

void CloseGateBoss::StepTowards(vec3 target) {
  engine::SceneObject* g = TheGate.get();
  if (!g) return;
  g->transform().SetPosition(engine::math::MoveTowards(g->transform().position(), target, kStepPerFrame));
}

void CloseGateBoss::OnFrame() {
  if (active) {
    StepTowards(ClosedPosition());
  } else if (reopening_) {
    StepTowards(openPos_);
    if (TheGate && TheGate->transform().position() == openPos_) reopening_ = false;
  }
}

void CloseGateBoss::IOnRespawn() {
  // The hero is put back at his checkpoint right after this moment; the arena is on this
  // trigger's side of the gate.
  if (!active || !TheGate || !haveOpenPos_) return;
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  const float gateX = openPos_.x;
  const bool arenaRight = transform().position().x >= gateX;
  const bool heroRight = gm->currentCheckpoint.x >= gateX;
  if (arenaRight == heroRight) return;
  active = false;
  reopening_ = true;
}

}  // namespace game
