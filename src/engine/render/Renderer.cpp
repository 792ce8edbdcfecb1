/*
 * Opens a window or an offscreen surface and draws the world and then the overlays into it.
 * Render() drives a frame: it advances the shake, decides whether the frame needs drawing, calls
 * DrawFrame(), writes a due screenshot and only then presents. DrawFrame() recomputes the
 * letterboxed view first, because the world's size, the overlays and Screen all follow from it. An
 * F11 press only sets a flag, which the next DrawFrame() turns into the switch. Creation makes a
 * renderer the current one and registers it with the Runtime; its destructor undoes both.
 */
#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderPath.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenShake.h"
#include "engine/render/SortingLayers.h"

namespace engine {

namespace {
// Not owning. A second renderer replaces the first here, and destroying the older one then leaves
// the newer in place.
Renderer* current = nullptr;
}

Renderer* Renderer::Current() {
  return current;
}

// Each resource is stored in its member as soon as it exists, so an early return of null lets the
// destructor release exactly what was made up to then.
std::unique_ptr<Renderer> Renderer::CreateWindow(const std::string& title, int w, int h, bool fullscreen,
                                                 bool vsync) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::Error("Cannot open a window: {}", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  r->videoInit_ = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The smallest size asked for is 64x36, itself 16:9.
  r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(w, 64), std::max(h, 36), flags);
  if (!r->window_) {
    log::Error("Cannot open a window: {}", SDL_GetError());
    return nullptr;
  }
  std::string why;
  const RenderPath::Kind path = RenderPath::Choose(&why);
  if (path == RenderPath::Kind::Gpu) {
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    r->sdl_ = SDL_CreateRenderer(r->window_, -1, rflags);
    if (!r->sdl_) log::Warn("No GPU renderer ({}), drawing in software", SDL_GetError());
  }
  // Reached both when RenderPath chose no GPU and when creating the GPU renderer failed. The hint
  // has to be set before the software renderer is created, since SDL reads it when it sets up the
  // window's framebuffer.
  if (!r->sdl_) {
    // Straight into the window's pixels: going through OpenGL would only copy them again, on
    // the processor when that is where OpenGL runs. SDL's own variable still wins when set.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r->sdl_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r->sdl_) {
    log::Error("Cannot create a renderer: {}", SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  r->driverName_ = SDL_GetRendererInfo(r->sdl_, &info) == 0 ? info.name : "?";
  log::Info("Drawing with SDL's {} renderer ({})", r->driverName_, why);
  r->fullscreen_ = fullscreen;
  Texture::LimitToRenderer(r->sdl_);
  Screen::SetFullScreenFlag(fullscreen);
  SDL_SetRenderDrawBlendMode(r->sdl_, SDL_BLENDMODE_BLEND);
  // SDL keeps the bare pointer. Moving the unique_ptr to the caller does not change the address,
  // and the destructor removes the watch before the object goes.
  SDL_AddEventWatch(&Renderer::Watch, r.get());
  Renderer* raw = r.get();
  // Does nothing once another renderer has become current. The mode changes before the size, so
  // leaving full screen comes first and the new size applies to the normal window; in full screen
  // the size is ignored.
  Screen::SetResolutionHandler([raw](int rw, int rh, bool fs) {
    if (current != raw) return;
    raw->SetFullscreen(fs);
    if (!fs) raw->SetWindowSize(rw, rh);
  });
  r->UpdateViewport();
  current = raw;
  Runtime::Get().AddSystem(raw);
  return r;
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(int w, int h) {
  std::unique_ptr<Renderer> r(new Renderer());
  // The layout of a window's pixels, so pictures blend onto it as they would onto a window.
  r->target_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_RGB888);
  if (!r->target_) {
    log::Error("Cannot create the offscreen picture: {}", SDL_GetError());
    return nullptr;
  }
  r->sdl_ = SDL_CreateSoftwareRenderer(r->target_);
  if (!r->sdl_) {
    log::Error("Cannot create the offscreen renderer: {}", SDL_GetError());
    SDL_FreeSurface(r->target_);
    // The destructor also frees target_, so it must be null here or the surface would be freed
    // twice.
    r->target_ = nullptr;
    return nullptr;
  }
  r->driverName_ = "software";
  SDL_SetRenderDrawBlendMode(r->sdl_, SDL_BLENDMODE_BLEND);
  r->UpdateViewport();
  current = r.get();
  Runtime::Get().AddSystem(r.get());
  return r;
}

// Teardown runs opposite to creation: callbacks first, then textures, then the SDL renderer that
// owns them, and last the surface or window it draws on. Screen is reset only by the current
// renderer, so an older one going away does not disturb the view of a newer one.
Renderer::~Renderer() {
  Runtime::Get().RemoveSystem(this);
  if (window_) SDL_DelEventWatch(&Renderer::Watch, this);
  if (current == this) {
    current = nullptr;
    Screen::SetResolutionHandler(nullptr);
    Screen::Reset();
  }
  world_.reset();
  if (sdl_) {
    Texture::ReleaseAll(sdl_);
    SDL_DestroyRenderer(sdl_);
  }
  if (target_) SDL_FreeSurface(target_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL ignores the return value of a watch. HandleEvent() sets the same flag, so a press seen by
// both still toggles once, and skipping repeats keeps a held key from flipping the mode again and
// again.
int Renderer::Watch(void* self, SDL_Event* e) {
  auto* r = static_cast<Renderer*>(self);
  if (e->type == SDL_KEYDOWN && e->key.keysym.sym == SDLK_F11 && !e->key.repeat) r->toggleRequested_ = true;
  return 1;
}

bool Renderer::HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
    toggleRequested_ = true;
    return true;
  }
  return false;
}

void Renderer::SetFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  // On failure fullscreen_ keeps its old value, so it still matches the window and a later call
  // can try again.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::Warn("Cannot switch full screen: {}", SDL_GetError());
    return;
  }
  fullscreen_ = on;
  Screen::SetFullScreenFlag(on);
}

