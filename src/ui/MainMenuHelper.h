#pragma once
// A help overlay of the menu, hidden on the first frame and shown or hidden by its buttons.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class MainMenuHelper : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Helper;

  static void DeclareFields(engine::Fields<MainMenuHelper>& f) { f("Helper", &MainMenuHelper::Helper); }
  static void DeclareMethods(engine::Methods<MainMenuHelper>& m) {
    m("ShowHelper", &MainMenuHelper::ShowHelper);
    m("HideHelper", &MainMenuHelper::HideHelper);
  }

  void OnFirstFrame() override { HideHelper(); }
  void ShowHelper() {
    if (engine::SceneObject* h = Helper.get()) h->SetActive(true);
  }
  void HideHelper() {
    if (engine::SceneObject* h = Helper.get()) h->SetActive(false);
  }
};

}  // namespace game
