#pragma once
// A crate: falls under its own simple gravity through a Controller2D, slows down sideways, is
// shoved away by the hero's hits and presses what it rests on (springs, switches...).
#include "core/ICanTakeDamage.h"
#include "core/INotAWall.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

class Controller2D;

class SimpleGravityObject : public engine::Component, public ICanTakeDamage, public INotAWall {
 public:
  Clip soundHit;
  float gravity = 35.0f;
  engine::vec3 velocity{0.0f};
  float velocityXSmoothing = 0.0f;
  engine::Ref<Controller2D> controller;
  bool canBeHit = true;
  engine::vec2 forceBeHit{2.0f, 0.0f};

  static void DeclareFields(engine::Fields<SimpleGravityObject>& f);

  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void AddForce(engine::vec2 force) { velocity = engine::vec3(force, 0.0f); }
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
};

}  // namespace game
