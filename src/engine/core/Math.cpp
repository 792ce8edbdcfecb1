/*
 * Holds the longer numeric routines: spring smoothing and conversion between Euler angles and
 * quaternions. The vector forms of SmoothDamp run the scalar one on each axis, so `maxSpeed`
 * limits each axis separately. ToEuler undoes Euler's rotation order, so the two must change
 * together.
 */
#include "engine/core/Math.h"

namespace engine::math {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // Keeps the division below finite when the smoothing time is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates e^-x cheaply: smoothTime 0.5 and deltaTime 0.1 give x = 0.4 and about 0.670.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Limits how far ahead the spring may look: maxSpeed 10 with smoothTime 0.5 caps the gap at 5.
  change = std::clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True once the step has passed the real target, which is why the unclamped goal was saved.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}

vec2 SmoothDamp(vec2 current, vec2 target, vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed)};
}

vec3 SmoothDamp(vec3 current, vec3 target, vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

quat Euler(vec3 degrees) {
  vec3 r = degrees * kDeg2Rad;
  quat qx = glm::angleAxis(r.x, vec3(1, 0, 0));
  quat qy = glm::angleAxis(r.y, vec3(0, 1, 0));
  quat qz = glm::angleAxis(r.z, vec3(0, 0, 1));
  return qy * qx * qz;
}

static float Normalize360(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // Snaps values next to a full turn to 0, so rounding noise such as -0.0001 does not read as
  // 359.9999.
  if (d >= 359.9995f) d = 0.0f;
  if (d < 0.0005f) d = 0.0f;
  return d;
}

vec3 ToEuler(const quat& q) {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]
  float sx = -m[2][1];
  // Rounding can push the sine just past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With X near 90 degrees up or down, Y and Z turn about the same axis, so Y takes the whole
    // turn and Z is set to 0.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Normalize360(x * kRad2Deg), Normalize360(y * kRad2Deg), Normalize360(z * kRad2Deg)};
}

}  // namespace engine::math
