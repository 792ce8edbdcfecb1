#include "core/LevelManager.h"

#include <algorithm>

#include "core/DefaultValue.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelMapType.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/Resources.h"

namespace game {

engine::Ref<LevelManager> LevelManager::Instance;

void LevelManager::DeclareFields(engine::Fields<LevelManager>& f) {
  f("testLevelMap", &LevelManager::testLevelMap);
  f("Camera", &LevelManager::Camera);
}

std::string LevelManager::LevelResourcePath(int level) {
  return kLevelResourcePrefix + std::to_string(level);
}

engine::SceneObject* LevelManager::LoadLevelContent(int level) {
  return engine::Resources::Load(LevelResourcePath(level));
}

bool LevelManager::HasLevelContent(int level) {
  return level > 0 && engine::Resources::Exists(LevelResourcePath(level));
}

int LevelManager::NextLevelAfter(int level) {
  for (int n = std::max(level, 0) + 1; n <= kHighestLevelNumber; ++n)
    if (HasLevelContent(n)) return n;
  return 0;
}

int LevelManager::LastLevel() {
  for (int n = kHighestLevelNumber; n > 0; --n)
    if (HasLevelContent(n)) return n;
  return 0;
}

std::vector<int> LevelManager::LevelsWithContent() {
  std::vector<int> out;
  for (int n = 1; n <= kHighestLevelNumber; ++n)
    if (HasLevelContent(n)) out.push_back(n);
  return out;
}

void LevelManager::OnCreate() {
  Instance = this;
  if (engine::FindFirst<LevelMapType>(true)) return;
  engine::SceneObject* content = nullptr;
  if (DefaultValue::Instance)
    content = LoadLevelContent(GlobalValue::levelPlaying);
  else
    content = testLevelMap.get();
  // A level number without content leaves the scene empty; the loader has said which path.
  if (content) engine::Clone(*content, engine::vec3(0.0f), engine::quat(1, 0, 0, 0));
  // The level's hero has just come in with its content: the picked character takes its place.
  if (GameManager* gm = GameManager::Instance.get()) gm->SwapInPickedCharacter();
}

void LevelManager::OnFirstFrame() {
  // The camera follower belongs to the hero's code; it is found by its registered name.
  engine::Component* found = nullptr;
  engine::Runtime::Get().ForEachObject([&](engine::SceneObject& o) {
    if (found) return;
    for (auto& c : o.components())
      if (!c->IsDestroyed() && engine::Types::Of(*c).name == "CameraFollow") {
        found = c.get();
        return;
      }
  });
  Camera = found;
}

}  // namespace game
