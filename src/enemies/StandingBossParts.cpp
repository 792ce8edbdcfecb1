/*
 * Free functions that the bosses call at set points of their fight, with no state kept here.
 * ShowOnScreenBar comes first, since it gives the screen-wide bar the full health that later
 * ShowHealth calls count against. Finish handles death, and for a boss that is not the level's it
 * leads by a delayed call to the stage where Remove fits.
 */
#include "enemies/StandingBossParts.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/IBossHealthbar.h"
#include "enemies/EnemyPooling.h"
#include "enemies/HealthBarEnemyNew.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game::standing_boss {

float HealthFraction(int current, int health) {
  // Guards the division below; the clamp then turns overkill such as -5 of 100 into 0.
  if (health <= 0) return 0.0f;
  return std::clamp(static_cast<float>(current) / static_cast<float>(health), 0.0f, 1.0f);
}

void ShowOnScreenBar(const std::shared_ptr<engine::Sprite>& icon, int health) {
  if (IBossHealthbar* top = IBossHealthbar::Current.get())
    top->Init(icon, health);
  else
    ReportMissingOnce("The level has no screen-wide boss bar; its boss shows only the bar over its head");
}

void ShowHealth(HealthBarEnemyNew* overHead, bool onScreenBar, int current, int health) {
  if (overHead) overHead->UpdateValue(HealthFraction(current, health));
  if (onScreenBar)
    if (IBossHealthbar* top = IBossHealthbar::Current.get()) top->UpdateHealth(current);
}

void Finish(engine::Component& boss, bool isLevelBoss) {
  if (isLevelBoss) {
    if (GameManager* gm = GameManager::Instance.get()) {
      gm->MissionStarCollected = 3;
      gm->GameFinish(0);
    }
    // The level's boss neither drops an item nor gets its DisableBoss call here.
    return;
  }
  boss.CallLater("DisableBoss", 2.0f);
  engine::SendNamed(boss.object(), "SpawnItem");
}

void Remove(engine::Component& boss, const engine::Ref<engine::SceneObject>& deadFX) {
  const engine::quat noRotation(1.0f, 0.0f, 0.0f, 0.0f);
  if (deadFX) engine::Clone(*deadFX, boss.transform().position(), noRotation);
  engine::Destroy(boss.object());
}

engine::Routine Blink(bool& isBlinking, float blinking, const engine::Ref<engine::SpriteRenderer>& body,
                      const std::shared_ptr<engine::Material>& white,
                      const std::shared_ptr<engine::Material>& own) {
  isBlinking = true;
  // The cast drops the unfinished pass: 1.5 gives 0.75 / 0.2 = 3.75, so 3 passes of 0.4 s each.
  const int n = static_cast<int>(blinking * 0.5f / 0.2f);
  for (int i = 0; i < n; ++i) {
    // Looked up anew after each wait, because the renderer may be gone by then.
    if (engine::SpriteRenderer* b = body.get()) b->material = white;
    co_await engine::WaitSeconds(0.2f);
    if (engine::SpriteRenderer* b = body.get()) b->material = own;
    co_await engine::WaitSeconds(0.2f);
  }
  if (engine::SpriteRenderer* b = body.get()) b->material = own;
  isBlinking = false;
}

}  // namespace game::standing_boss
