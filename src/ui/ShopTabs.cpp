/*
 * Switches pages by activating one and swapping the tab sprites; the chosen index stays in
 * current, so enabling the component shows that page again.
 */
#include "ui/ShopTabs.h"

#include <algorithm>

#include "core/SoundManager.h"

namespace game {

void ShopTabs::DeclareFields(engine::Fields<ShopTabs>& f) {
  f("pages", &ShopTabs::pages);
  f("tabs", &ShopTabs::tabs);
  f("tabOn", &ShopTabs::tabOn);
  f("tabOff", &ShopTabs::tabOff);
  f("current", &ShopTabs::current);
}

void ShopTabs::DeclareMethods(engine::Methods<ShopTabs>& m) {
  m("ShowPage", &ShopTabs::ShowPage);
}

void ShopTabs::ShowPage(int index) {
  // Without pages, last would be -1 and clamp would get an upper bound below its lower one.
  if (pages.empty()) return;
  const int last = static_cast<int>(pages.size()) - 1;
  // Tested before current changes; OnEnable passes current itself and so makes no click.
  if (index != current && isActiveAndEnabled()) SoundManager::Click();
  current = std::clamp(index, 0, last);
  for (size_t i = 0; i < pages.size(); ++i)
    if (engine::SceneObject* p = pages[i].get()) p->SetActive(static_cast<int>(i) == current);
  for (size_t i = 0; i < tabs.size(); ++i)
    if (engine::Image* t = tabs[i].get()) t->sprite = static_cast<int>(i) == current ? tabOn : tabOff;
}

}  // namespace game
