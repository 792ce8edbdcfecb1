#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Kept for the whole run (never destroyed), so pictures held by other statics can still leave
// it at exit.
std::vector<Texture*>& Live() {
  static auto* live = new std::vector<Texture*>();
  return *live;
}
std::unordered_map<std::string, std::shared_ptr<Texture>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<Texture>> cache;
  return cache;
}
}  // namespace

Texture::~Texture() {
  auto& l = Live();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  if (gpu_) SDL_DestroyTexture(gpu_);
  if (gpuWhite_) SDL_DestroyTexture(gpuWhite_);
  if (surface_) SDL_FreeSurface(surface_);
}

static std::function<std::string(const std::string&)>& Resolver() {
  static std::function<std::string(const std::string&)> r;
  return r;
}

void Texture::SetPathResolver(std::function<std::string(const std::string&)> resolve) {
  Resolver() = std::move(resolve);
}

std::string Texture::ResolvePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  if (Resolver()) return Resolver()(path);
  return std::string(SB_ASSETS_DIR) + "/" + path;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  std::string full = ResolvePath(path);
  auto& cache = Cache();
  if (auto it = cache.find(full); it != cache.end()) return it->second;
  SDL_Surface* s = IMG_Load(full.c_str());
  if (!s) {
    log::Error("{}: cannot load picture: {}", full, IMG_GetError());
    return nullptr;
  }
  auto t = FromSurface(s, path);
  if (t) cache[full] = t;
  return t;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
  if (!surface) return nullptr;
  SDL_Surface* rgba = surface;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
      log::Error("{}: cannot convert picture: {}", name, SDL_GetError());
      return nullptr;
    }
  }
  auto t = std::shared_ptr<Texture>(new Texture());
  t->surface_ = rgba;
  t->width_ = rgba->w;
  t->height_ = rgba->h;
  t->name_ = std::move(name);
  Live().push_back(t.get());
  return t;
}

std::shared_ptr<Texture> Texture::Solid(int w, int h, SDL_Color c, std::string name) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  return FromSurface(s, std::move(name));
}

std::shared_ptr<Texture> Texture::White() {
  static std::shared_ptr<Texture> white = Solid(1, 1, SDL_Color{255, 255, 255, 255}, "white");
  return white;
}

SDL_Texture* Texture::Get(SDL_Renderer* r, bool white) {
  if (!r || !surface_) return nullptr;
  if (owner_ != r) {
    if (gpu_) SDL_DestroyTexture(gpu_);
    if (gpuWhite_) SDL_DestroyTexture(gpuWhite_);
    gpu_ = gpuWhite_ = nullptr;
    owner_ = r;
  }
  if (dirty_) {
    dirty_ = false;
    if (gpu_) SDL_UpdateTexture(gpu_, nullptr, surface_->pixels, surface_->pitch);
    if (gpuWhite_) {
      SDL_DestroyTexture(gpuWhite_);
      gpuWhite_ = nullptr;
    }
  }
  SDL_Texture*& slot = white ? gpuWhite_ : gpu_;
  if (slot) return slot;
  if (!white) {
    slot = SDL_CreateTextureFromSurface(r, surface_);
  } else {
    SDL_Surface* w = SDL_DuplicateSurface(surface_);
    if (!w) return nullptr;
    SDL_LockSurface(w);
    auto* px = static_cast<uint8_t*>(w->pixels);
    for (int y = 0; y < w->h; ++y) {
      uint8_t* row = px + static_cast<size_t>(y) * w->pitch;
      for (int x = 0; x < w->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
    }
    SDL_UnlockSurface(w);
    slot = SDL_CreateTextureFromSurface(r, w);
    SDL_FreeSurface(w);
  }
  if (!slot) {
    log::Error("{}: cannot make a texture: {}", name_, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
  return slot;
}

void Texture::Invalidate() {
  dirty_ = true;
}

void Texture::ReleaseAll(SDL_Renderer* r) {
  for (Texture* t : Live())
    if (t->owner_ == r) {
      if (t->gpu_) SDL_DestroyTexture(t->gpu_);
      if (t->gpuWhite_) SDL_DestroyTexture(t->gpuWhite_);
      t->gpu_ = t->gpuWhite_ = nullptr;
      t->owner_ = nullptr;
    }
}

void Texture::ClearCache() {
  Cache().clear();
}

}  // namespace engine
