/*
 * On the first frame, switches on the effect that matches effectType and switches the other two
 * off; references left unassigned are skipped.
 */
#include "player/EffectChoose.h"

#include "engine/core/SceneObject.h"

namespace game {

void EffectChoose::DeclareFields(engine::Fields<EffectChoose>& f) {
  f("effectType", &EffectChoose::effectType);
  f("FX1", &EffectChoose::FX1);
  f("FX2", &EffectChoose::FX2);
  f("FX3", &EffectChoose::FX3);
}

void EffectChoose::OnFirstFrame() {
  if (FX1) FX1->SetActive(effectType == Type::Effect1);
  if (FX2) FX2->SetActive(effectType == Type::Effect2);
  if (FX3) FX3->SetActive(effectType == Type::Effect3);
}

}  // namespace game
