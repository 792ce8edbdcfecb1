#pragma once
// A state machine of animations, read from `assets/anim/<name>.controller.json`:
//
// {
//   "atlas": "sprites/hero",                      // atlas of the frame names (a clip may name its own)
//   "parameters": [
//     {"name": "isGrounded", "type": "bool", "default": true},
//     {"name": "speed", "type": "float"}, {"name": "combo", "type": "int"},
//     {"name": "attack", "type": "trigger"}],
//   "clips": [
//     {"name": "idle", "fps": 8, "frames": ["idle_0", "idle_1", "idle_2"]},
//     {"name": "swing", "fps": 16, "frames": ["swing_0", "swing_1", "swing_2", "swing_3"],
//      "length": 0.3,                              // optional; frames / fps otherwise
//      "tracks": [{"path": "Sword", "property": "rotation",   // position | rotation | scale
//                  "keys": [{"time": 0, "value": 0}, {"time": 0.2, "value": -90}]}],
//      "events": [{"time": 0.1, "method": "MeleeHit", "arg": 1}]}],
//   "defaultState": "Idle",                        // the first state when absent
//   "states": [{"name": "Idle", "clip": "idle", "speed": 1, "loop": true},
//              {"name": "Swing", "clip": "swing", "loop": false}],
//   "transitions": [
//     {"from": "Idle", "to": "Swing", "conditions": [{"parameter": "attack"}]},
//     {"from": "Swing", "to": "Idle", "exitTime": 1.0},
//     {"from": "Idle", "to": "Run", "conditions": [{"parameter": "speed", "greater": 0.1}]}],
//   "anyState": [
//     {"to": "Hurt", "conditions": [{"parameter": "hurt"}], "toSelf": false}]
// }
//
// Conditions: a trigger has no operator (it holds while set and is used up by the transition
// that takes it); a bool uses "is": true|false; an int "equals", "notEquals", "greater" or
// "less"; a float "greater" or "less". `exitTime` is in loops of the state's clip (1 = the end of
// the first pass); without it the conditions alone decide. In a looping state an exit time below 1
// is met once per pass, when the pass crosses it; otherwise it is met from that time on.
// `offset` (0..1) is where the target state starts. There is no blending: a transition switches
// at once. Any-state transitions are tested before those of the current state, in file order; the
// first that holds is taken, at most one per frame.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Value.h"

namespace engine {

enum class ParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  bool defaultBool = false;
  int defaultInt = 0;
  float defaultFloat = 0.0f;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  int from = -1;  // -1: any state
  int to = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float offset = 0.0f;
  bool toSelf = false;  // any-state only: may restart the state it leaves
};

struct AnimatorState {
  std::string name;
  int clip = -1;  // index into clips; -1: no clip (length 0)
  float speed = 1.0f;
  bool loop = true;
};

class AnimatorController {
 public:
  static constexpr const char* kAssetKind = "animatorController";
  std::string assetPath;

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // from a state
  std::vector<AnimatorTransition> anyState;
  int defaultState = 0;

  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  int FindClip(std::string_view name) const;  // the first clip of that name, in file order
  const AnimationClip* clipOf(int state) const;
  // Rebuilds the name lookups after the lists were changed in code.
  void Index();

  // Loads (once per path) a controller; the path is relative to the assets folder or absolute.
  // Bad entries are logged with the file and their place and left out; null when the file is
  // missing or not JSON.
  static std::shared_ptr<AnimatorController> Load(const std::string& path);
  static std::shared_ptr<AnimatorController> FromJson(const Json& j, const std::string& file);
  static void ClearCache();

 private:
  std::unordered_map<std::string, int> parameterIndex_, stateIndex_;
};

}  // namespace engine
