/*
 * Runs the interface's frame: BeginFrame turns input into pointer events and key navigation, and
 * DrawOverlay paints the canvases and then the diagnostics. Both the hit test and the drawing walk
 * the same Roots and Visit order, so the widget painted last is also the one touched first.
 * Dispatch keeps a state per pointer with its position, hover chain and pressed object, and sends
 * handlers their events from it. Objects are held there through Ref, because handlers may destroy
 * them between events.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Gui.h"
#include "engine/ui/PanelGroup.h"

namespace engine {

namespace {

UiSystem* current = nullptr;

// Kept apart from any instance; the destructor empties it so that old events do not reach a later
// system.
std::vector<PointerEvent>& Queue() {
  static std::vector<PointerEvent> q;
  return q;
}

// Root canvases (no canvas above), active and enabled, in drawing order.
std::vector<Canvas*> Roots() {
  std::vector<Canvas*> roots;
  for (Canvas* c : Canvas::all()) {
    if (!c->enabled() || c->IsDestroyed() || !c->object().activeInHierarchy()) continue;
    SceneObject* p = c->object().parent();
    // A nested canvas is reached by Visit through its root, so listing it here would draw it
    // twice.
    if (p && CanvasOf(*p)) continue;
    roots.push_back(c);
  }
  // A stable sort keeps canvases of equal sortingOrder in the order Canvas::all() gives them.
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

// Every enabled graphic below the canvas in drawing order, with the groups' alpha and blocking.
template <class F>
void Visit(SceneObject& o, float alpha, bool blocks, F&& f) {
  // An inactive object hides its whole subtree. Parents come before children, so children are
  // drawn on top.
  if (!o.activeInHierarchy()) return;
  // Nested groups multiply: 0.5 inside 0.5 gives 0.25. One that ignores its parents starts again
  // from its own values.
  if (PanelGroup* g = o.Get<PanelGroup>(); g && g->enabled()) {
    if (g->ignoreParentGroups) {
      alpha = g->alpha;
      blocks = g->blocksTouches;
    } else {
      alpha *= g->alpha;
      blocks = blocks && g->blocksTouches;
    }
  }
  for (auto& c : o.components())
    if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->enabled() && !gr->IsDestroyed())
      f(*gr, alpha, blocks);
  auto children = o.transform().children();
  for (Transform* t : children) Visit(t->object(), alpha, blocks, f);
}

std::vector<IPointerHandler*> HandlersOn(SceneObject& o) {
  std::vector<IPointerHandler*> out;
  for (auto& c : o.components())
    if (c->enabled() && !c->IsDestroyed())
      if (auto* h = dynamic_cast<IPointerHandler*>(c.get())) out.push_back(h);
  return out;
}

// The objects with handlers from `o` up to its root canvas.
std::vector<SceneObject*> Chain(SceneObject* o) {
  std::vector<SceneObject*> out;
  // Innermost first, so the front of the list is the handler nearest to the widget hit.
  for (SceneObject* p = o; p; p = p->parent()) {
    if (!HandlersOn(*p).empty()) out.push_back(p);
    if (p->Get<Canvas>() && (!p->parent() || !CanvasOf(*p->parent()))) break;
  }
  return out;
}

template <class M>
void Send(SceneObject* o, M method, const PointerEvent& e) {
  if (!o) return;
  // A handler may destroy the object, so the reference is tested before each call and the
  // remaining handlers are skipped.
  Ref<SceneObject> keep(o);
  for (IPointerHandler* h : HandlersOn(*o)) {
    if (!keep) return;
    (h->*method)(e);
  }
}

}  // namespace

// Owns the system that Ensure makes; one constructed elsewhere belongs to its creator.
static std::unique_ptr<UiSystem>& Kept() {
  static std::unique_ptr<UiSystem> kept;
  return kept;
}

UiSystem::UiSystem() {
  // The kept system is torn down before this one registers, so the two never run side by side.
  if (Kept() && Kept().get() != this) Kept().reset();
  current = this;
  Runtime::Get().AddSystem(this);
  AttachRenderer(Renderer::Current());
}

UiSystem::~UiSystem() {
  Runtime::Get().RemoveSystem(this);
  // A renderer that is no longer current may already be gone, so its pointer is only compared, not
  // followed.
  if (renderer_ && renderer_ == Renderer::Current()) renderer_->RemoveOverlay(this);
  if (current == this) current = nullptr;
  Queue().clear();
}

UiSystem* UiSystem::Current() {
  return current;
}

UiSystem& UiSystem::Ensure() {
  if (!current) Kept().reset(new UiSystem());
  return *current;
}

void UiSystem::AttachRenderer(Renderer* r) {
  if (renderer_ && renderer_ == Renderer::Current()) renderer_->RemoveOverlay(this);
  renderer_ = r;
  if (r) r->AddOverlay(this);
}

void UiSystem::PushPointer(const PointerEvent& e) {
  Queue().push_back(e);
}
size_t UiSystem::queued() {
  return Queue().size();
}

void UiSystem::BeginFrame() {
  // Follow the renderer when the game made (or replaced) it after the interface.
  if (renderer_ != Renderer::Current()) AttachRenderer(Renderer::Current());
  if (readInput) {
    Renderer* r = Renderer::Current();
    for (const PointerChange& c : Input::Get().pointerChanges()) {
      PointerEvent e;
      switch (c.kind) {
        case PointerChange::Kind::Down:
          e.kind = PointerEvent::Kind::Down;
          break;
        case PointerChange::Kind::Up:
          e.kind = PointerEvent::Kind::Up;
          break;
        case PointerChange::Kind::Move:
          e.kind = PointerEvent::Kind::Move;
          break;
        case PointerChange::Kind::Cancel:
          e.kind = PointerEvent::Kind::Cancel;
          break;
      }
      e.pointerId = c.id;
      e.touch = c.touch;
      // Window y runs downwards: at a height of 600, y = 100 becomes 500. With a renderer, its own
      // conversion is used instead.
      float sx = c.position.x, sy = Screen::height() - c.position.y;
      if (r) r->WindowToScreen(c.position.x, c.position.y, sx, sy);
      e.position = {sx, sy};
      Dispatch(e);
    }
  }
  // A panel with keys of its own, or a service overlay, has them instead.
  if (keyNavigation && !PanelHasKeys() && !OverlayOpen()) {
    const Input& in = Input::Get();
    if (in.WasPressed(Key::LeftArrow)) Navigate({-1, 0});
    if (in.WasPressed(Key::RightArrow)) Navigate({1, 0});
    if (in.WasPressed(Key::UpArrow)) Navigate({0, 1});
    if (in.WasPressed(Key::DownArrow)) Navigate({0, -1});
    if (in.WasPressed(Key::Return)) Submit();
  }
  std::vector<PointerEvent> q;
  // Events pushed by handlers during this loop land in the emptied queue and wait for the next
  // frame.
  q.swap(Queue());
  for (auto& e : q) Dispatch(e);
}

SceneObject* UiSystem::HitTest(vec2 screen) const {
  SceneObject* top = nullptr;
  for (Canvas* c : Roots()) {
    float scale = c->scaleFactor();
    // Later graphics overwrite earlier hits, so the last one drawn wins. Alpha is ignored: a
    // transparent raycast target still catches the pointer.
    Visit(c->object(), 1.0f, true, [&](Graphic& g, float, bool blocks) {
      if (!g.raycastTarget || !blocks) return;
      if (ToScreen(RectOf(g.object()), scale).Contains(screen)) top = &g.object();
    });
  }
  return top;
}

bool UiSystem::IsPointerOverUi(int pointerId) const {
  // Looked up with find, so asking about an unknown pointer adds no state for it.
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.hit.get() != nullptr;
}

void UiSystem::UpdateHover(PointerState& s, SceneObject* hit, const PointerEvent& e) {
  // Only the difference between the two chains is reported: moving between two buttons on one
  // panel exits the first and enters the second, while the panel stays hovered.
  std::vector<SceneObject*> now = hit ? Chain(hit) : std::vector<SceneObject*>{};
  // Exits first (innermost first), then enters (outermost first).
  std::vector<Ref<SceneObject>> old = s.hover;
  for (auto& r : old) {
    SceneObject* o = r.get();
    if (o && std::find(now.begin(), now.end(), o) == now.end()) Send(o, &IPointerHandler::OnPointerExit, e);
  }
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    bool was = std::any_of(old.begin(), old.end(), [&](const Ref<SceneObject>& r) { return r.get() == *it; });
    if (!was) Send(*it, &IPointerHandler::OnPointerEnter, e);
  }
  s.hover.clear();
  for (SceneObject* o : now) s.hover.emplace_back(o);
}

void UiSystem::Dispatch(PointerEvent e) {
  PointerState& s = pointers_[e.pointerId];
  // Taken before the stored position is overwritten by the new one.
  e.delta = e.position - s.position;
  s.position = e.position;
  SceneObject* hit = HitTest(e.position);
  s.hit = Ref<SceneObject>(hit);
  switch (e.kind) {
    case PointerEvent::Kind::Move:
      UpdateHover(s, hit, e);
      // Drags go to the object pressed, even once the pointer has left it, so a slider keeps
      // following.
      if (s.down) Send(s.press.get(), &IPointerHandler::OnPointerDrag, e);
      break;
    case PointerEvent::Kind::Down: {
      UpdateHover(s, hit, e);
      s.down = true;
      std::vector<SceneObject*> chain = hit ? Chain(hit) : std::vector<SceneObject*>{};
      // The nearest object with handlers takes the press. With none, the reference is null and
      // Send does nothing.
      s.press = Ref<SceneObject>(chain.empty() ? nullptr : chain.front());
      Send(s.press.get(), &IPointerHandler::OnPointerDown, e);
      break;
    }
    case PointerEvent::Kind::Up:
    case PointerEvent::Kind::Cancel: {
      // Held in a local because the press is cleared before the handlers run.
      SceneObject* pressed = s.press.get();
      s.down = false;
      s.press = nullptr;
      Send(pressed, &IPointerHandler::OnPointerUp, e);
      // A cancelled pointer still gets its up event but never a click.
      if (e.kind == PointerEvent::Kind::Up && pressed && hit) {
        // A click when released over the pressed object or something inside it.
        bool inside = false;
        for (SceneObject* p = hit; p; p = p->parent())
          if (p == pressed) inside = true;
        if (inside) Send(pressed, &IPointerHandler::OnPointerClick, e);
      }
      // A lifted finger leaves whatever it was over.
      if (e.touch || e.kind == PointerEvent::Kind::Cancel) {
        // Exits go out while the state still exists; only then is the pointer forgotten.
        UpdateHover(s, nullptr, e);
        pointers_.erase(e.pointerId);
      } else {
        // Tested again because the up and click handlers may have changed what lies under the
        // pointer.
        UpdateHover(s, HitTest(e.position), e);
      }
      break;
    }
  }
}

namespace {
// Interactable buttons that can be seen, in drawing order, with their screen centres.
std::vector<std::pair<Button*, vec2>> Selectable() {
  std::vector<std::pair<Button*, vec2>> out;
  for (Canvas* c : Roots()) {
    float scale = c->scaleFactor();
    std::vector<SceneObject*> seen;
    Visit(c->object(), 1.0f, true, [&](Graphic& g, float alpha, bool blocks) {
      if (alpha <= 0.0f || !blocks) return;
      Button* b = g.object().Get<Button>();
      if (!b || !b->enabled() || !b->IsInteractable()) return;
      // An object with several graphics is visited once for each, but its button is listed once.
      if (std::find(seen.begin(), seen.end(), &g.object()) != seen.end()) return;
      seen.push_back(&g.object());
      // A button off the screen (a map page beside the one shown) cannot be chosen.
      vec2 at = ToScreen(RectOf(g.object()), scale).center();
      if (at.x < 0 || at.y < 0 || at.x > Screen::width() || at.y > Screen::height()) return;
      out.push_back({b, at});
    });
  }
  return out;
}
}  // namespace

Button* UiSystem::selected() const {
  // A destroyed or disabled button counts as no selection.
  auto* b = dynamic_cast<Button*>(selected_.get());
  return b && b->isActiveAndEnabled() ? b : nullptr;
}

void UiSystem::Select(Button* b) {
  // The old button is unmarked first, so selecting it again leaves it marked, and selecting null
  // just clears the selection.
  if (Button* old = selected()) old->SetSelected(false);
  selected_ = b;
  if (b) b->SetSelected(true);
}

void UiSystem::Navigate(vec2 direction) {
  auto all = Selectable();
  if (all.empty()) return;
  Button* cur = selected();
  auto it = std::find_if(all.begin(), all.end(), [&](auto& p) { return p.first == cur; });
  // With no selection, or one that can no longer be chosen, the first button in drawing order is
  // taken.
  if (it == all.end()) {
    Select(all.front().first);
    return;
  }
  vec2 from = it->second;
  vec2 d = glm::length(direction) > 0 ? glm::normalize(direction) : vec2(1, 0);
  Button* best = nullptr;
  float bestScore = 1e30f;
  for (auto& [b, at] : all) {
    if (b == cur) continue;
    vec2 v = at - from;
    float along = glm::dot(v, d);
    // Only buttons more than a pixel ahead in the given direction are candidates.
    if (along <= 1.0f) continue;
    float across = std::fabs(v.x * d.y - v.y * d.x);
    // Sideways distance counts double. Going right, a button at (100, 0) scores 100 and beats one
    // at (60, 40), which scores 140.
    float score = along + 2.0f * across;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  // With nothing that way the selection stays; it does not wrap round.
  if (best) Select(best);
}

void UiSystem::PanelTakesKeys(bool on) {
  // A count rather than a flag: with two panels holding the keys, closing one leaves them held.
  // Surplus releases stop at zero.
  keyPanels_ = std::max(0, keyPanels_ + (on ? 1 : -1));
}

void UiSystem::TakeKeys() {
  // Stamping the frame number means the claim lapses by itself when the next frame starts.
  keysTakenFrame_ = Time::frameCount();
}

bool UiSystem::KeysTakenThisFrame() {
  return keysTakenFrame_ == Time::frameCount();
}

bool UiSystem::Submit() {
  Button* b = selected();
  if (!b) return false;
  b->Press();
  return true;
}

void UiSystem::DrawOverlay(Graphics& g) {
  for (Canvas* c : Roots()) {
    float scale = c->scaleFactor();
    Visit(c->object(), 1.0f, true, [&](Graphic& gr, float alpha, bool) {
      // Invisible widgets are skipped, but ones that let touches through are still drawn.
      if (alpha <= 0.0f) return;
      gr.DrawGraphic(g, ToPixels(ToScreen(RectOf(gr.object()), scale)), alpha, scale);
    });
  }
  // The canvases' drawing is flushed before the diagnostics begin, so those come on top.
  g.Flush();
  Gui::Begin(&g);
  for (IGuiDrawer* d : FindAll<IGuiDrawer>()) {
    // A drawer that is not a component is passed over, since it has no enabled state to check.
    auto* c = dynamic_cast<Component*>(d);
    if (c && c->enabled() && !c->IsDestroyed()) d->OnGui();
  }
  Gui::End();
}

}  // namespace engine
