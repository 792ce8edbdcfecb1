#pragma once
// One level button of the map. Its looks are worked out once, on its first frame, from the
// highest level unlocked H: a level is playable when its number is at most H and the level has
// content (or the button opens a scene of its own); a playable level shows its number, its scroll
// marks, and the current-level mark (animated) or the passed mark; any other level shows only the
// lock, and a level that has no content yet also shows the coming-soon mark.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

class MainMenu_Level : public engine::Component {
 public:
  bool loadSceneManual = false;
  std::string loadSceneManualName = "story1";
  int levelNumber = 1;
  engine::Ref<engine::SceneObject> imgLock;
  engine::Ref<engine::SceneObject> imgOpen;
  engine::Ref<engine::SceneObject> imgPass;
  engine::Ref<engine::SceneObject> imgSoon;  // the coming-soon mark, optional
  engine::Ref<engine::Text> TextLevel;
  bool disableStarGroup = false;
  engine::Ref<engine::SceneObject> StarGroup;
  engine::Ref<engine::SceneObject> Star1;
  engine::Ref<engine::SceneObject> Star2;
  engine::Ref<engine::SceneObject> Star3;

  static void DeclareFields(engine::Fields<MainMenu_Level>& f);
  static void DeclareMethods(engine::Methods<MainMenu_Level>& m);

  void OnFirstFrame() override;

  // Starts the level (a button that is not playable does nothing).
  void LoadScene();
  void CheckStars();

  // There is something to play behind the button.
  bool HasContent() const;
  bool IsPlayable() const;
};

}  // namespace game
