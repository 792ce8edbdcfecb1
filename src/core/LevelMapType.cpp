/*
 * Registers a level's settings as editor fields and publishes the newest component through
 * Instance, where a later one replaces an earlier one.
 */
#include "core/LevelMapType.h"

namespace game {

engine::Ref<LevelMapType> LevelMapType::Instance;

void LevelMapType::DeclareFields(engine::Fields<LevelMapType>& f) {
  f("levelType", &LevelMapType::levelType);
  f("playerNoLimitLife", &LevelMapType::playerNoLimitLife);
  f("controllerType", &LevelMapType::controllerType);
  f("forceLoadScene", &LevelMapType::forceLoadScene);
  f("sceneName", &LevelMapType::sceneName);
}

void LevelMapType::OnCreate() {
  Instance = this;
}

}  // namespace game
