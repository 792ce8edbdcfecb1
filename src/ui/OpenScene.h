#pragma once
// A practice button: plays a practice scene (no level is being played) through the menu's loader.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"

namespace game {

class OpenScene : public engine::Component {
 public:
  static constexpr const char* kSkillPractice = "Test -Platform and Obstacles";

  std::string sceneName = "scene name";

  static void DeclareFields(engine::Fields<OpenScene>& f) { f("sceneName", &OpenScene::sceneName); }
  static void DeclareMethods(engine::Methods<OpenScene>& m) { m("Open", &OpenScene::Open); }

  void Open();
};

}  // namespace game