void Renderer::ToggleFullscreen() {
  SetFullscreen(!fullscreen_);
}

void Renderer::SetWindowSize(int w, int h) {
  if (window_ && w > 0 && h > 0) SDL_SetWindowSize(window_, w, h);
}

// Must run before anything uses view_. An output of 1280x800 gives a 1280x720 view at y = 40; for
// 2000x900 the full width would need 1125 rows, so the height limits it and the view is 1600x900
// at x = 200. Headless, the picture is used whole, whatever its shape.
void Renderer::UpdateViewport() {
  int ow = 0, oh = 0;
  if (target_) {
    ow = target_->w;
    oh = target_->h;
    view_ = {0, 0, ow, oh};
  } else {
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    ow = std::max(ow, 1);
    oh = std::max(oh, 1);
    // The largest 16:9 area, centred; the rest stays black.
    int vw = ow, vh = ow * 9 / 16;
    if (vh > oh) {
      vh = oh;
      vw = oh * 16 / 9;
    }
    view_ = {(ow - vw) / 2, (oh - vh) / 2, std::max(vw, 1), std::max(vh, 1)};
  }
  Screen::SetSize(view_.w, view_.h);
}

// Window units can be smaller than output pixels on high-density displays, hence the scale. With a
// 1280 wide window, a 2560x1440 output and no bars, (100, 50) becomes pixel (200, 100) and then
// (200, 1340), as screen points count up from the bottom. The result is written even when the
// point lies outside the view and false is returned.
bool Renderer::WindowToScreen(float wx, float wy, float& sx, float& sy) const {
  float scale = 1.0f;
  if (window_) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    if (ww > 0) scale = static_cast<float>(ow) / static_cast<float>(ww);
  }
  float px = wx * scale - view_.x, py = wy * scale - view_.y;
  sx = px;
  sy = view_.h - py;
  return px >= 0 && py >= 0 && px < view_.w && py < view_.h;
}

// Adding an overlay twice has no effect. The list does not own its overlays, so each must be
// removed before it is destroyed.
void Renderer::AddOverlay(IOverlay* o) {
  if (std::find(overlays_.begin(), overlays_.end(), o) == overlays_.end()) overlays_.push_back(o);
}

void Renderer::RemoveOverlay(IOverlay* o) {
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), o), overlays_.end());
}

void Renderer::FillBars() {
  if (!window_) return;
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(sdl_, &ow, &oh);
  if (view_.x == 0 && view_.y == 0 && view_.w >= ow && view_.h >= oh) return;
  // The bars lie outside the game view, so the viewport is opened to the whole output first.
  // DrawFrame() sets it again before the world is drawn.
  SDL_RenderSetViewport(sdl_, nullptr);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  const SDL_Rect bars[4] = {{0, 0, ow, view_.y},
                            {0, view_.y + view_.h, ow, oh - view_.y - view_.h},
                            {0, view_.y, view_.x, view_.h},
                            {view_.x + view_.w, view_.y, ow - view_.x - view_.w, view_.h}};
  for (const SDL_Rect& b : bars)
    if (b.w > 0 && b.h > 0) SDL_RenderFillRect(sdl_, &b);
}

