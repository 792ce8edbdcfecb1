#pragma once
// An area that zooms the level camera to its own size while the hero stands in it, and back out
// when the hero leaves. It can zoom again when the hero comes back.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

class ZoomZone : public engine::Component {
 public:
  float orthographicSize = 2.5f;
  bool isZooming = false;

  static void DeclareFields(engine::Fields<ZoomZone>& f) {
    f("orthographicSize", &ZoomZone::orthographicSize);
    f("isZooming", &ZoomZone::isZooming);
  }

  void OnTriggerEnter(engine::Collider& other) override { OnTriggerStay(other); }
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
