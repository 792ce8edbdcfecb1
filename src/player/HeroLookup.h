#pragma once
// Where the camera and the controls find the hero: the game manager's hero, or, before the game
// manager has one, the first hero in the scene.
#include "core/GameManager.h"
#include "core/IHero.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace game {

inline engine::SceneObject* FindHeroObject() {
  if (GameManager* gm = GameManager::Instance.get())
    if (engine::SceneObject* o = gm->PlayerObject()) return o;
  if (auto* c = dynamic_cast<engine::Component*>(engine::FindFirst<IHero>())) return &c->object();
  return nullptr;
}

// The hero's object when `o` is the hero or one of its parts (a collider on a child).
inline engine::SceneObject* HeroObjectOf(engine::SceneObject& o) {
  for (engine::SceneObject* s = &o; s; s = s->parent())
    if (s->Get<IHero>()) return s;
  return nullptr;
}

// The hero's object when `c` is its body or a solid part of it. A trigger the hero carries (the
// magnet's field, a few units around it) is not the hero arriving.
inline engine::SceneObject* HeroBodyOf(engine::Collider& c) {
  return c.isTrigger() ? nullptr : HeroObjectOf(c.object());
}

// The level is being played (the game manager is in Playing).
inline bool LevelPlaying() {
  GameManager* gm = GameManager::Instance.get();
  return gm && gm->State == GameState::Playing;
}

}  // namespace game
