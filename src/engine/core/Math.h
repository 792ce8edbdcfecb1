/*
 * Supplies plain value types and mostly stateless functions. Color and LayerMask are small values
 * whose operations return new ones. The scalar helpers build on each other: interpolation relies
 * on Clamp01 for its limits, and DeltaAngle relies on Repeat for wrapping. SmoothDamp is the
 * exception that carries state, in a velocity the caller must keep for each smoothed value.
 */
#pragma once
// Vector types, colours and the small numeric helpers every layer shares.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using vec2 = glm::vec2;
using vec3 = glm::vec3;
using vec4 = glm::vec4;
using quat = glm::quat;
using mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// Defaults to opaque white. Components are stored as given, without clamping to 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  // Dividing by 255 maps the full byte range onto 0..1, so 255 gives exactly 1.
  static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static Color Lerp(const Color& x, const Color& y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  bool operator==(const Color&) const = default;
};

// A 32-bit set of physics layers.
struct LayerMask {
  uint32_t value = 0;
  constexpr LayerMask() = default;
  // Takes raw bits, not a layer index: LayerMask(3) holds layers 0 and 1, while Of(3) holds layer
  // 3 alone, value 8. Being explicit stops a plain integer from turning into a mask unnoticed.
  constexpr explicit LayerMask(uint32_t v) : value(v) {}
  static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
  // The range test comes before the shift because shifting by a negative count or by 32 and more
  // is undefined. An index out of range, such as the -1 of an unknown layer, gives an empty mask.
  static constexpr LayerMask Of(int layer) { return LayerMask(layer >= 0 && layer < 32 ? 1u << layer : 0u); }
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
  }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
  constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
  constexpr LayerMask operator~() const { return LayerMask(~value); }
  bool operator==(const LayerMask&) const = default;
};

namespace math {

inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
// Also works when a is above b: (10, 0, 7.5) gives 0.25. Equal ends give 0 instead of dividing by
// zero.
inline float InverseLerp(float a, float b, float v) {
  return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
// Zero counts as positive, so the result is not 0 for any input.
inline float Sign(float v) {
  return v >= 0.0f ? 1.0f : -1.0f;
}
inline float MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself makes the last step land exactly, without overshoot or rounding
  // residue. A negative maxDelta fails this test and moves away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
inline vec2 MoveTowards(vec2 current, vec2 target, float maxDelta) {
  vec2 d = target - current;
  float len = glm::length(d);
  // The zero-length test matters when maxDelta is negative, where equal points would otherwise
  // divide by zero.
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}
inline vec3 MoveTowards(vec3 current, vec3 target, float maxDelta) {
  vec3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger value but does not drop below 1e-6: near 1000 it is about
  // 0.001, while near 0 it stays 1e-6.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Ping-pong between 0 and length.
inline float PingPong(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  // One cycle is up and back, twice the length. With length 3, t = 4 gives m = 4 and a result of
  // 2; negative t mirrors positive t.
  float m = std::fmod(std::fabs(t), length * 2.0f);
  return length - std::fabs(m - length);
}
inline float Repeat(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  // Using floor wraps negatives upward: -30 with length 360 gives 330. The clamp catches rounding
  // just outside the range.
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Smallest signed difference between two angles in degrees.
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  // From 350 to 10 gives 20, and from 10 to 350 wraps to 340 and becomes -20. Exactly half a turn
  // stays +180.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

// Critically damped spring toward a target with the given smoothing time; `velocity` carries the
// state between calls. Never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
vec2 SmoothDamp(vec2 current, vec2 target, vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed = INFINITY);
vec3 SmoothDamp(vec3 current, vec3 target, vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = INFINITY);

// Rotations use the Z-then-X-then-Y order of Euler angles in degrees.
quat Euler(vec3 degrees);
inline quat Euler(float x, float y, float z) {
  return Euler(vec3(x, y, z));
}
vec3 ToEuler(const quat& q);  // each component in [0, 360)

}  // namespace math
}  // namespace engine
