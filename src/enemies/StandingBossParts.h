#pragma once
// What the golem and the giant share. Both keep their own health and show it on the bar over their
// head and, as the level's boss, on the screen-wide bar with their portrait; both blink white when
// hit; at death the level's boss finishes the level, any other one drops its loot and goes 2 s later.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
class Sprite;
class SpriteRenderer;
struct Material;
}  // namespace engine

namespace game {

class HealthBarEnemyNew;

namespace standing_boss {

// Health left over full health, within [0, 1]; 0 for a boss designed with no health.
float HealthFraction(int current, int health);

// Puts the level's boss on the screen-wide bar (told once when the level has none).
void ShowOnScreenBar(const std::shared_ptr<engine::Sprite>& icon, int health);

// After a hit: the bar over the head, and the screen-wide bar while the level's boss is fighting.
void ShowHealth(HealthBarEnemyNew* overHead, bool onScreenBar, int current, int health);

// At death: the level's boss finishes the level; any other drops its loot and calls its
// "DisableBoss" 2 s later.
void Finish(engine::Component& boss, bool isLevelBoss);

// The removal 2 s after death: the death effect where it stood, then the boss goes.
void Remove(engine::Component& boss, const engine::Ref<engine::SceneObject>& deadFX);

// The hurt blink: white and back every 0.2 s for half of `blinking`, ending on the body's own
// material. The references are the boss's own fields, which outlive the routine it runs.
engine::Routine Blink(bool& isBlinking, float blinking, const engine::Ref<engine::SpriteRenderer>& body,
                      const std::shared_ptr<engine::Material>& white,
                      const std::shared_ptr<engine::Material>& own);

}  // namespace standing_boss
}  // namespace game
