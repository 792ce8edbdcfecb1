/*
 * Passes the stored tile layer to the object's users, if there is one.
 */
#include "engine/data/TileLayerHolder.h"

#include "engine/core/SceneObject.h"

namespace engine {

void TileLayerHolder::Hand() {
  if (!layer) return;
  for (ITileLayerUser* u : object().GetAll<ITileLayerUser>()) u->SetTileLayer(layer);
}

}  // namespace engine
