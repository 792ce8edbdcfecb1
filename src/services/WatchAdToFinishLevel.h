#pragma once
// The finish panel's "skip level by video" button: shown while a rewarded video is ready, never on
// the last level; a video watched to its end finishes the level as skipped by video.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class WatchAdToFinishLevel : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> buttonVideo;

  static void DeclareFields(engine::Fields<WatchAdToFinishLevel>& f);
  static void DeclareMethods(engine::Methods<WatchAdToFinishLevel>& m);

  void OnEnable() override;
  void OnFrame() override;
  void WatchAd();
};

}  // namespace game
