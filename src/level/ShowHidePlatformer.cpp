/*
 * Steps through a ring of platforms on a countdown. OnFrame runs the timer down, moves current on
 * by one and has ShowPlatformer show that platform and the one before it; isStop freezes both
 * countdown and pair.
 */
#include "level/ShowHidePlatformer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void ShowHidePlatformer::DeclareFields(engine::Fields<ShowHidePlatformer>& f) {
  f("sound", &ShowHidePlatformer::sound);
  f("platformers", &ShowHidePlatformer::platformers);
  f("showTime", &ShowHidePlatformer::showTime);
  f("ASource", &ShowHidePlatformer::ASource);
  f("isStop", &ShowHidePlatformer::isStop);
}

void ShowHidePlatformer::OnCreate() {
  if (!ASource) ASource = object().Get<engine::AudioSource>();
}

void ShowHidePlatformer::OnFirstFrame() {
  timer = showTime;
  current = 0;
  ShowPlatformer(0);
}

void ShowHidePlatformer::OnFrame() {
  if (isStop) return;
  // The timer is tested again after the subtraction, so the step comes in the frame it runs out. A
  // showTime of 0 or less steps every frame.
  if (timer > 0.0f) {
    timer -= engine::Time::deltaTime();
    if (timer > 0.0f) return;
  }
  timer = showTime;
  const int n = static_cast<int>(platformers.size());
  current = n > 0 ? (current + 1) % n : 0;
  ShowPlatformer(current);
}

void ShowHidePlatformer::ShowPlatformer(int i) {
  const int n = static_cast<int>(platformers.size());
  if (n == 0) return;
  // Brings any index into the list, negative ones too: with 4 platforms, -1 becomes 3.
  i = ((i % n) + n) % n;
  for (auto& p : platformers)
    if (engine::SceneObject* o = p.get()) o->SetActive(false);
  if (engine::SceneObject* o = platformers[i].get()) o->SetActive(true);
  if (engine::AudioSource* a = ASource.get(); a && sound) a->PlayOnce(sound, 1.0f);
  // The earlier neighbour wraps round: for i = 0 of 4 it is 3, so the first pair is 0 and 3.
  if (engine::SceneObject* o = platformers[(i + n - 1) % n].get()) o->SetActive(true);
}

}  // namespace game
