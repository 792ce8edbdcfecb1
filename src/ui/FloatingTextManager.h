#pragma once
// Shows floating texts above things in the world (the gate's "need a key"), with copies of one
// template taken from the scene's object pool.
#include "core/IFloatingTexts.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/FloatingTextParameter.h"

namespace game {

class FloatingTextManager : public engine::Component, public IFloatingTexts {
 public:
  static engine::Ref<FloatingTextManager> Instance;

  engine::Ref<engine::SceneObject> FloatingText;  // template of a floating text

  static void DeclareFields(engine::Fields<FloatingTextManager>& f) {
    f("FloatingText", &FloatingTextManager::FloatingText);
  }

  void OnCreate() override;

  // The copy shown, or null when there is no template or the pool holds none of it (logged).
  engine::SceneObject* ShowText(const FloatingTextParameter& para, engine::vec2 ownerPosition) override;
};

}  // namespace game
