#pragma once
// Shakes an object about the pose it had when the shake began: a random offset and a jitter of the
// rotation that die away by shakeDecay every frame, or start over while looping. A shocked enemy
// shakes this way.
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class ShakingHelper : public engine::Component {
 public:
  bool playOnStart = false;
  Clip sound;
  bool Shaking = false;
  float shakeDecay = 0.02f;  // per frame
  float shakeIntensity = 0.2f;
  float wide = 0.2f;  // how much of the intensity goes into the rotation
  float ShakeDecay = 0.0f;
  float ShakeIntensity = 0.0f;
  engine::vec3 OriginalPos{0.0f};
  engine::quat OriginalRot{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Ref<engine::SceneObject> Target;  // this object when not set
  bool isLoop = false;

  static void DeclareFields(engine::Fields<ShakingHelper>& f);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;

  void DoShake(bool loop);
  // Stops starting over; what intensity is left still dies away.
  void StopShake();
  // Ends the shake at once and puts the target back exactly where the shake began.
  void RestorePose();

 private:
  bool hasPose_ = false;  // a shake began since the pose was last put back
};

}  // namespace game
