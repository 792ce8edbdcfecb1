#pragma once
// The conversation panel of a level: the two portraits, one speech bubble at a time on the side
// that speaks (the silent side's portrait tinted), next and skip. A talk zone starts it; its end
// hands back to the zone, puts the talking character back, and may finish the level. One per level
// scene; Instance is set on the first frame.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "ui/Dialogs.h"
#include "ui/PlayerImage.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace game {

class DialogUITrigger;
class TextTyper;

class DialogManager : public engine::Component {
 public:
  static engine::Ref<DialogManager> Instance;

  engine::Ref<engine::SceneObject> Panel;
  engine::Ref<engine::SceneObject> Container;  // parent of the bubbles
  engine::Ref<engine::Image> leftIconImage;
  engine::Ref<engine::Image> rightIconImage;
  engine::Color colorNoTalk = engine::Color::White();  // the silent side's portrait
  bool hideSmallFaceIcon = false;
  std::vector<Dialogs> dialogs;
  int currentDialog = 0;
  int totalDialogs = 0;
  bool isWorking = false;
  std::optional<PlayerImage> currentPlayerImages;  // the hero's portraits, when it has a set
  engine::Ref<engine::SceneObject> talkingGuy;
  bool disableWhenDone = true;
  bool isFinishLevel = false;
  engine::Ref<DialogUITrigger> currentTrigger;
  engine::Ref<TextTyper> RightDialog;  // bubble templates
  engine::Ref<TextTyper> LeftDialog;
  engine::Ref<TextTyper> currentDialogue;  // the bubble on screen

  static void DeclareFields(engine::Fields<DialogManager>& f);
  static void DeclareMethods(engine::Methods<DialogManager>& m);

  void OnFirstFrame() override;

  void StartDialog(const std::vector<Dialogs>& dialog, engine::SceneObject* obj, bool disableWhenDone,
                   bool isFinishLevel, bool hideIconImage, DialogUITrigger* currentTrigger);
  // The next button: the next line, or the end after the last one.
  void Next();
  // The skip button, and the end of every conversation.
  void Skip();
  void ShowLeft();
  void ShowLRight();

 private:
  void ShowBubble(const engine::Ref<TextTyper>& bubbleTemplate);
};

}  // namespace game
