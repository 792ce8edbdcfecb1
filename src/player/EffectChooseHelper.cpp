/*
 * On its first frame, clones the template chosen by effectChoose at this object's position but
 * with the template's own rotation. The clone is then either parented here or given an
 * EffectFollower, and may be mirrored last.
 */
#include "player/EffectChooseHelper.h"

#include "core/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "player/EffectFollower.h"

namespace game {

void EffectChooseHelper::DeclareFields(engine::Fields<EffectChooseHelper>& f) {
  f("setFxAsChild", &EffectChooseHelper::setFxAsChild);
  f("followTarget", &EffectChooseHelper::followTarget);
  f("autoDestroy", &EffectChooseHelper::autoDestroy);
  f("effectChoose", &EffectChooseHelper::effectChoose);
  f("Effect1", &EffectChooseHelper::Effect1);
  f("Effect2", &EffectChooseHelper::Effect2);
  f("Effect3", &EffectChooseHelper::Effect3);
  f("scaleWithPlayer", &EffectChooseHelper::scaleWithPlayer);
}

void EffectChooseHelper::OnFirstFrame() {
  // Scheduled before the template is looked up, so the object still goes away when no template is
  // assigned; 0 means it stays.
  if (autoDestroy != 0.0f) engine::Destroy(object(), autoDestroy);
  const engine::Ref<engine::SceneObject>& pick = effectChoose == EffectType::Effect1   ? Effect1
                                                 : effectChoose == EffectType::Effect2 ? Effect2
                                                                                       : Effect3;
  engine::SceneObject* templ = pick.get();
  if (!templ) return;
  engine::SceneObject& fx = engine::Clone(*templ, transform().position(), templ->transform().rotation());
  created_ = &fx;
  if (setFxAsChild) {
    fx.transform().SetParent(&transform(), true);
  } else {
    // With no followTarget the effect trails this object itself.
    fx.Add<EffectFollower>().target = followTarget ? followTarget.get() : &object();
  }
  // The hero faces left by a mirrored horizontal scale; the effect follows suit.
  if (scaleWithPlayer)
    if (GameManager* gm = GameManager::Instance.get())
      if (engine::SceneObject* hero = gm->PlayerObject(); hero && hero->transform().localScale().x < 0.0f) {
        engine::vec3 s = fx.transform().localScale();
        s.x = -s.x;
        fx.transform().SetLocalScale(s);
        // The half turn about the effect's own x axis turns its y and z over, on top of the x
        // mirrored above.
        fx.transform().Rotate(engine::vec3(180.0f, 0.0f, 0.0f), engine::Space::Self);
      }
}

}  // namespace game
