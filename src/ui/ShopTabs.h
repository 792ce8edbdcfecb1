#pragma once
// The shop's pages (coins, upgrades, items, heroes) behind a row of tabs: one page shows at a
// time and its tab is lit. The shop opens on the page it showed last in this run.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

class ShopTabs : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> pages;
  std::vector<engine::Ref<engine::Image>> tabs;  // one a page, in the same order
  std::shared_ptr<engine::Sprite> tabOn;
  std::shared_ptr<engine::Sprite> tabOff;
  int current = 0;

  static void DeclareFields(engine::Fields<ShopTabs>& f);
  static void DeclareMethods(engine::Methods<ShopTabs>& m);

  void OnEnable() override { ShowPage(current); }
  // Shows page `index` (clamped to the pages there are) and hides the others.
  void ShowPage(int index);
};

}  // namespace game
