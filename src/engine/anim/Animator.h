#pragma once
// Plays an animator controller on its scene object: keeps the parameters, the current state and
// its time, shows the current frame on the object's sprite renderer (or, on an interface object,
// its image), applies the transform tracks and fires the clip events (each once per pass, also
// when a long frame skips over its time).
// It advances after the frame's routines and delayed calls (the Animate phase).
//
// Disabling the animator holds its pose and state; enabling it again goes on from there. An
// object that is deactivated and activated again starts over: default state, default parameters.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {

class SpriteRenderer;

class Animator : public Component {
 public:
  std::shared_ptr<AnimatorController> controller;
  float speed = 1.0f;          // playback speed of every state (0 pauses; negative counts as 0)
  bool useRealTime = false;    // advance in real time (menus that animate while the game is paused)
  Ref<SpriteRenderer> target;  // where frames go; the object's own sprite renderer when empty

  static void DeclareFields(Fields<Animator>& f);

  void SetBool(std::string_view name, bool v);
  void SetInteger(std::string_view name, int v);
  void SetFloat(std::string_view name, float v);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // True once a controller has been taken up (the object has been active with one).
  bool isInitialized() const { return ready_ != nullptr; }
  const std::string& currentStateName() const;
  bool IsInState(std::string_view state) const { return currentStateName() == state; }
  // Seconds in the current state, and in loops of its clip (1 = one full pass).
  float stateTime() const { return time_; }
  float normalizedTime() const;
  // Frame shown now ("" when the state has no frames).
  const std::string& currentFrameName() const;
  // Length in seconds of the first clip of that name in the controller; 0 without a controller
  // or such a clip.
  float ClipLength(std::string_view clip) const;
  // Jumps to a state at once (no transition), at `normalizedTime` into it.
  void Play(std::string_view state, float normalizedTime = 0.0f);

  // Moves the animation on by `dt` seconds (before `speed`); the animator system calls it.
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    bool b = false;
    int i = 0;
    float f = 0.0f;
  };
  bool Prepare();
  void Restart();
  void Enter(int state, float normalizedOffset);
  void ApplyPose();
  bool FireEvents(const AnimationClip& clip, float from, float to, bool loop);
  bool Holds(const AnimatorTransition& t, float prevNorm, float norm, bool loop) const;
  void Take(const AnimatorTransition& t);
  Param* Find(std::string_view name, ParameterType type, const char* what);
  const Param* Find(std::string_view name, ParameterType type, const char* what) const;
  void WarnOnce(std::string_view name, const std::string& message) const;

  std::shared_ptr<AnimatorController> ready_;  // the controller the state below belongs to
  std::vector<Param> params_;
  int state_ = -1;
  float time_ = 0.0f;
  float prevTime_ = -1.0f;  // below 0: nothing of the state has played yet
  int frame_ = -1;
  bool restartOnEnable_ = true;
  uint64_t generation_ = 0;  // counts state entries, so event handlers that switch state are seen
  mutable std::unordered_set<std::string> warned_;
};

}  // namespace engine
