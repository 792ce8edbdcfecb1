#pragma once
// Makes copies of enemy templates at its position on a random rhythm, up to a count; the rhythm
// waits while play is not running.
#include <vector>

#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class AutoSpawn : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> SpawnObjects;
  int maxItemsSpawned = 7;
  int counter = 0;
  bool autoSpawn = false;
  float TimeMin = 1.0f;
  float TimeMax = 2.0f;
  Clip spawnSound;
  float spawnSoundVolume = 0.5f;

  static void DeclareFields(engine::Fields<AutoSpawn>& f);
  static void DeclareMethods(engine::Methods<AutoSpawn>& m);

  void OnFirstFrame() override;
  void OnDisable() override { running_ = false; }
  void Play();

 private:
  engine::Routine SpawnCo(float pause);
  bool running_ = false;
};

}  // namespace game
