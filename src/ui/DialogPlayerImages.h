#pragma once
// The portrait sets of the hero characters, looked up by character id when a conversation starts.
// Instance is set on the first frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "ui/PlayerImage.h"

namespace game {

class DialogPlayerImages : public engine::Component {
 public:
  static engine::Ref<DialogPlayerImages> Instance;

  std::vector<PlayerImage> listPlayerImage;

  static void DeclareFields(engine::Fields<DialogPlayerImages>& f) {
    f("listPlayerImage", &DialogPlayerImages::listPlayerImage);
  }

  void OnFirstFrame() override { Instance = this; }

  // The set of character `ID`, or null when there is none.
  const PlayerImage* GetListImage(int ID) const;
};

}  // namespace game
