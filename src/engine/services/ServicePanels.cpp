#include "engine/services/ServicePanels.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::panels {

namespace {

RectTransform& Place(SceneObject& o, vec2 pos, vec2 size) {
  auto& r = o.Add<RectTransform>();
  r.anchorMin = r.anchorMax = r.pivot = vec2(0.5f);
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return r;
}

}  // namespace

SceneObject& MakeOverlay(const std::string& name, Color backdrop) {
  SceneObject& root = Create(name);
  KeepAcrossScenes(root);
  auto& canvas = root.Add<Canvas>();
  canvas.sortingOrder = kTopSortingOrder;
  SceneObject& back = Create("Backdrop", &root);
  back.Add<RectTransform>().Stretch();
  auto& img = back.Add<Image>();
  img.color = backdrop;
  img.raycastTarget = true;
  return root;
}

SceneObject& MakeBox(SceneObject& parent, const std::string& name, vec2 pos, vec2 size, Color color) {
  SceneObject& o = Create(name, &parent);
  Place(o, pos, size);
  auto& img = o.Add<Image>();
  img.color = color;
  img.raycastTarget = true;
  return o;
}

Text& MakeText(SceneObject& parent, const std::string& name, const std::string& text, vec2 pos, vec2 size,
               int fontSize, Color color, bool bold, TextAnchor align) {
  SceneObject& o = Create(name, &parent);
  Place(o, pos, size);
  auto& t = o.Add<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.bold = bold;
  t.alignment = align;
  t.wrap = true;
  return t;
}

Button& MakeButton(SceneObject& parent, const std::string& name, const std::string& label, vec2 pos,
                   vec2 size, Color color, std::function<void()> onClick) {
  SceneObject& o = MakeBox(parent, name, pos, size, color);
  auto& b = o.Add<Button>();
  b.AddListener(std::move(onClick));
  MakeText(o, "Label", label, vec2(0.0f), size, 28, Color::White(), true);
  return b;
}

void KeyNavigation::Take(Button* first) {
  UiSystem& ui = UiSystem::Ensure();
  if (!taken_) before_ = ui.keyNavigation;
  taken_ = true;
  ui.keyNavigation = true;
  if (first) ui.Select(first);
}

void KeyNavigation::Give() {
  if (!taken_) return;
  taken_ = false;
  if (UiSystem* ui = UiSystem::Current()) ui->keyNavigation = before_;
}

}  // namespace engine::panels
