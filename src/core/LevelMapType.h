#pragma once
// The level's own configuration, carried by the level content: what kind of level it is, which
// control set it uses and whether finishing it goes straight to a scene instead of the finish
// panel. Instance is the last one created.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

enum class LEVELTYPE { Normal = 0, BossFight = 1 };
enum class CONTROLLER { PLATFORM = 0, RUNNER = 1 };

class LevelMapType : public engine::Component {
 public:
  static engine::Ref<LevelMapType> Instance;

  LEVELTYPE levelType = LEVELTYPE::Normal;
  bool playerNoLimitLife = false;
  CONTROLLER controllerType = CONTROLLER::PLATFORM;
  bool forceLoadScene = false;
  std::string sceneName = "story end game";

  static void DeclareFields(engine::Fields<LevelMapType>& f);
  void OnCreate() override;
};

}  // namespace game
