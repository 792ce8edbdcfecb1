/*
 * Drives a bar that lives as an object of its own: CreateFor clones the template and Init ties the
 * copy to a target, after which OnFrame moves it along. UpdateValue brings back the colours stored
 * in OnCreate and books HideBar, which fades both pictures out again. The stored colours are
 * needed because fading changes the live ones. A value of zero or less removes the bar's object
 * instead of booking a fade.
 */
#include "enemies/HealthBarEnemyNew.h"

#include <algorithm>

#include "enemies/EnemyPooling.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/render/Fade.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

using engine::vec3;

void HealthBarEnemyNew::DeclareFields(engine::Fields<HealthBarEnemyNew>& f) {
  f("healthBar", &HealthBarEnemyNew::healthBar);
  f("showTime", &HealthBarEnemyNew::showTime);
  f("hideSpeed", &HealthBarEnemyNew::hideSpeed);
  f("backgroundImage", &HealthBarEnemyNew::backgroundImage);
  f("barImage", &HealthBarEnemyNew::barImage);
}

void HealthBarEnemyNew::DeclareMethods(engine::Methods<HealthBarEnemyNew>& m) {
  m("HideBar", &HealthBarEnemyNew::HideBar);
}

void HealthBarEnemyNew::OnCreate() {
  // The designed colours are taken as the bar is made, so a hit before its first frame already
  // shows it in them.
  if (engine::SpriteRenderer* bg = backgroundImage.get()) oriBGImage = bg->color;
  if (engine::SpriteRenderer* bar = barImage.get()) oriBarImage = bar->color;
}

void HealthBarEnemyNew::OnFirstFrame() {
  // UpdateValue has already set the fill and colours here; going on would refill the bar and make
  // it transparent again.
  if (shown_) return;
  SetFill(1.0f);
  if (engine::SpriteRenderer* bg = backgroundImage.get()) bg->color = oriBGImage.WithAlpha(0.0f);
  if (engine::SpriteRenderer* bar = barImage.get()) bar->color = oriBarImage.WithAlpha(0.0f);
}

void HealthBarEnemyNew::OnFrame() {
  if (engine::SceneObject* t = target.get()) transform().SetPosition(t->transform().position() + offset);
}

void HealthBarEnemyNew::Init(engine::SceneObject* _target, vec3 _offset) {
  target = _target;
  offset = _offset;
  // Places the bar at once rather than on its next frame. With the target at (10, 2) and an offset
  // of (0, 1.5) it lands at (10, 3.5).
  OnFrame();
}

HealthBarEnemyNew* HealthBarEnemyNew::CreateFor(engine::SceneObject& target, engine::vec2 offset) {
  static constexpr const char* kResource = "HealthBar";
  engine::SceneObject* templ = engine::Resources::Load(kResource);
  if (!templ || !templ->GetInChildren<HealthBarEnemyNew>(true)) {
    ReportMissingOnce(std::string("Enemies go without a health bar: the \"") + kResource +
                      "\" template is missing or has no HealthBarEnemyNew");
    return nullptr;
  }
  const vec3 at(offset, 0.0f);
  engine::SceneObject& copy = engine::Clone(*templ, at, engine::quat(1.0f, 0.0f, 0.0f, 0.0f));
  HealthBarEnemyNew* bar = copy.GetInChildren<HealthBarEnemyNew>(true);
  if (bar) bar->Init(&target, at);
  return bar;
}

void HealthBarEnemyNew::UpdateValue(float fraction) {
  shown_ = true;
  // The time on show counts from the latest change, so a hide booked by an earlier one is dropped.
  CancelCalls("HideBar");
  if (engine::SpriteRenderer* bg = backgroundImage.get()) {
    // A fade still under way would keep pulling the picture towards transparent after the colour
    // is restored.
    engine::Fade::Stop(*bg);
    bg->color = oriBGImage;
  }
  if (engine::SpriteRenderer* bar = barImage.get()) {
    engine::Fade::Stop(*bar);
    bar->color = oriBarImage;
  }
  // Overkill such as -0.2 gives an empty bar, not a mirrored one. There is no upper limit: 1.5
  // stretches the fill to one and a half times its width.
  SetFill(std::max(0.0f, fraction));
  if (fraction > 0.0f)
    CallLater("HideBar", showTime);
  else
    engine::Destroy(object());
}

void HealthBarEnemyNew::HideBar() {
  if (engine::SpriteRenderer* bg = backgroundImage.get())
    engine::Fade::To(*bg, oriBGImage.WithAlpha(0.0f), hideSpeed);
  if (engine::SpriteRenderer* bar = barImage.get())
    engine::Fade::To(*bar, oriBarImage.WithAlpha(0.0f), hideSpeed);
}

float HealthBarEnemyNew::Fill() const {
  return healthBar ? healthBar->transform().localScale().x : 0.0f;
}

void HealthBarEnemyNew::SetFill(float fraction) {
  if (engine::SceneObject* fill = healthBar.get()) {
    vec3 s = fill->transform().localScale();
    fill->transform().SetLocalScale(vec3(fraction, s.y, s.z));
  }
}

}  // namespace game
