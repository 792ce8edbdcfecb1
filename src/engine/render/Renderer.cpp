#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenShake.h"
#include "engine/render/SortingLayers.h"

namespace engine {

namespace {
Renderer* current = nullptr;
}

Renderer* Renderer::Current() {
  return current;
}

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
  r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(w, 64), std::max(h, 36), flags);
  if (!r->window_) {
    log::Error("Cannot open a window: {}", SDL_GetError());
    return nullptr;
  }
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  r->sdl_ = SDL_CreateRenderer(r->window_, -1, rflags);
  if (!r->sdl_) {
    log::Warn("No GPU renderer ({}), drawing in software", SDL_GetError());
    r->sdl_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r->sdl_) {
    log::Error("Cannot create a renderer: {}", SDL_GetError());
    return nullptr;
  }
  r->fullscreen_ = fullscreen;
  Screen::SetFullScreenFlag(fullscreen);
  SDL_SetRenderDrawBlendMode(r->sdl_, SDL_BLENDMODE_BLEND);
  SDL_AddEventWatch(&Renderer::Watch, r.get());
  Renderer* raw = r.get();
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
  r->target_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_RGBA32);
  if (!r->target_) {
    log::Error("Cannot create the offscreen picture: {}", SDL_GetError());
    return nullptr;
  }
  r->sdl_ = SDL_CreateSoftwareRenderer(r->target_);
  if (!r->sdl_) {
    log::Error("Cannot create the offscreen renderer: {}", SDL_GetError());
    SDL_FreeSurface(r->target_);
    r->target_ = nullptr;
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(r->sdl_, SDL_BLENDMODE_BLEND);
  r->UpdateViewport();
  current = r.get();
  Runtime::Get().AddSystem(r.get());
  return r;
}

Renderer::~Renderer() {
  Runtime::Get().RemoveSystem(this);
  if (window_) SDL_DelEventWatch(&Renderer::Watch, this);
  if (current == this) {
    current = nullptr;
    Screen::SetResolutionHandler(nullptr);
    Screen::Reset();
  }
  if (sdl_) {
    Texture::ReleaseAll(sdl_);
    SDL_DestroyRenderer(sdl_);
  }
  if (target_) SDL_FreeSurface(target_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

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

void Renderer::AddOverlay(IOverlay* o) {
  if (std::find(overlays_.begin(), overlays_.end(), o) == overlays_.end()) overlays_.push_back(o);
}

void Renderer::RemoveOverlay(IOverlay* o) {
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), o), overlays_.end());
}

void Renderer::DrawFrame() {
  presented_ = false;
  if (toggleRequested_) {
    toggleRequested_ = false;
    ToggleFullscreen();
  }
  UpdateViewport();
  stats_ = {};
  SDL_RenderSetViewport(sdl_, nullptr);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  SDL_RenderSetViewport(sdl_, &view_);
  g_.SetTarget(sdl_, view_.w, view_.h);
  g_.drawCalls = g_.quads = 0;

  Camera* cam = Camera::main();
  SDL_Color bg = ToSdl(cam ? cam->backgroundColor : Color::FromBytes(20, 20, 28));
  SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
  SDL_Rect full{0, 0, view_.w, view_.h};
  SDL_RenderFillRect(sdl_, &full);

  if (cam) {
    struct Item {
      Drawable* d;
      int layer, order;
      float z;
      uint64_t seq;
    };
    static std::vector<Item> items;
    items.clear();
    for (Drawable* d : Drawable::All()) {
      if (!d->enabled() || d->IsDestroyed() || !d->object().activeInHierarchy()) continue;
      items.push_back({d, SortingLayers::Order(d->sortingLayerName), d->sortingOrder,
                       d->transform().position().z, d->enableSequence()});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.order != b.order) return a.order < b.order;
      if (a.z != b.z) return a.z > b.z;
      return a.seq < b.seq;
    });
    RenderContext ctx{g_, *cam, {}, {}};
    cam->ViewBounds(ctx.viewMin, ctx.viewMax);
    for (auto& it : items) {
      vec2 mn, mx;
      if (it.d->Bounds(mn, mx) && !ctx.Visible(mn, mx)) {
        ++stats_.culled;
        continue;
      }
      ++stats_.drawn;
      it.d->Draw(ctx);
    }
  }
  g_.Flush();
  std::vector<IOverlay*> overlays = overlays_;
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](IOverlay* a, IOverlay* b) { return a->overlayOrder() < b->overlayOrder(); });
  for (IOverlay* o : overlays) {
    o->DrawOverlay(g_);
    g_.Flush();
  }
  stats_.drawCalls = g_.drawCalls;
  stats_.quads = g_.quads;
}

void Renderer::Render() {
  ScreenShake::Update(Time::unscaledDeltaTime());
  DrawFrame();
  if (!shotPath_.empty() && (shotFrame_ <= 0 || Time::frameCount() + 1 >= shotFrame_)) {
    std::string path = std::move(shotPath_);
    shotPath_.clear();
    SaveScreenshot(path);
  }
  if (window_) {
    SDL_RenderPresent(sdl_);
    presented_ = true;
  }
}

void Renderer::RequestScreenshot(std::string path, int64_t frame) {
  shotPath_ = std::move(path);
  shotFrame_ = frame;
}

SDL_Surface* Renderer::ReadPixels() {
  // A window's back buffer is undefined after it was shown: draw the same frame again.
  if (window_ && presented_) DrawFrame();
  g_.Flush();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, view_.w, view_.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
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
