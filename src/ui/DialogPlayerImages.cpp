/*
 * Scans the portrait sets in order, so the first of any duplicate ids wins.
 */
#include "ui/DialogPlayerImages.h"

namespace game {

engine::Ref<DialogPlayerImages> DialogPlayerImages::Instance;

const PlayerImage* DialogPlayerImages::GetListImage(int ID) const {
  for (const PlayerImage& p : listPlayerImage)
    if (p.ID == ID) return &p;
  return nullptr;
}

}  // namespace game
