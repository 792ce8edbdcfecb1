/*
 * Handles a scroll from two sides that share one stored mark. Collect pays the reward and sets the
 * mark; CheckCollected, called at play start or on the scroll's first frame, removes a scroll
 * whose mark is already there. The HUD and the game manager are optional, and their steps are
 * skipped when absent.
 */
#include "level/ScrollItem.h"

#include <algorithm>

#include "core/DefaultValue.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/IHud.h"
#include "core/RemoteConfigManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "level/PickupHelper.h"

namespace game {

void ScrollItem::DeclareFields(engine::Fields<ScrollItem>& f) {
  f("ID", &ScrollItem::ID);
  f("sound", &ScrollItem::sound);
  f("effect", &ScrollItem::effect);
  f("isCollected", &ScrollItem::isCollected);
}

int ScrollItem::LivesAfterReward(int gameLifes, int savedLives) {
  // With 3 owned lives the cap is 2: a count of 1 becomes 2, 2 stays 2, and 5 is cut to 2. With 0
  // owned lives the result is 0.
  const int most = std::max(savedLives - 1, 0);
  const int more = gameLifes < most ? gameLifes + 1 : gameLifes;
  return std::clamp(more, 0, most);
}

void ScrollItem::OnFirstFrame() {
  GameManager* gm = GameManager::Instance.get();
  // In the menu state the check is left to IPlay.
  if (gm && gm->State != GameState::Menu) CheckCollected();
}

void ScrollItem::Collect() {
  if (isCollected) return;
  // Paid once ever: a scroll whose mark is stored only goes (and fills its slot).
  if (DefaultValue::Instance && GlobalValue::IsScrollLevelAte(ID)) {
    isCollected = true;
    CheckCollected();
    return;
  }
  // Raised before anything is paid, so another contact with the same scroll returns at the top of
  // Collect.
  isCollected = true;
  // A bare test scene without the defaults holder stores nothing.
  if (DefaultValue::Instance) {
    GlobalValue::SetScroll(GlobalValue::Scroll() + 1);
    GlobalValue::SetScrollLevelAte(ID);
  }
  SoundManager::PlaySfx(sound);
  PickupHelper::PooledEffect(effect, transform().position());
  IHud* hud = engine::FindFirst<IHud>();
  // The flag tells the HUD which case it is: false for a scroll picked up just now, true for one
  // already marked in the store.
  if (hud) hud->ScrollCollectAnim(ID, false);
  GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() +
                             static_cast<float>(RemoteConfigManager::Document().MapCollect_CoinsReward));
  if (GameManager* gm = GameManager::Instance.get()) {
    gm->gameLifes = LivesAfterReward(gm->gameLifes, GlobalValue::SaveLives());
    if (hud) hud->updateLifes();
  }
  engine::Destroy(object());
}

void ScrollItem::CheckCollected() {
  if (!DefaultValue::Instance || !GlobalValue::IsScrollLevelAte(ID)) return;
  if (IHud* hud = engine::FindFirst<IHud>()) hud->ScrollCollectAnim(ID, true);
  engine::Destroy(object());
}

}  // namespace game
