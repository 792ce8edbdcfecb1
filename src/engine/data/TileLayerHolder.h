#pragma once
// Keeps a level's tile layer on the layer's scene object and hands it to the components that use
// it (tile collider, tile renderer: every ITileLayerUser of the object). It comes first on the
// object, so the users have the layer before their own creation callbacks run, in the template
// and in every copy of it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/data/TileLayer.h"

namespace engine {

class TileLayerHolder : public Component {
 public:
  // Kept as a non-const pointer so the copy rule is the plain asset one (copies share the layer);
  // the users get it read-only.
  std::shared_ptr<TileLayer> layer;

  static void DeclareFields(Fields<TileLayerHolder>& f) { f("layer", &TileLayerHolder::layer); }

  // Gives the layer to every ITileLayerUser of the object.
  void Hand();
  void OnCreate() override { Hand(); }
};

}  // namespace engine
