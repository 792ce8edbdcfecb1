#pragma once
// Controls a whole part of the interface: its alpha multiplies every widget below, `interactable`
// false disables the buttons and sliders below, and `blocksTouches` false lets touches pass
// through its widgets to what lies beneath.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/IFadable.h"

namespace engine {

class PanelGroup : public Component, public IFadable {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksTouches = true;
  bool ignoreParentGroups = false;

  static void DeclareFields(Fields<PanelGroup>& f) {
    f("alpha", &PanelGroup::alpha);
    f("interactable", &PanelGroup::interactable);
    f("blocksTouches", &PanelGroup::blocksTouches);
    f("ignoreParentGroups", &PanelGroup::ignoreParentGroups);
  }

  Color FadeColor() const override { return Color(1, 1, 1, alpha); }
  void SetFadeColor(const Color& c) override { alpha = c.a; }
};

// What the groups above an object allow: interaction (all enabled groups up to one that ignores
// its parents).
bool GroupsAllowInteraction(const class SceneObject& o);

}  // namespace engine
