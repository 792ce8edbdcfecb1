#pragma once
// Developer actions of the menu: wipe the progress (keeping a bought ad removal) or unlock
// everything, then load the scene again.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace game {

class SoundManager;

class ResetData : public engine::Component {
 public:
  engine::Ref<SoundManager> soundManager;  // found on the first frame

  static void DeclareMethods(engine::Methods<ResetData>& m) {
    m("Reset", &ResetData::Reset);
    m("UnlockAll", &ResetData::UnlockAll);
  }

  void OnFirstFrame() override;
  void Reset();
  void UnlockAll();
};

}  // namespace game
