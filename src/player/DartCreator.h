#pragma once
// During the first boss fight, a collectable dart appears every so often at one of a few points:
// 5 seconds after the start, it stays 10 seconds, then the next one comes 5 seconds later.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class DartCreator : public engine::Component {
 public:
  static constexpr float kWaitBefore = 5.0f;
  static constexpr float kStayFor = 10.0f;

  static inline engine::Ref<DartCreator> Instance;

  std::vector<engine::Ref<engine::SceneObject>> pointsHolder;
  engine::Ref<engine::SceneObject> dartTemplate;
  engine::Ref<engine::SceneObject> dartHolder;

  static void DeclareFields(engine::Fields<DartCreator>& f);
  static void DeclareMethods(engine::Methods<DartCreator>& m) { m("createDart", &DartCreator::CreateDart); }

  void OnCreate() override;
  engine::Routine createDart();
  // Starts the spawning routine (for callers by name).
  void CreateDart() { StartRoutine(createDart()); }
};

}  // namespace game
