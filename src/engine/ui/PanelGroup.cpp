/*
 * Walks from an object up through its ancestors and refuses interaction at the first enabled group
 * that forbids it.
 */
#include "engine/ui/PanelGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

bool GroupsAllowInteraction(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->parent()) {
    PanelGroup* g = p->Get<PanelGroup>();
    if (!g || !g->enabled()) continue;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

}  // namespace engine
