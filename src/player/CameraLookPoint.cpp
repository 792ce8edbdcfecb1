/*
 * Runs a one-time scripted look when the hero enters the trigger. OnTriggerEnter starts WorkCo,
 * which freezes the hero, hides the controls and stops the camera's own following, then plays its
 * moves one after another through MoveLinear. At the end it hands everything back. The routine
 * spans many frames, so objects are held by Ref and checked again after each wait.
 */
#include "player/CameraLookPoint.h"

#include "core/GameManager.h"
#include "core/IMenuFlow.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "player/CameraFollow.h"
#include "player/HeroLookup.h"
#include "player/Player.h"

namespace game {

namespace {

// The on-screen controls are shown and hidden by the in-level menus.
void TurnController(bool on) {
  IMenuFlow* menus = nullptr;
  if (GameManager* gm = GameManager::Instance.get()) menus = gm->menuManager.get();
  if (!menus) menus = engine::FindFirst<IMenuFlow>();
  // The menu interface is cast across to its component to reach the scene object; with no menu
  // found the cast gives null and nothing is sent.
  if (auto* c = dynamic_cast<engine::Component*>(menus)) engine::SendNamed(c->object(), "TurnController", on);
}

// The enemy-wave warning banner, wherever the level has one.
void ShowWaveWarning(bool on) {
  // Banners are collected first and called after the walk, so ShowWarning never runs in the middle
  // of the traversal. Each Ref is checked again in case an earlier call removed that banner.
  std::vector<engine::Ref<engine::Component>> banners;
  engine::Runtime::Get().ForEachObject([&](engine::SceneObject& o) {
    for (auto& c : o.components())
      if (c->type().name == "GroupEnemySystemUI") banners.emplace_back(c.get());
  });
  for (auto& b : banners)
    if (b) b->Call("ShowWarning", on);
}

void FreezeHero(engine::SceneObject* hero, bool on) {
  if (!hero) return;
  if (Player* p = hero->Get<Player>())
    p->Frozen(on);
  else
    engine::SendNamed(*hero, "Frozen", on);
}

}  // namespace

void CameraLookPoint::DeclareFields(engine::Fields<CameraLookPoint>& f) {
  f("setCameraLimitMin", &CameraLookPoint::setCameraLimitMin);
  f("setCameraLimitMax", &CameraLookPoint::setCameraLimitMax);
  f("movePlayerToPoint", &CameraLookPoint::movePlayerToPoint);
  f("activeGate", &CameraLookPoint::activeGate);
  f("changeGameMusic", &CameraLookPoint::changeGameMusic);
  f("soundShowUp", &CameraLookPoint::soundShowUp);
  f("cameraMoveToSpeed", &CameraLookPoint::cameraMoveToSpeed);
  f("cameraMoveBackSpeed", &CameraLookPoint::cameraMoveBackSpeed);
  f("movePlayerSpeed", &CameraLookPoint::movePlayerSpeed);
  f("delayGate", &CameraLookPoint::delayGate);
  f("targetCameraLook", &CameraLookPoint::targetCameraLook);
  f("limitMinPos", &CameraLookPoint::limitMinPos);
  f("limitMaxPos", &CameraLookPoint::limitMaxPos);
  f("movePlayerToPointPos", &CameraLookPoint::movePlayerToPointPos);
  f("theGate", &CameraLookPoint::theGate);
  f("newMusic", &CameraLookPoint::newMusic);
  f("isWorked", &CameraLookPoint::isWorked);
}

void CameraLookPoint::OnFirstFrame() {
  mainCamera = CameraFollow::Instance;
}

void CameraLookPoint::OnTriggerEnter(engine::Collider& other) {
  if (isWorked) return;
  engine::SceneObject* hero = HeroBodyOf(other);
  if (!hero) return;
  // Set before the routine starts, so another contact during the look cannot start a second one.
  isWorked = true;
  StartRoutine(WorkCo(hero));
}

engine::Routine CameraLookPoint::MoveLinear(engine::Ref<engine::SceneObject> obj, engine::vec3 from,
                                            engine::vec3 to, float speed) {
  float p = 0.0f;
  while (p < 1.0f) {
    // Progress is a fraction of the path, not a distance: speed 2 takes half a second however far
    // apart the ends are. The clamp makes the last step land exactly on the end point.
    p = engine::math::Clamp01(p + engine::Time::deltaTime() * speed);
    if (engine::SceneObject* o = obj.get()) o->transform().SetPosition(glm::mix(from, to, p));
    // A speed of 0 or less never arrives; stop rather than hold the level forever.
    if (speed <= 0.0f) break;
    co_await engine::NextFrame();
  }
}

engine::Routine CameraLookPoint::WorkCo(engine::Ref<engine::SceneObject> hero) {
  if (!mainCamera) mainCamera = CameraFollow::Instance;
  // This raw pointer is used only before the first wait; later steps go through mainCamera, which
  // is tested each time.
  CameraFollow* cam = mainCamera.get();
  if (cam) {
    // Writes the follower's working box directly and only in x, leaving its vertical limits and
    // its stored limit fields alone. A later SetLimits call replaces these values.
    if (setCameraLimitMin && limitMinPos) cam->_min.x = limitMinPos->transform().position().x;
    if (setCameraLimitMax && limitMaxPos) cam->_max.x = limitMaxPos->transform().position().x;
  }

  FreezeHero(hero.get(), true);
  TurnController(false);
  SoundManager::PlaySfx(soundShowUp);
  engine::Ref<engine::SceneObject> camObj;
  if (cam) {
    // Following must be off before the camera is moved here, or its follow steps would pull it
    // back to the hero.
    cam->SetisFollowing(false);
    mainCameraStartPoint = cam->transform().position();
    camObj = &cam->object();
  }
  SoundManager::PauseMusic(true);
  ShowWaveWarning(true);

  if (camObj) {
    engine::vec3 start = mainCameraStartPoint;
    engine::vec3 look = start;
    if (targetCameraLook) {
      engine::vec3 t = targetCameraLook->transform().position();
      // Keeps the camera's own z, so it slides across the scene without changing depth.
      look = {t.x, t.y, start.z};
    }
    co_await MoveLinear(camObj, start, look, cameraMoveToSpeed);

    engine::vec3 back = mainCameraStartPoint;
    // With a new left limit the camera returns to where its left edge rests on that limit: 20 with
    // half width 8.9 gives x 28.9. Otherwise it goes back to its starting point.
    if (setCameraLimitMin && mainCamera)
      back = {mainCamera->_min.x + mainCamera->CameraHalfWidth(), start.y, start.z};
    // Starts from where the camera really is, since a speed of zero or less ends the first move
    // before it arrives.
    engine::vec3 from = camObj ? camObj->transform().position() : look;
    co_await MoveLinear(camObj, from, back, cameraMoveBackSpeed);
  }

  if (movePlayerToPoint && hero && movePlayerToPointPos) {
    engine::vec3 from = hero->transform().position();
    engine::vec3 p = movePlayerToPointPos->transform().position();
    // The hero keeps its own height, so the walk is purely sideways even if the marker sits higher
    // or lower.
    co_await MoveLinear(hero, from, {p.x, from.y, p.z}, movePlayerSpeed);
  }

  if (activeGate) {
    if (theGate) theGate->SetActive(true);
    // The delay applies whenever activeGate is set, even with no gate object assigned.
    co_await engine::WaitSeconds(delayGate);
  }

  if (changeGameMusic) SoundManager::PlayMusic(newMusic, 1.0f);

  // Undoes the switches made at the start. An early exit added above would have to do the same, or
  // the hero would stay frozen with the controls hidden.
  if (mainCamera) mainCamera->SetisFollowing(true);
  ShowWaveWarning(false);
  SoundManager::PauseMusic(false);
  FreezeHero(hero.get(), false);
  TurnController(true);
}

}  // namespace game
