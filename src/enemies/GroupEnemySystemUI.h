#pragma once
// The ambush's screen signs: a warning while the camera glances at what is coming, and a "clean"
// sign when the last enemy is gone. One per level.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace game {

class GroupEnemySystemUI : public engine::Component {
 public:
  static engine::Ref<GroupEnemySystemUI> Instance;

  engine::Ref<engine::SceneObject> warning;
  engine::Ref<engine::SceneObject> clean;

  static constexpr float kCleanShowTime = 2.0f;

  static void DeclareFields(engine::Fields<GroupEnemySystemUI>& f);
  static void DeclareMethods(engine::Methods<GroupEnemySystemUI>& m);

  void OnCreate() override;
  void ShowWarning(bool show);
  void ShowClean();
  // Hides both signs.
  void DisableCo();
};

}  // namespace game
