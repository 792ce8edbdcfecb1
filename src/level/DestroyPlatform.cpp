/*
 * Cracks a platform when stood on, takes it away after a wait and later restores it. StandOnEvent
 * starts CrumbleCo, which hides the platform and schedules GoBack by name; GoBack shows it again
 * and clears isWorking, which makes the next cycle possible. With the default times, a platform
 * stepped on at 0 s is gone at 2 s and back at 5 s.
 */
#include "level/DestroyPlatform.h"

#include "core/SpawnSystemHelper.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void DestroyPlatform::DeclareFields(engine::Fields<DestroyPlatform>& f) {
  f("crackedImage", &DestroyPlatform::crackedImage);
  f("timeLive", &DestroyPlatform::timeLive);
  f("destroyFX", &DestroyPlatform::destroyFX);
  f("smokeFX", &DestroyPlatform::smokeFX);
  f("contactSound", &DestroyPlatform::contactSound);
  f("goBackIn", &DestroyPlatform::goBackIn);
  f("spriteRenderer", &DestroyPlatform::spriteRenderer);
  f("collider", &DestroyPlatform::collider);
}

void DestroyPlatform::DeclareMethods(engine::Methods<DestroyPlatform>& m) {
  // CrumbleCo passes this same string to CallLater, so both must change together.
  m("GoBack", &DestroyPlatform::GoBack);
}

void DestroyPlatform::OnCreate() {
  if (!spriteRenderer) spriteRenderer = object().Get<engine::SpriteRenderer>();
  if (!collider) collider = object().Get<engine::Collider>();
  // Kept before the cracked picture can replace it, so GoBack can restore the whole one.
  if (engine::SpriteRenderer* r = spriteRenderer.get()) oriSprite = r->sprite;
}

void DestroyPlatform::StandOnEvent(engine::SceneObject*) {
  if (isWorking) return;
  StartRoutine(CrumbleCo());
}

engine::Routine DestroyPlatform::CrumbleCo() {
  isWorking = true;
  SoundManager::PlaySfx(contactSound);
  if (engine::SpriteRenderer* r = spriteRenderer.get(); r && crackedImage) r->sprite = crackedImage;
  if (smokeFX && SpawnSystemHelper::Instance)
    if (engine::SceneObject* smoke = SpawnSystemHelper::Instance->GetNextObject(smokeFX, true))
      smoke->transform().SetPosition(transform().position());
  co_await engine::WaitSeconds(timeLive);
  if (engine::SceneObject* fx = destroyFX.get())
    engine::Clone(*fx, transform().position(), engine::quat(1, 0, 0, 0));
  // Only the picture and the collider are switched off; the object itself stays in place until
  // GoBack.
  if (engine::SpriteRenderer* r = spriteRenderer.get()) r->SetEnabled(false);
  if (engine::Collider* c = collider.get()) c->SetEnabled(false);
  CallLater("GoBack", goBackIn);
}

void DestroyPlatform::GoBack() {
  if (engine::SpriteRenderer* r = spriteRenderer.get()) {
    r->sprite = oriSprite;
    r->SetEnabled(true);
  }
  if (engine::Collider* c = collider.get()) c->SetEnabled(true);
  isWorking = false;
}

}  // namespace game
