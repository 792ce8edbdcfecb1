#pragma once
// A room cover that clears while the hero is inside (or, the other way round, a darkening
// overlay that fills while the hero is inside), fading over half a second.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class SpriteRenderer;
class TilemapRenderer;
}  // namespace engine

namespace game {

class DarkRoomTrigger : public engine::Component {
 public:
  enum class Type { ToTransparent = 0, ToFill = 1 };

  Type type = Type::ToTransparent;
  bool overPlayer = false;
  engine::Ref<engine::SpriteRenderer> sprite;
  engine::Ref<engine::TilemapRenderer> tilemap;
  engine::Color oriColor = engine::Color::White();

  static constexpr float kFadeTime = 0.5f;

  static void DeclareFields(engine::Fields<DarkRoomTrigger>& f);

  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  bool IsHero(const engine::Collider& other) const;
  void FadeTo(float alpha);
};

}  // namespace game
