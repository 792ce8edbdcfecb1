#pragma once
// Platforms that appear in turn: two neighbours are shown at a time and the pair steps forward
// every `showTime` seconds, round the list.
#include <vector>

#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class ShowHidePlatformer : public engine::Component {
 public:
  Clip sound;
  std::vector<engine::Ref<engine::SceneObject>> platformers;
  float showTime = 1.0f;
  float timer = 0.0f;
  int current = 0;
  engine::Ref<engine::AudioSource> ASource;
  bool isStop = false;

  static void DeclareFields(engine::Fields<ShowHidePlatformer>& f);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void ShowPlatformer(int i);
};

}  // namespace game
