/*
 * Runs colour fades as coroutines, with their handles in a map keyed by component id. To and Alpha
 * share Start, which stops the target's old fade and launches Run; Run then steps the colour once
 * per frame.
 */
#include "engine/render/Fade.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

std::unordered_map<uint64_t, RoutineHandle>& Running() {
  static std::unordered_map<uint64_t, RoutineHandle> r;
  return r;
}

Routine Run(Ref<Component> target, Color from, Color to, bool alphaOnly, float duration, FadeTime time) {
  float t = 0.0f;
  while (t < duration) {
    co_await NextFrame();
    // Fetched again after each wait, because the target may have been destroyed meanwhile.
    Component* c = target.get();
    if (!c) co_return;
    t += time == FadeTime::Real ? Time::unscaledDeltaTime() : Time::deltaTime();
    auto* f = dynamic_cast<IFadable*>(c);
    Color now = Color::Lerp(from, to, t / duration);
    // Keeps the target's present colour and replaces only its alpha, so colour changes made by
    // other code during the fade survive.
    if (alphaOnly) now = f->FadeColor().WithAlpha(now.a);
    f->SetFadeColor(now);
  }
  if (Component* c = target.get()) Running().erase(c->id());
}

void Start(Component& target, Color to, bool alphaOnly, float duration, FadeTime time) {
  auto* f = dynamic_cast<IFadable*>(&target);
  if (!f) {
    log::Warn("Fade: {} cannot fade", target.type().name);
    return;
  }
  // Done even for an immediate change, or the older fade would overwrite the colour set below.
  Fade::Stop(target);
  Color from = f->FadeColor();
  // Written as a negation so that NaN, like zero and negative durations, sets the target colour at
  // once.
  if (!(duration > 0.0f)) {
    f->SetFadeColor(alphaOnly ? from.WithAlpha(to.a) : to);
    return;
  }
  RoutineHandle h = StartRoutine(Run(Ref<Component>(&target), from, to, alphaOnly, duration, time));
  // A routine that has already ended has no later step to erase its entry, so it is not stored.
  if (h.Running()) Running()[target.id()] = h;
}

}  // namespace

void Fade::To(Component& target, Color color, float duration, FadeTime time) {
  Start(target, color, false, duration, time);
}

void Fade::Alpha(Component& target, float alpha, float duration, FadeTime time) {
  Start(target, Color(1, 1, 1, alpha), true, duration, time);
}

void Fade::Stop(Component& target) {
  auto& r = Running();
  if (auto it = r.find(target.id()); it != r.end()) {
    RoutineScheduler::Get().Stop(it->second);
    r.erase(it);
  }
}

bool Fade::IsFading(const Component& target) {
  auto& r = Running();
  auto it = r.find(target.id());
  return it != r.end() && it->second.Running();
}

void Fade::StopAll() {
  for (auto& [id, h] : Running()) RoutineScheduler::Get().Stop(h);
  Running().clear();
}

}  // namespace engine
