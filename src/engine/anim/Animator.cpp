/*
 * Runs one controller's state machine on top of shared, read-only controller data, with
 * parameters, state and time kept per animator. Advance is the heart: it moves the time on, fires
 * the events passed over, poses the object and then takes at most one transition. Entry points
 * that depend on the current state go through Prepare first, so a newly assigned controller is
 * taken up before its data is read. Each change of state passes through Enter, which bumps a
 * generation counter; event handlers may re-enter this class, and that counter is how Advance
 * notices.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
// Gives the name getters, which return references, something that outlives the call.
const std::string kEmpty;
// Slack for float comparisons: it lets an event at time 0 count as passed on a state's first
// advance, and an exit time be met despite rounding.
constexpr float kTiny = 1e-6f;
// A frame never fires more passes of a looping clip than this (a very short clip at a high speed).
constexpr int kMaxPassesPerFrame = 64;

const char* TypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Int:
      return "int";
    case ParameterType::Float:
      return "float";
    case ParameterType::Trigger:
      return "trigger";
  }
  return "?";
}
}  // namespace

void Animator::DeclareFields(Fields<Animator>& f) {
  f("controller", &Animator::controller);
  f("speed", &Animator::speed);
  f("useRealTime", &Animator::useRealTime);
  f("target", &Animator::target);
}

// ---------------------------------------------------------------- lifecycle

void Animator::OnEnable() {
  AnimatorSystem::Get().Add(this);
  // Starts over after a deactivation of the object or a change of controller. Parameters set while
  // the object was inactive are therefore reset to their defaults here.
  if (restartOnEnable_ || controller != ready_) {
    restartOnEnable_ = false;
    ready_ = controller;
    if (ready_) Restart();
  }
}

void Animator::OnDisable() {
  AnimatorSystem::Get().Remove(this);
  // The object itself went inactive (not just this component): start over when it comes back.
  if (!object().activeInHierarchy()) restartOnEnable_ = true;
}

// Compares the public controller field with the one the state belongs to and restarts on a
// difference, so a controller can be swapped by plain assignment. Returns false while there is
// none.
bool Animator::Prepare() {
  if (controller != ready_) {
    ready_ = controller;
    if (ready_) Restart();
  }
  return ready_ != nullptr;
}

// Needs ready_ set and at least one state. Builds params_ in step with the controller's parameter
// list, so one index serves both.
void Animator::Restart() {
  params_.assign(ready_->parameters.size(), Param{});
  for (size_t i = 0; i < params_.size(); ++i) {
    const AnimatorParameter& p = ready_->parameters[i];
    // A trigger shares the bool slot but starts unset whatever its default says.
    params_[i].b = p.type == ParameterType::Bool && p.defaultBool;
    params_[i].i = p.defaultInt;
    params_[i].f = p.defaultFloat;
  }
  state_ = -1;
  Enter(std::clamp(ready_->defaultState, 0, static_cast<int>(ready_->states.size()) - 1), 0.0f);
}

// Starts a state at a fraction of its clip: an offset of 0.5 into a 2 s clip gives 1 s. Without a
// clip the time starts at 0. The pose is applied at once, while events wait for the next Advance.
void Animator::Enter(int state, float normalizedOffset) {
  state_ = state;
  const AnimationClip* clip = ready_->clipOf(state);
  time_ = clip ? std::clamp(normalizedOffset, 0.0f, 1.0f) * clip->length : 0.0f;
  prevTime_ = -1.0f;
  // Forces ApplyPose to write the sprite even if the new state shows the same frame index.
  frame_ = -1;
  // Also counts a re-entry of the same state, which comparing state_ alone would miss.
  ++generation_;
  ApplyPose();
}

// ---------------------------------------------------------------- playing

float Animator::normalizedTime() const {
  // A query may come before the next Advance, so it too has to take up a new controller.
  const_cast<Animator*>(this)->Prepare();
  const AnimationClip* clip = ready_ ? ready_->clipOf(state_) : nullptr;
  // A state without a clip counts as finished; no controller at all reads as 0.
  if (!clip) return ready_ ? 1.0f : 0.0f;
  return clip->length > 0.0f ? time_ / clip->length : 1.0f;
}

// Writes the pose for time_ without moving it, so Enter and Advance can both call it.
void Animator::ApplyPose() {
  const AnimationClip* clip = ready_ ? ready_->clipOf(state_) : nullptr;
  if (!clip) return;
  bool loop = ready_->states[static_cast<size_t>(state_)].loop;
  float L = clip->length;
  // time_ keeps growing across passes and is only folded here: 2.5 s in a looping 1 s clip shows
  // 0.5 s, while a clip that does not loop holds its end.
  float t = L > 0.0f ? (loop ? std::fmod(time_, L) : std::min(time_, L)) : 0.0f;
  int f = clip->FrameAt(t);
  // The sprite is written only when the frame index changes, so a sprite set by other code stays
  // until the next change.
  if (f != frame_) {
    frame_ = f;
    if (f >= 0)
      if (const auto& sprite = clip->frames[static_cast<size_t>(f)].sprite) {
        // An assigned target wins over the object's own renderer; the image is tried only when
        // neither exists.
        if (SpriteRenderer* r = target ? target.get() : object().Get<SpriteRenderer>())
          r->sprite = sprite;
        else if (Image* img = object().Get<Image>())  // an interface picture animates the same way
          img->sprite = sprite;
      }
  }
  for (const AnimationTrack& track : clip->tracks) {
    Transform* tr = track.path.empty() ? &transform() : transform().Find(track.path);
    if (!tr) {
      WarnOnce(track.path,
               "clip \"" + clip->name + "\" animates \"" + track.path + "\", which the object lacks");
      continue;
    }
    vec3 v = track.Sample(t);
    switch (track.property) {
      case TrackProperty::Position: {
        vec3 p = tr->localPosition();
        tr->SetLocalPosition(track.dimensions == 3 ? v : vec3(v.x, v.y, p.z));
        break;
      }
      case TrackProperty::Rotation: {
        vec3 e = tr->localEulerAngles();
        tr->SetLocalEulerAngles({e.x, e.y, v.x});
        break;
      }
      case TrackProperty::Scale: {
        vec3 s = tr->localScale();
        tr->SetLocalScale(track.dimensions == 3 ? v : vec3(v.x, v.y, s.z));
        break;
      }
    }
  }
}

// Fires what lies in the span after `from` up to and including `to`. Since the next advance starts
// at this one's `to`, no event on the border fires twice. Returns false when a handler made the
// rest of the advance void, and the caller must then stop.
bool Animator::FireEvents(const AnimationClip& clip, float from, float to, bool loop) {
  if (clip.events.empty()) return true;
  Ref<Animator> self(this);
  uint64_t gen = generation_;
  auto fire = [&](const AnimationEvent& e) {
    SendNamed(object(), e.method, e.arg);
    // A handler may switch the state, or disable or destroy this animator: the rest is void then.
    return self && !IsDestroyed() && isActiveAndEnabled() && generation_ == gen && ready_ == controller;
  };
  float L = clip.length;
  if (!loop || L <= 0.0f) {
    // Both ends are capped at the length, so once the clip has ended the span is empty and its
    // events stay quiet. A zero-length loop comes this way too, which avoids dividing by 0.
    float a = std::min(from, L), b = std::min(to, L);
    for (const AnimationEvent& e : clip.events)
      if (a < e.time && e.time <= b && !fire(e)) return false;
    return true;
  }
  // The first advance starts a hair below 0, which would otherwise give pass -1.
  long first = std::max(0L, static_cast<long>(std::floor(from / L)));
  long last = static_cast<long>(std::floor(to / L));
  // Keeps the latest passes when there are too many: with last = 99, first becomes 36.
  first = std::max(first, last - kMaxPassesPerFrame + 1);
  for (long k = first; k <= last; ++k)
    for (const AnimationEvent& e : clip.events) {
      // Moves the event into pass k. With a length of 1, an event at 0.25 and a span from 0.9 to
      // 2.3, it fires at 1.25 and 2.25.
      float t = e.time + static_cast<float>(k) * L;
      if (from < t && t <= to && !fire(e)) return false;
    }
  return true;
}

// Tests one transition without changing anything. The exit time is checked first, then all
// conditions must hold; in a looping state whose exit time is below 1, conditions that fail in the
// crossing frame wait for the next pass.
bool Animator::Holds(const AnimatorTransition& t, float prevNorm, float norm, bool loop) const {
  if (t.hasExitTime) {
    if (loop && t.exitTime < 1.0f) {
      // Met once per pass, in the frame that crosses it.
      double now = std::floor(static_cast<double>(norm) - t.exitTime);
      // With exit time 0.75, going from 1.7 to 1.8 passes turns the floor from 0 to 1, so it is
      // crossed; at 0.5 the floor is -1 and it has not been reached yet.
      double before = std::floor(static_cast<double>(prevNorm) - t.exitTime);
      if (now < 0.0 || now <= before) return false;
    } else if (norm < t.exitTime - kTiny) {
      return false;
    }
  }
  for (const AnimatorCondition& c : t.conditions) {
    const Param& p = params_[static_cast<size_t>(c.parameter)];
    ParameterType type = ready_->parameters[static_cast<size_t>(c.parameter)].type;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = p.b;
        break;
      case ConditionMode::IfNot:
        ok = !p.b;
        break;
      case ConditionMode::Greater:
        ok = type == ParameterType::Int ? p.i > c.threshold : p.f > c.threshold;
        break;
      case ConditionMode::Less:
        ok = type == ParameterType::Int ? p.i < c.threshold : p.f < c.threshold;
        break;
      case ConditionMode::Equals:
        // Thresholds are stored as floats, so they are rounded to the nearest whole number before
        // comparing with an int.
        ok = p.i == static_cast<int>(std::lround(c.threshold));
        break;
      case ConditionMode::NotEquals:
        ok = p.i != static_cast<int>(std::lround(c.threshold));
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Clears only the triggers this transition names; others stay set for a later one.
void Animator::Take(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions)
    if (ready_->parameters[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger)
      params_[static_cast<size_t>(c.parameter)].b = false;
  Enter(t.to, t.offset);
}

// The order matters: events come before the pose so that a handler's switch of state wins, and
// transitions come last, judged on the time just reached. Negative dt or speed counts as 0, so
// time never runs backwards.
void Animator::Advance(float dt) {
  if (!Prepare() || state_ < 0) return;
  const AnimatorState& st = ready_->states[static_cast<size_t>(state_)];
  const AnimationClip* clip = ready_->clipOf(state_);
  float step = std::max(0.0f, dt) * std::max(0.0f, speed) * std::max(0.0f, st.speed);
  // On the first advance of a state, what lies at its very start has not played yet.
  float from = prevTime_ < 0.0f ? time_ - kTiny : time_;
  float to = time_ + step;
  prevTime_ = time_;
  time_ = to;
  // A handler switched the state or stopped this animator, so `st`, `clip` and the times above no
  // longer describe it.
  if (clip && !FireEvents(*clip, from, to, st.loop)) return;
  ApplyPose();

  float L = clip ? clip->length : 0.0f;
  float prevNorm = L > 0.0f ? from / L : (from < 0.0f ? -kTiny : 1.0f);
  // A state with no playing length counts as one finished pass, so an exit time of up to 1 is met
  // at once.
  float norm = L > 0.0f ? to / L : 1.0f;
  bool loop = st.loop && L > 0.0f;
  // Any-state transitions go before the state's own; within each list the first that holds wins.
  for (const AnimatorTransition& t : ready_->anyState) {
    // Without this, a bool that stays true would restart its own target state on each advance.
    if (t.to == state_ && !t.toSelf) continue;
    if (Holds(t, prevNorm, norm, loop)) {
      Take(t);
      return;
    }
  }
  for (const AnimatorTransition& t : ready_->transitions)
    if (t.from == state_ && Holds(t, prevNorm, norm, loop)) {
      Take(t);
      return;
    }
}

// An unknown name leaves the current state playing. Triggers are not consumed here, unlike in
// Take.
void Animator::Play(std::string_view state, float normalizedTime) {
  if (!Prepare()) {
    WarnOnce("", "has no controller");
    return;
  }
  int s = ready_->FindState(state);
  if (s < 0) {
    WarnOnce(state, "no state named \"" + std::string(state) + "\"");
    return;
  }
  Enter(s, normalizedTime);
}

// ---------------------------------------------------------------- queries

const std::string& Animator::currentStateName() const {
  const_cast<Animator*>(this)->Prepare();
  if (!ready_ || state_ < 0) return kEmpty;
  return ready_->states[static_cast<size_t>(state_)].name;
}

const std::string& Animator::currentFrameName() const {
  const_cast<Animator*>(this)->Prepare();
  const AnimationClip* clip = ready_ ? ready_->clipOf(state_) : nullptr;
  // The frame is below 0 when the clip has transform tracks but no frames.
  if (!clip || frame_ < 0) return kEmpty;
  return clip->frames[static_cast<size_t>(frame_)].name;
}

// Reads the assigned controller directly, so it works before the animator has taken it up.
float Animator::ClipLength(std::string_view name) const {
  if (!controller) return 0.0f;
  int c = controller->FindClip(name);
  return c < 0 ? 0.0f : controller->clips[static_cast<size_t>(c)].length;
}

bool Animator::HasParameter(std::string_view name) const {
  return controller && controller->FindParameter(name) >= 0;
}

// ---------------------------------------------------------------- parameters

void Animator::WarnOnce(std::string_view name, const std::string& message) const {
  // The set remembers each name and message for this animator's lifetime; without it a bad call
  // made every frame would flood the log.
  if (!warned_.insert(std::string(name) + "\n" + message).second) return;
  log::Warn("Animator on {}: {}", object().name(), message);
}

// Shared lookup behind the setters and getters. A missing controller, unknown name or wrong type
// warns once and gives null, which setters ignore and getters turn into false or 0. The pointer
// goes into params_, so it must not be kept across a Restart.
const Animator::Param* Animator::Find(std::string_view name, ParameterType type, const char* what) const {
  auto* self = const_cast<Animator*>(this);
  if (!self->Prepare()) {
    WarnOnce("", "has no controller");
    return nullptr;
  }
  int i = ready_->FindParameter(name);
  if (i < 0) {
    WarnOnce(name, std::string(what) + ": no parameter \"" + std::string(name) + "\"");
    return nullptr;
  }
  ParameterType actual = ready_->parameters[static_cast<size_t>(i)].type;
  if (actual != type) {
    WarnOnce(name, std::string(what) + ": parameter \"" + std::string(name) + "\" is a " + TypeName(actual) +
                       ", not a " + TypeName(type));
    return nullptr;
  }
  return &params_[static_cast<size_t>(i)];
}

Animator::Param* Animator::Find(std::string_view name, ParameterType type, const char* what) {
  // Casting const away is sound because this overload runs on a non-const animator.
  return const_cast<Param*>(static_cast<const Animator*>(this)->Find(name, type, what));
}

void Animator::SetBool(std::string_view name, bool v) {
  if (Param* p = Find(name, ParameterType::Bool, "SetBool")) p->b = v;
}
void Animator::SetInteger(std::string_view name, int v) {
  if (Param* p = Find(name, ParameterType::Int, "SetInteger")) p->i = v;
}
void Animator::SetFloat(std::string_view name, float v) {
  if (Param* p = Find(name, ParameterType::Float, "SetFloat")) p->f = v;
}
// Stays set until a transition that names it is taken, it is reset, or the animator restarts;
// setting it twice before that still counts once.
void Animator::SetTrigger(std::string_view name) {
  if (Param* p = Find(name, ParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = Find(name, ParameterType::Trigger, "ResetTrigger")) p->b = false;
}
bool Animator::GetBool(std::string_view name) const {
  const Param* p = Find(name, ParameterType::Bool, "GetBool");
  return p && p->b;
}
int Animator::GetInteger(std::string_view name) const {
  const Param* p = Find(name, ParameterType::Int, "GetInteger");
  return p ? p->i : 0;
}
float Animator::GetFloat(std::string_view name) const {
  const Param* p = Find(name, ParameterType::Float, "GetFloat");
  return p ? p->f : 0.0f;
}

}  // namespace engine