// For an orthographicSize of 5.625 the height is 2 * 5.625 * 32 = 360, and a 1280x720 view gives a
// width of 640. When it returns false, w and h hold the view's size.
bool Renderer::WorldSize(const Camera* cam, int& w, int& h) const {
  w = view_.w;
  h = view_.h;
  if (!worldAtArtSize_ || !cam || cam->orthographicSize <= 0.0f) return false;
  // The art's own pixels for the camera's view; a view smaller than that draws straight in.
  const int art = static_cast<int>(std::lround(2.0f * cam->orthographicSize * kArtPixelsPerUnit));
  if (art <= 0 || art >= view_.h) return false;
  h = art;
  w = std::max(1, static_cast<int>(std::lround(static_cast<double>(art) * view_.w / view_.h)));
  return true;
}

// Reuses the texture while it is large enough in both directions. Each side grows separately, so
// the texture may be larger than w x h and only its top-left part is used. False makes DrawFrame()
// draw straight into the view.
bool Renderer::UseWorldTarget(int w, int h) {
  if (world_ && world_->Get(sdl_) && world_->width() >= w && world_->height() >= h) return true;
  // Grown only, so a zoom does not make a texture every frame.
  int tw = std::max(w, world_ ? world_->width() : 0), th = std::max(h, world_ ? world_->height() : 0);
  world_ = Texture::RenderTarget(sdl_, tw, th, "world", true);
  return world_ != nullptr;
}

void Renderer::DrawWorld(Camera* cam, int w, int h) {
  RenderContext ctx{g_, *cam, {}, {}};
  // Target pixels per view pixel: 0.5 on both axes for a 640x360 target in a 1280x720 view, 1 when
  // drawn directly.
  ctx.pixelScale = vec2(static_cast<float>(w) / view_.w, static_cast<float>(h) / view_.h);
  cam->ViewBounds(ctx.viewMin, ctx.viewMax);
  struct Item {
    Drawable* d;
    int layer, order;
    float z;
    uint64_t seq;
  };
  // Static so that its memory is reused from frame to frame; the contents are rebuilt on every
  // call.
  static std::vector<Item> items;
  items.clear();
  for (Drawable* d : Drawable::All()) {
    if (!d->enabled() || d->IsDestroyed() || !d->object().activeInHierarchy()) continue;
    items.push_back({d, SortingLayers::Order(d->sortingLayerName), d->sortingOrder,
                     d->transform().position().z, d->enableSequence()});
  }
  // Back to front: layer, then order within it, then larger z first, and at last the sequence
  // number, which gives equal items a fixed order so they do not swap between frames.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.seq < b.seq;
  });
  // Whatever lies under the last drawable that fills the view opaquely is never seen: neither
  // the background colour nor the drawables before it are drawn.
  size_t first = 0;
  bool covered = false;
  // Searches from the front backwards. If the item at index 6 covers the view, drawing starts
  // there and the 6 before it count as culled.
  for (size_t i = items.size(); i-- > 0 && !covered;)
    if (items[i].d->CoversView(ctx)) {
      first = i;
      covered = true;
      stats_.culled += static_cast<int>(i);
    }
  if (!covered)
    g_.FillRect(SDL_FRect{0, 0, static_cast<float>(w), static_cast<float>(h)},
                cam->backgroundColor.WithAlpha(1));
  for (size_t i = first; i < items.size(); ++i) {
    Item& it = items[i];
    vec2 mn, mx;
    // A drawable whose Bounds() returns false is not tested against the view and is drawn.
    if (it.d->Bounds(mn, mx) && !ctx.Visible(mn, mx)) {
      ++stats_.culled;
      continue;
    }
    ++stats_.drawn;
    it.d->Draw(ctx);
  }
  g_.Flush();
}

