/*
 * Runs an enemy ambush in stages. SetUpCo freezes the listed enemies, the hero's entry starts
 * EnterCo, and OnFrame drives the camera glance and then watches the fight. EnterCo and Glance
 * meet through isCameraLooking: the routine waits on it while Glance moves the camera and clears
 * it. After that the enemies wake all together or group by group, and once none is left
 * KillTheLastEnemyEvent closes the encounter and may give the key.
 */
#include "enemies/GroupEnemySystem.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/IListener.h"
#include "enemies/GroupEnemySystemUI.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Drawable.h"
#include "player/CameraFollow.h"
#include "player/Player.h"

namespace game {

using engine::vec2;
using engine::vec3;

void GroupEnemySystem::DeclareFields(engine::Fields<GroupEnemySystem>& f) {
  f("showEnemyType", &GroupEnemySystem::showEnemyType);
  f("EnemyGroup", &GroupEnemySystem::EnemyGroup);
  f("showOrderGroup", &GroupEnemySystem::showOrderGroup);
  f("sendMessage", &GroupEnemySystem::sendMessage);
  f("trySendAMessage", &GroupEnemySystem::trySendAMessage);
  f("soundShowUp", &GroupEnemySystem::soundShowUp);
  f("soundWarning", &GroupEnemySystem::soundWarning);
  f("soundClean", &GroupEnemySystem::soundClean);
  f("soundGetKey", &GroupEnemySystem::soundGetKey);
  f("targetCameraLook", &GroupEnemySystem::targetCameraLook);
  f("moveCameraSpeed", &GroupEnemySystem::moveCameraSpeed);
  f("getKeyType", &GroupEnemySystem::getKeyType);
}

// Defined by exclusion: whatever is not a listed physics, drawing, animation or sound component
// counts as behaviour. A frozen enemy therefore keeps its picture and colliders while its logic
// stands still, and a new engine component type would be frozen unless it is added here.
bool GroupEnemySystem::IsBehaviour(const engine::Component& c) {
  return !dynamic_cast<const engine::Collider*>(&c) && !dynamic_cast<const engine::RigidBody*>(&c) &&
         !dynamic_cast<const engine::Drawable*>(&c) && !dynamic_cast<const engine::Animator*>(&c) &&
         !dynamic_cast<const engine::AudioSource*>(&c) && !dynamic_cast<const engine::SpringJoint*>(&c);
}

void GroupEnemySystem::OnCreate() {
  auto& siren = object().Add<engine::AudioSource>();
  siren.clip = soundWarning;
  siren.loop = true;
  siren.volume = 1.0f;
  soundWarningScr = &siren;
}

void GroupEnemySystem::OnFirstFrame() {
  mainCamera = engine::FindFirst<CameraFollow>();
  if (engine::AudioSource* s = soundWarningScr.get()) s->clip = soundWarning;
  StartRoutine(SetUpCo());
}

engine::Routine GroupEnemySystem::SetUpCo() {
  co_await engine::NextFrame();
  listEnemyNeedKill.clear();
  listMono.clear();
  for (GroupMiniEnemy& g : EnemyGroup)
    for (auto& r : g.miniGroup) {
      engine::SceneObject* e = r.get();
      if (!e) continue;
      // Only what runs now is frozen, so that waking it leaves off what the level left off.
      for (auto& c : e->components())
        if (IsBehaviour(*c) && c->enabled()) {
          listMono.emplace_back(c.get());
          c->SetEnabled(false);
        }
      // With ShowAll the enemies stand visible but frozen; otherwise they stay hidden until their
      // group is activated.
      e->SetActive(showEnemyType == SHOWENEMYTYPE::ShowAll);
      listEnemyNeedKill.emplace_back(e);
    }
  engine::SceneObject& marker = engine::Create("Last enemy position");
  lastEnemyPosition = &marker;
  // The first group in the order is shown already, still frozen, and ShowNextGroup wakes it after
  // the glance.
  if (!showOrderGroup.empty()) ActivateGroup(showOrderGroup[0]);
}

void GroupEnemySystem::ActivateGroup(int number) {
  // Group numbers start at 1, so 1 means EnemyGroup[0]; a number outside the list does nothing.
  if (number < 1 || number > static_cast<int>(EnemyGroup.size())) return;
  for (auto& r : EnemyGroup[static_cast<size_t>(number - 1)].miniGroup)
    if (engine::SceneObject* e = r.get()) e->SetActive(true);
}

void GroupEnemySystem::OnTriggerEnter(engine::Collider& other) {
  if (isWorked || entered_) return;
  engine::SceneObject* hero = GameManager::Instance ? GameManager::Instance->PlayerObject() : nullptr;
  if (!hero || &other.object() != hero) return;
  StartRoutine(EnterCo());
}

vec3 GroupEnemySystem::LookPoint() const {
  return targetCameraLook ? targetCameraLook->transform().position() : transform().position();
}

engine::Routine GroupEnemySystem::EnterCo() {
  // Entered once: another contact during the glance does not start it over.
  entered_ = true;
  Player* hero = GameManager::Instance ? GameManager::Instance->PlayerAs<Player>() : nullptr;
  if (hero) hero->PausePlayer(true);
  SoundManager::PlaySfx(soundShowUp);
  bool wasFollowing = true;
  if (CameraFollow* cam = mainCamera.get()) {
    cam->SetEnabled(false);
    // The hero pushes the camera from its own update; that stops too while the camera looks away.
    wasFollowing = cam->isFollowing();
    cam->SetisFollowing(false);
    mainCameraStartPoint = cam->transform().position();
  }
  moveCameraPercent = 0.0f;
  moveCameraToTarget = true;
  // Hands the camera to Glance, which OnFrame calls while this is true; the wait below ends when
  // Glance clears it.
  isCameraLooking = true;
  if (GroupEnemySystemUI* ui = GroupEnemySystemUI::Instance.get()) ui->ShowWarning(true);
  SoundManager::PauseMusic(true);
  if (engine::AudioSource* s = soundWarningScr.get()) {
    // The siren is an effect: the sound switch silences it like any other.
    s->volume = SoundManager::SoundVolume();
    s->Play();
  }
  while (isCameraLooking) co_await engine::NextFrame();
  if (CameraFollow* cam = mainCamera.get()) {
    cam->SetEnabled(true);
    cam->SetisFollowing(wasFollowing);
  }
  if (GroupEnemySystemUI* ui = GroupEnemySystemUI::Instance.get()) ui->ShowWarning(false);
  SoundManager::PauseMusic(false);
  if (engine::AudioSource* s = soundWarningScr.get()) s->Stop();
  // The glance lasted many frames, so the kept pointer is compared with the current player before
  // it is used; a hero replaced meanwhile is not touched.
  if (hero && GameManager::Instance && GameManager::Instance->PlayerAs<Player>() == hero)
    hero->PausePlayer(false);
  if (showEnemyType == SHOWENEMYTYPE::OneByOne)
    StartRoutine(ShowNextGroup());
  else
    ShowAllEnemy();
  // From here OnFrame calls Watch; set any earlier, the fight would be judged during the glance.
  isWorked = true;
}

void GroupEnemySystem::OnFrame() {
  if (isCameraLooking) Glance();
  if (isWorked && !isFinishUse) Watch();
}

// Moves the camera to the look point and back, one straight leg each way. moveCameraPercent grows
// by moveCameraSpeed per second, so at a speed of 2 a leg takes at most about half a second, and
// the speed must be above zero for the camera to arrive. The camera keeps its own z throughout.
void GroupEnemySystem::Glance() {
  CameraFollow* cam = mainCamera.get();
  if (!cam) {
    // With the camera gone the flag must still be cleared, or EnterCo would wait forever with the
    // hero paused.
    isCameraLooking = false;
    return;
  }
  moveCameraPercent += moveCameraSpeed * engine::Time::deltaTime();
  const float t = std::clamp(moveCameraPercent, 0.0f, 1.0f);
  const vec3 target(vec2(LookPoint()), mainCameraStartPoint.z);
  engine::Transform& tr = cam->transform();
  if (moveCameraToTarget) {
    tr.SetPosition(mainCameraStartPoint + (target - mainCameraStartPoint) * t);
    // Being within 0.1 units counts as arrived; the percentage then restarts from zero for the way
    // back.
    if (glm::length(vec2(tr.position()) - vec2(target)) <= 0.1f) {
      moveCameraToTarget = false;
      moveCameraPercent = 0.0f;
    }
  } else {
    tr.SetPosition(target + (mainCameraStartPoint - target) * t);
    if (glm::length(vec2(tr.position()) - vec2(mainCameraStartPoint)) <= 0.1f) isCameraLooking = false;
  }
}

void GroupEnemySystem::Watch() {
  int alive = 0;
  for (auto& r : listEnemyNeedKill) {
    engine::SceneObject* e = r.get();
    // Hidden enemies count as not alive, so groups still waiting for their turn do not hold up the
    // current one.
    if (!e || e->IsDestroyed() || !e->activeInHierarchy()) continue;
    ++alive;
    // The marker follows the last living enemy in the list and stays at its final place once
    // nobody is left.
    if (engine::SceneObject* m = lastEnemyPosition.get())
      m->transform().SetPosition(e->transform().position());
  }
  if (alive > 0) return;
  if (showEnemyType == SHOWENEMYTYPE::OneByOne)
    StartRoutine(ShowNextGroup());
  else
    KillTheLastEnemyEvent();
}

void GroupEnemySystem::Wake(engine::SceneObject& enemy) {
  if (!sendMessage) return;
  engine::SendNamed(enemy, trySendAMessage);
  // "IPlay" is the level's play moment: every listener on the enemy hears it.
  for (IListener* l : enemy.GetAll<IListener>()) l->IPlay();
}

void GroupEnemySystem::ShowAllEnemy() {
  std::vector<engine::Ref<engine::SceneObject>> told;
  for (auto& r : listMono) {
    engine::Component* c = r.get();
    if (!c) continue;
    c->SetEnabled(true);
    engine::SceneObject* o = &c->object();
    // An enemy has one listMono entry per frozen behaviour, so those already woken are remembered
    // and each is told only once.
    if (sendMessage && std::find(told.begin(), told.end(), o) == told.end()) {
      told.emplace_back(o);
      Wake(*o);
    }
  }
}

engine::Routine GroupEnemySystem::ShowNextGroup() {
  // Watch asks again every frame while the old group is dead and the new one is still waking. This
  // flag turns those calls away, and because the wrong-order exit leaves it set, the error is
  // logged once.
  if (isShowingNextGroup) co_return;
  isShowingNextGroup = true;
  const int groups = static_cast<int>(EnemyGroup.size());
  // With two groups and the order {2, 1}, turn 0 wakes EnemyGroup[1], turn 1 wakes EnemyGroup[0],
  // and turn 2 finishes the zone.
  if (currentGroup >= groups) {
    KillTheLastEnemyEvent();
    co_return;
  }
  // An order that names no group (0, past the last one, or missing for this turn) is a level
  // mistake: said once, and the zone stays as it is.
  const int n = currentGroup < static_cast<int>(showOrderGroup.size())
                    ? showOrderGroup[static_cast<size_t>(currentGroup)]
                    : 0;
  if (n < 1 || n > groups) {
    engine::log::Error("{}", kWrongOrder);
    co_return;
  }
  ActivateGroup(n);
  std::vector<engine::Ref<engine::SceneObject>> members(EnemyGroup[static_cast<size_t>(n - 1)].miniGroup);
  for (auto& r : members) {
    engine::SceneObject* e = r.get();
    if (!e) continue;
    std::vector<engine::Ref<engine::Component>> frozen;
    for (auto& m : listMono)
      if (engine::Component* c = m.get(); c && &c->object() == e) frozen.emplace_back(c);
    for (auto& m : frozen) {
      if (engine::Component* c = m.get()) c->SetEnabled(true);
      // Behaviours come back one per frame, so an enemy with three of them takes three frames to
      // wake.
      co_await engine::NextFrame();
    }
    // Told once it is wholly awake: a second "Play" could start what it starts twice.
    if (engine::SceneObject* still = r.get()) Wake(*still);
  }
  // Only now does Watch start counting this group alone; members destroyed while the group was
  // waking are left out.
  listEnemyNeedKill.clear();
  for (auto& r : members)
    if (r) listEnemyNeedKill.push_back(r);
  currentGroup += 1;
  // Cleared last, after the list and the turn have moved on, so the next request finds both up to
  // date.
  isShowingNextGroup = false;
}

void GroupEnemySystem::KillTheLastEnemyEvent() {
  if (isFinishUse) return;
  // Stops OnFrame from calling Watch and keeps the sound and the key from being given twice.
  isFinishUse = true;
  SoundManager::PlaySfx(soundClean);
  if (getKeyType == GETKEYTYPE::KEY) {
    if (GameManager* gm = GameManager::Instance.get()) gm->SetisHasKey(true);
    SoundManager::PlaySfx(soundGetKey);
  }
  if (GroupEnemySystemUI* ui = GroupEnemySystemUI::Instance.get()) ui->ShowClean();
}

}  // namespace game
