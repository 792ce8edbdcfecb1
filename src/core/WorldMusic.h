#pragma once
// The music of the world a level belongs to, carried by the level's content (a map property
// "WorldMusic.music"): the level scene is shared by every level, so its game manager's list of
// background tracks cannot tell the forest from the desert. Play start takes this track instead.
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

class WorldMusic : public engine::Component {
 public:
  Clip music;

  static void DeclareFields(engine::Fields<WorldMusic>& f) { f("music", &WorldMusic::music); }
};

}  // namespace game
