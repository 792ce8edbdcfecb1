#pragma once
// Puts the chosen level's content into the level scene: the template at the resource path
// "LevelMap/Final Level/Level Map " + the level number, copied at the origin. A scene that holds
// its own level configuration (a practice or test scene) keeps it; without the defaults holder
// (a level scene opened on its own) the test map plays.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class LevelManager : public engine::Component {
 public:
  static constexpr const char* kLevelResourcePrefix = "LevelMap/Final Level/Level Map ";
  // Level numbers are looked for up to here (the map shows fewer).
  static constexpr int kHighestLevelNumber = 99;

  static engine::Ref<LevelManager> Instance;

  engine::Ref<engine::SceneObject> testLevelMap;  // content used without a defaults holder
  engine::Ref<engine::Component> Camera;          // the scene's camera follower, found on first frame

  static void DeclareFields(engine::Fields<LevelManager>& f);
  void OnCreate() override;
  void OnFirstFrame() override;

  // The resource path of level `level`'s content.
  static std::string LevelResourcePath(int level);
  // The content template of level `level`, or null (logged by the resource loader).
  static engine::SceneObject* LoadLevelContent(int level);
  // Whether level `level` has content to play (false past the last level).
  static bool HasLevelContent(int level);
  // The first level after `level` that has content, or 0 when there is none. The levels are
  // built world by world, so the numbers in between may not be there yet.
  static int NextLevelAfter(int level);
  // The highest level number with content, 0 when there is none.
  static int LastLevel();
  // Every level number with content, lowest first.
  static std::vector<int> LevelsWithContent();
};

}  // namespace game
