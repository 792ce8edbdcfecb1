/*
 * Fades a sprite or tilemap between opaque and clear as the hero enters and leaves a trigger. The
 * first frame finds the renderer and sets the resting alpha: 1 for ToTransparent, 0 for ToFill.
 * Entering fades to the opposite alpha and leaving fades back, both through FadeTo.
 */
#include "level/DarkRoomTrigger.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Fade.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TilemapRenderer.h"

namespace game {

void DarkRoomTrigger::DeclareFields(engine::Fields<DarkRoomTrigger>& f) {
  f("type", &DarkRoomTrigger::type);
  f("overPlayer", &DarkRoomTrigger::overPlayer);
}

void DarkRoomTrigger::OnFirstFrame() {
  if (!sprite) sprite = object().Get<engine::SpriteRenderer>();
  if (!tilemap) tilemap = object().Get<engine::TilemapRenderer>();
  oriColor = engine::Color::White().WithAlpha(type == Type::ToTransparent ? 1.0f : 0.0f);
  if (engine::SpriteRenderer* s = sprite.get()) {
    s->color = oriColor;
    if (overPlayer) s->sortingLayerName = "Top";
    s->sortingOrder = -10;
  }
  if (engine::TilemapRenderer* t = tilemap.get()) t->color = oriColor;
}

bool DarkRoomTrigger::IsHero(const engine::Collider& other) const {
  const int layer = other.object().layer();
  return layer == engine::Layers::Index("Player") || layer == engine::Layers::Index("IgnoreAll");
}

void DarkRoomTrigger::FadeTo(float alpha) {
  // The sprite wins when both are set; the tilemap then keeps its starting colour.
  engine::Component* target =
      sprite ? static_cast<engine::Component*>(sprite.get()) : static_cast<engine::Component*>(tilemap.get());
  if (!target) return;
  // A hero who leaves before the half second is up would otherwise have two fades writing to the
  // same colour.
  engine::Fade::Stop(*target);
  engine::Fade::To(*target, oriColor.WithAlpha(alpha), kFadeTime);
}

void DarkRoomTrigger::OnTriggerEnter(engine::Collider& other) {
  if (IsHero(other)) FadeTo(type == Type::ToTransparent ? 0.0f : 1.0f);
}

void DarkRoomTrigger::OnTriggerExit(engine::Collider& other) {
  if (IsHero(other)) FadeTo(type == Type::ToTransparent ? 1.0f : 0.0f);
}

}  // namespace game
