#pragma once
// A story comic scene: after a short delay its panels come one by one, each with a typed caption,
// its picture and sound; then the screen fades to black and the next scene loads with a loading
// bar. Skip leaves at once. One per comic scene.
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/SceneData.h"

namespace engine {
class Animator;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class TextTyper;

class StoryComic : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;  // plays the panel transitions, optional
  engine::Ref<TextTyper> textTyper;
  engine::Ref<engine::SceneObject> textObj;  // the caption box
  std::string animNextScene = "next";        // trigger fired with each panel
  float delay = 1.0f;                        // seconds before the first panel
  std::string nextSceneName = "MainMenu";
  engine::Ref<engine::SceneObject> LoadingObj;
  Clip backgroundMusic;
  std::vector<SceneData> sceneDatas;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> progressText;

  static void DeclareFields(engine::Fields<StoryComic>& f);
  static void DeclareMethods(engine::Methods<StoryComic>& m);

  void OnFirstFrame() override;

  // The skip button: leaves the comic at once.
  void Skip();
  // Shows the loading screen and loads the next scene (once, however often it is asked).
  void LoadScene();

  // The panel on screen, -1 before the first.
  int currentPanel() const { return current_; }
  bool isLoading() const { return loading_; }

 private:
  engine::Routine PlayComic();
  engine::Routine LoadSceneCo();
  engine::RoutineHandle comic_;
  int current_ = -1;
  bool loading_ = false;
};

}  // namespace game