void Renderer::DrawFrame() {
  const uint64_t start = SDL_GetPerformanceCounter();
  presented_ = false;
  if (toggleRequested_) {
    toggleRequested_ = false;
    ToggleFullscreen();
  }
  UpdateViewport();
  // Presenting happens after drawing, so the last measured time is carried over the reset until
  // Render() measures a new one.
  const double presentSeconds = stats_.presentSeconds;
  stats_ = {};
  stats_.presentSeconds = presentSeconds;
  g_.drawCalls = g_.quads = 0;
  FillBars();

  Camera* cam = Camera::main();
  int w = view_.w, h = view_.h;
  const bool scaled = WorldSize(cam, w, h) && UseWorldTarget(w, h);
  // WorldSize() may already have written the art size when the texture could not be made; drawing
  // directly needs the view's size back.
  if (!scaled) w = view_.w, h = view_.h;
  if (scaled) {
    SDL_SetRenderTarget(sdl_, world_->Get(sdl_));
    SDL_Rect area{0, 0, w, h};
    SDL_RenderSetViewport(sdl_, &area);
  } else {
    SDL_RenderSetViewport(sdl_, &view_);
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
  g_.SetTarget(sdl_, w, h);
  if (cam)
    DrawWorld(cam, w, h);
  else
    g_.FillRect(SDL_FRect{0, 0, static_cast<float>(w), static_cast<float>(h)}, Color::FromBytes(20, 20, 28));
  g_.Flush();
  if (scaled) {
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_RenderSetViewport(sdl_, nullptr);
    // Copies only the part in use, as the texture can be larger. The viewport was cleared just
    // before because the destination is relative to it, and view_ is already in output pixels.
    SDL_Rect src{0, 0, w, h};
    SDL_RenderCopy(sdl_, world_->Get(sdl_), &src, &view_);
    SDL_RenderSetViewport(sdl_, &view_);
  }
  stats_.worldWidth = w;
  stats_.worldHeight = h;

  g_.SetTarget(sdl_, view_.w, view_.h);
  // A sorted copy: overlays of equal order keep the order they were added in, and an overlay that
  // changes the list while drawing does not upset this loop.
  std::vector<IOverlay*> overlays = overlays_;
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](IOverlay* a, IOverlay* b) { return a->overlayOrder() < b->overlayOrder(); });
  for (IOverlay* o : overlays) {
    o->DrawOverlay(g_);
    g_.Flush();
  }
  stats_.drawCalls = g_.drawCalls;
  stats_.quads = g_.quads;
  stats_.frameDrawn = frameDrawn_ = true;
  stats_.drawSeconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
}

void Renderer::Render() {
  ScreenShake::Update(Time::unscaledDeltaTime());
  // The frame being rendered is counted as frameCount() + 1, so a request for frame 3 is due at a
  // count of 2. A frame already past is taken at once.
  const bool shotDue = !shotPath_.empty() && (shotFrame_ <= 0 || Time::frameCount() + 1 >= shotFrame_);
  // Headless, nothing is seen: only a screenshot's frame is worth drawing.
  if (window_ || !drawOnDemand_ || shotDue) {
    DrawFrame();
  } else {
    frameDrawn_ = false;
    stats_ = {};
  }
  if (shotDue) {
    // The request is cleared before saving, so it is tried once even if writing fails.
    std::string path = std::move(shotPath_);
    shotPath_.clear();
    SaveScreenshot(path);
  }
  if (window_) {
    const uint64_t start = SDL_GetPerformanceCounter();
    SDL_RenderPresent(sdl_);
    stats_.presentSeconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                            static_cast<double>(SDL_GetPerformanceFrequency());
    presented_ = true;
    ++presents_;
  }
}

void Renderer::RequestScreenshot(std::string path, int64_t frame) {
  shotPath_ = std::move(path);
  shotFrame_ = frame;
}

SDL_Surface* Renderer::ReadPixels() {
  // A window's back buffer is undefined after it was shown, and a frame not drawn has nothing:
  // draw the same frame again.
  if ((window_ && presented_) || !frameDrawn_) DrawFrame();
  g_.Flush();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, view_.w, view_.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // With no rectangle given, SDL reads the current viewport, which must therefore be exactly the
  // size of the surface.
  SDL_RenderSetViewport(sdl_, &view_);
  if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    log::Error("Cannot read the frame: {}", SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

bool Renderer::SaveScreenshot(const std::string& path) {
  SDL_Surface* s = ReadPixels();
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok)
    log::Error("{}: cannot write the screenshot: {}", path, IMG_GetError());
  else
    log::Info("Screenshot written to {}", path);
  return ok;
}

}  // namespace engine
