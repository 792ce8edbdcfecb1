#pragma once
// Something that comes roaring after the hero: switched on during play it fades in with a sound
// and runs along x towards its end point with its engine sound looping; at (or past) the end it
// turns back with the engine off, and home again it switches itself off. The hero's respawn puts
// it back at its start, running. It hurts through the damage zone on its object.
#include "core/IListener.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SimpleChasePlayer : public engine::Component, public IListener {
 public:
  // How near its end point (or its start, going home) counts as there.
  static constexpr float kArriveDistance = 0.5f;
  static constexpr float kEngineVolume = 0.8f;

  float speed = 10.0f;
  Clip soundShowUp;
  engine::Ref<engine::SpriteRenderer> image;
  engine::vec3 originalPos{0.0f};
  engine::Ref<engine::SceneObject> endPoint;
  engine::vec3 endPos{0.0f};
  Clip sound;  // the engine, looping
  engine::Ref<engine::AudioSource> EngineAudio;
  bool isMovingBack = false;

  static void DeclareFields(engine::Fields<SimpleChasePlayer>& f);

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void IOnRespawn() override;

 private:
  float Heading() const;
  void EngineOn(bool on);
};

}  // namespace game
