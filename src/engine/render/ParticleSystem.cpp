/*
 * Moves, ages, emits and draws particles. OnFrame runs Simulate with the frame's time, which
 * retires old particles before Emit adds new ones; Play can also add a burst directly. Positions
 * are in the world or relative to the object, depending on worldSpace, so Bounds and Draw add the
 * same offset `o`.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleSystem::OnDrawableEnable() {
  if (playOnEnable) Play();
}

void ParticleSystem::Play() {
  emitting_ = true;
  emitClock_ = 0.0f;
  emitCarry_ = 0.0f;
  if (burst > 0) Emit(burst);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  vec2 origin(transform().position());
  // normalize would divide by zero on a zero direction, so that case shoots straight up.
  vec2 dir = glm::length(direction) > 0 ? glm::normalize(direction) : vec2(0, 1);
  float base = std::atan2(dir.y, dir.x);
  // A cap from data is kept sane: more than this many would stall the frame.
  const int cap = std::clamp(maxParticles, 0, 10000);
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < cap; ++i) {
    float a = base + u(rng_) * spread * kDeg2Rad;
    // The variation only slows particles down: speed 2 with variation 0.5 gives 1 to 2.
    float s = speed * (1.0f - std::clamp(speedVariation, 0.0f, 1.0f) * (0.5f + 0.5f * u(rng_)));
    particles_.push_back({worldSpace ? origin : vec2(0.0f), vec2(std::cos(a), std::sin(a)) * s, 0.0f,
                          std::max(lifetime, 0.001f)});
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!emitting_) return;
  emitClock_ += dt;
  if (rate > 0.0f) {
    // Fractions carry over: at rate 10 and dt 0.016 each frame adds 0.16, so the seventh reaches
    // 1.12, emits one and keeps 0.12. Without the carry this rate would emit nothing.
    emitCarry_ += rate * dt;
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= n;
    Emit(n);
  }
  if (!looping && emitClock_ >= duration) emitting_ = false;
}

void ParticleSystem::OnFrame() {
  Simulate(Time::deltaTime());
}

bool ParticleSystem::Bounds(vec2& min, vec2& max) const {
  vec2 o = worldSpace ? vec2(0.0f) : vec2(transform().position());
  float r = std::max(startSize, endSize);
  // Starting from the object's position gives a usable box even with no particles.
  min = max = vec2(transform().position());
  for (auto& p : particles_) {
    min = glm::min(min, p.position + o);
    max = glm::max(max, p.position + o);
  }
  min -= vec2(r);
  max += vec2(r);
  return true;
}

void ParticleSystem::Draw(RenderContext& ctx) {
  vec2 o = worldSpace ? vec2(0.0f) : vec2(transform().position());
  Texture* tex = sprite ? sprite->texture.get() : nullptr;
  SDL_Rect src = sprite ? sprite->rect : SDL_Rect{0, 0, 1, 1};
  for (auto& p : particles_) {
    // Simulate removes particles once age reaches life, and Emit keeps life above zero, so t stays
    // from 0 to just below 1.
    float t = p.age / p.life;
    float half = (startSize + (endSize - startSize) * t) * 0.5f;
    if (half <= 0.0f) continue;
    vec2 c = p.position + o;
    vec2 q[4] = {ctx.ToPixel(c + vec2(-half, half)), ctx.ToPixel(c + vec2(half, half)),
                 ctx.ToPixel(c + vec2(half, -half)), ctx.ToPixel(c + vec2(-half, -half))};
    ctx.g.Quad(tex, src, q, Color::Lerp(startColor, endColor, t));
  }
}

}  // namespace engine
