#pragma once
// What a dart does to what it hits.

namespace game {

enum class BulletFeature { Normal = 0, Explosion = 1, Shocking = 2 };

}  // namespace game
