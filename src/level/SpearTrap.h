#pragma once
// A row of spears that shoot out one after another, once, when the hero comes into its box.
// The spears themselves (what hurts) are the spear template's business.
#include <vector>

#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class SpearTrap : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> spearObj;
  int numberOfSpear = 5;
  float widthOfSpear = 0.3f;
  bool arrangeToRight = false;
  engine::vec2 offset{0.0f};
  std::vector<engine::vec3> localWaypoints;
  std::vector<engine::Ref<engine::SceneObject>> spearList;
  float speed = 10.0f;
  float delayWarning = 0.5f;
  float delayPerSpear = 0.1f;
  Clip sound;
  engine::vec2 checkSize{0.5f, 2.0f};
  engine::vec3 checkOffset{0.0f};

  static void DeclareFields(engine::Fields<SpearTrap>& f);
  static void DeclareMethods(engine::Methods<SpearTrap>& m);

  void OnFirstFrame() override;

  void SetupSpear();
  void CheckPlayerInvoke();

 private:
  engine::Routine FireCo();
  bool fired_ = false;
};

}  // namespace game
