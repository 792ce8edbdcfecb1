#pragma once
// The level map's pager: one wide strip of `howManyBlocks` pages of `levelPerBlock` level buttons,
// moved sideways a page (`step` interface units) at a time behind a quick black fade. The map opens
// on the page of the highest level unlocked. Invariant: newPosX lies in
// [-step * (howManyBlocks - 1), 0], page k (from 0) at -step * k.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class MapControllerUI : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> BlockLevel;
  int howManyBlocks = 3;
  float step = 720.0f;
  int levelPerBlock = 10;
  std::vector<engine::Ref<engine::Image>> Dots;
  float newPosX = 0.0f;
  int currentPos = 0;
  std::shared_ptr<engine::AudioClip> music;
  engine::Ref<engine::Button> btnNext;
  engine::Ref<engine::Button> btnPre;
  bool allowPressButton = true;

  static void DeclareFields(engine::Fields<MapControllerUI>& f);
  static void DeclareMethods(engine::Methods<MapControllerUI>& m);

  void OnEnable() override;
  void OnDisable() override;

  void Next();
  void Pre();
  // Shows page `world` (from 1).
  void SetCurrentWorld(int world);
  void SetMapPosition();
  void SetDots();
  // Developer: raises the highest level by 1000 and loads the scene again.
  void UnlockAllLevels();

  // The page (from 1) the map opens on for the highest level unlocked.
  static int OpeningPage(int highestLevel, int levelPerBlock, int howManyBlocks);

 private:
  engine::Routine TurnPage(int direction);
  float MinPosX() const;
};

}  // namespace game
