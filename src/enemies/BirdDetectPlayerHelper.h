#pragma once
// The watch zone of a bird: when the hero walks into it, the bird (alive, and one that chases)
// starts its chase, for good.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

class BirdAI;

class BirdDetectPlayerHelper : public engine::Component {
 public:
  engine::Ref<BirdAI> bird;

  static void DeclareFields(engine::Fields<BirdDetectPlayerHelper>& f);

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
