#pragma once
// A small particle system: particles are emitted at `rate` per second while emitting and in a
// `burst` when played, fly off within `spread` degrees of `direction` at `speed`, fall with
// `gravity`, and change colour and size from start to end over their `lifetime`.
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem : public Drawable {
 public:
  bool playOnEnable = true;
  bool looping = true;
  float duration = 1.0f;  // emission time of one cycle when not looping
  float rate = 10.0f;
  int burst = 0;
  float lifetime = 1.0f;
  float speed = 2.0f;
  float speedVariation = 0.0f;  // 0..1, random part of the speed
  vec2 direction{0.0f, 1.0f};
  float spread = 30.0f;  // degrees either side
  float gravity = 0.0f;  // world units per second squared, downwards
  Color startColor = Color::White();
  Color endColor = Color(1, 1, 1, 0);
  float startSize = 0.2f;
  float endSize = 0.0f;
  int maxParticles = 200;
  bool worldSpace = true;          // particles stay where emitted when the object moves
  std::shared_ptr<Sprite> sprite;  // plain squares when none

  static void DeclareFields(Fields<ParticleSystem>& f) {
    f("playOnEnable", &ParticleSystem::playOnEnable);
    f("looping", &ParticleSystem::looping);
    f("duration", &ParticleSystem::duration);
    f("rate", &ParticleSystem::rate);
    f("burst", &ParticleSystem::burst);
    f("lifetime", &ParticleSystem::lifetime);
    f("speed", &ParticleSystem::speed);
    f("speedVariation", &ParticleSystem::speedVariation);
    f("direction", &ParticleSystem::direction);
    f("spread", &ParticleSystem::spread);
    f("gravity", &ParticleSystem::gravity);
    f("startColor", &ParticleSystem::startColor);
    f("endColor", &ParticleSystem::endColor);
    f("startSize", &ParticleSystem::startSize);
    f("endSize", &ParticleSystem::endSize);
    f("maxParticles", &ParticleSystem::maxParticles);
    f("worldSpace", &ParticleSystem::worldSpace);
    f("sprite", &ParticleSystem::sprite);
  }

  void Play();                    // starts emitting and fires the burst
  void Stop(bool clear = false);  // stops emitting; living particles finish unless cleared
  void Clear();
  void Emit(int count);
  bool isEmitting() const { return emitting_; }
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  void Simulate(float dt);

  struct Particle {
    vec2 position, velocity;
    float age, life;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  void OnDrawableEnable() override;
  void OnFrame() override;
  void Draw(RenderContext& ctx) override;
  bool Bounds(vec2& min, vec2& max) const override;

 private:
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float emitClock_ = 0.0f, emitCarry_ = 0.0f;
  std::mt19937 rng_{12345};
};

}  // namespace engine
