/*
 * Lays out a row of clones at the start, then polls a box for the hero until one overlap fires the
 * trap for good. FireCo then goes through spearList and gives each spear a SimplePathedMoving,
 * which does the actual moving with the trap's waypoints and speed. The list must therefore be
 * filled before the first check, as OnFirstFrame does.
 */
#include "level/SpearTrap.h"

#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "level/SimplePathedMoving.h"

namespace game {

using engine::vec2;
using engine::vec3;

void SpearTrap::DeclareFields(engine::Fields<SpearTrap>& f) {
  f("spearObj", &SpearTrap::spearObj);
  f("numberOfSpear", &SpearTrap::numberOfSpear);
  f("widthOfSpear", &SpearTrap::widthOfSpear);
  f("arrangeToRight", &SpearTrap::arrangeToRight);
  f("offset", &SpearTrap::offset);
  f("localWaypoints", &SpearTrap::localWaypoints);
  f("speed", &SpearTrap::speed);
  f("delayWarning", &SpearTrap::delayWarning);
  f("delayPerSpear", &SpearTrap::delayPerSpear);
  f("sound", &SpearTrap::sound);
  f("checkSize", &SpearTrap::checkSize);
  f("checkOffset", &SpearTrap::checkOffset);
}

void SpearTrap::DeclareMethods(engine::Methods<SpearTrap>& m) {
  m("SetupSpear", &SpearTrap::SetupSpear);
  m("CheckPlayerInvoke", &SpearTrap::CheckPlayerInvoke);
}

void SpearTrap::OnFirstFrame() {
  SetupSpear();
  // A hero already inside the box fires the trap at once, and then the timer is not started at
  // all.
  CheckPlayerInvoke();
  if (!fired_) CallRepeating("CheckPlayerInvoke", 0.1f, 0.1f);
}

void SpearTrap::SetupSpear() {
  spearList.clear();
  engine::SceneObject* tpl = spearObj.get();
  if (!tpl) return;
  const float side = arrangeToRight ? 1.0f : -1.0f;
  const vec3 at = transform().position();
  for (int i = 0; i < numberOfSpear; ++i) {
    // With the default width of 0.3 and arrangeToRight off, the spears stand at 0, -0.3, -0.6 and
    // so on from the offset, the first one 0.5 higher than the rest.
    vec2 p = vec2(at) + offset + vec2(side * widthOfSpear * static_cast<float>(i), i == 0 ? 0.5f : 0.0f);
    engine::SceneObject& s = engine::Clone(*tpl, vec3(p, 0.0f), tpl->transform().rotation(), &object());
    s.transform().SetPosition(vec3(p, 0.0f));
    spearList.emplace_back(&s);
  }
}

void SpearTrap::CheckPlayerInvoke() {
  if (fired_) return;
  const engine::LayerMask players =
      GameManager::Instance ? GameManager::Instance->playerLayer : engine::LayerMask();
  const vec2 center = vec2(transform().position() + checkOffset);
  if (!engine::Physics::OverlapBox(center, checkSize, 0.0f, players)) return;
  fired_ = true;
  CancelCalls("CheckPlayerInvoke");
  StartRoutine(FireCo());
}

engine::Routine SpearTrap::FireCo() {
  for (size_t i = 0; i < spearList.size(); ++i) {
    SoundManager::PlaySfx(sound);
    if (engine::SceneObject* s = spearList[i].get()) {
      // Init has to follow the Add directly, before the mover's first frame reads these values. As
      // it neither loops nor cycles, each spear runs the path once.
      auto& mover = s->Add<SimplePathedMoving>();
      mover.Init(0.0f, speed, localWaypoints, false);
    }
    // With the default delays the spears leave at about 0, 0.5, 0.6, 0.7 and 0.8 seconds. A spear
    // that is gone still takes up its turn.
    co_await engine::WaitSeconds(i == 0 ? delayWarning : delayPerSpear);
  }
}

}  // namespace game
