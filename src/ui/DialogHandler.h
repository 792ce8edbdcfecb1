#pragma once
// A bubble that shows two messages of its own, one on each side, before it hands the talk back to
// the conversation panel (the next line) and removes itself. Skip ends the whole conversation.
#include <string>

#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class TextTyper;

class DialogHandler : public engine::Component {
 public:
  engine::Ref<TextTyper> RightDialog;  // bubble templates
  engine::Ref<TextTyper> LeftDialog;
  Clip nextSound;
  Clip skipSound;
  engine::Ref<engine::SceneObject> messageContainer;
  bool isRightTop = false;
  std::string messages;
  int currentMessage = 0;
  engine::Ref<TextTyper> currentTyper;
  Clip soundMessages;

  static void DeclareFields(engine::Fields<DialogHandler>& f);
  static void DeclareMethods(engine::Methods<DialogHandler>& m);

  void Init(std::string message, bool isRightTop, Clip soundMessages);
  void OnFirstFrame() override;
  void Next();
  void Skip();
  void ShowLeft();
  void ShowLRight();

 private:
  void Show(const engine::Ref<TextTyper>& bubbleTemplate);
  bool gone_ = false;
};

}  // namespace game
