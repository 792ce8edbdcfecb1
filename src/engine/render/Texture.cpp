/*
 * Keeps pictures as RGBA surfaces in memory and makes SDL textures from them on demand. Load and
 * Solid end in FromSurface, which enters the picture in the live list; Get later uploads it for
 * the renderer that asks, and Invalidate makes the next Get bring the upload up to date. Render
 * targets have no surface and live only on the GPU. ReleaseAll walks the live list to drop what
 * belongs to one renderer.
 */
#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <unordered_map>
#include <unordered_set>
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
  // Holds shared pointers under resolved paths, so a loaded picture stays in memory without users
  // until ClearCache.
  static std::unordered_map<std::string, std::shared_ptr<Texture>> cache;
  return cache;
}
// Paths that failed to load: each is reported once, however many layers or copies ask for it.
std::unordered_set<std::string>& Failed() {
  static std::unordered_set<std::string> failed;
  return failed;
}
int limitW = Texture::kMaxSide, limitH = Texture::kMaxSide;

uint32_t BigEndian32(const unsigned char* p) {
  // Each byte is widened before the shift, so a high top byte cannot overflow a signed int. Bytes
  // 0, 0, 4, 0 give 1024.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The size a PNG file says it has (its first chunk), without decoding it. False when the file
// is not a PNG.
bool PngSize(const std::string& file, uint32_t& w, uint32_t& h) {
  std::ifstream in(file, std::ios::binary);
  // 8 bytes of signature, 4 of chunk length, 4 of chunk type, then the width at 16 and the height
  // at 20. A shorter file fails the read below.
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  w = BigEndian32(head + 16);
  h = BigEndian32(head + 20);
  return true;
}
}  // namespace

int Texture::maxWidth() {
  return limitW;
}

int Texture::maxHeight() {
  return limitH;
}

void Texture::SetSizeLimit(int maxWidth, int maxHeight) {
  // Zero or less becomes 1, not "no limit"; LimitToRenderer replaces a reported 0 before calling
  // this.
  limitW = std::clamp(maxWidth, 1, kMaxSide);
  limitH = std::clamp(maxHeight, 1, kMaxSide);
}

void Texture::LimitToRenderer(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  // On failure the limits set earlier stay in force.
  if (!r || SDL_GetRendererInfo(r, &info) != 0) return;
  // A renderer that names no limit (the software one) draws what fits in memory: 8192 then.
  SetSizeLimit(info.max_texture_width > 0 ? info.max_texture_width : kMaxSide,
               info.max_texture_height > 0 ? info.max_texture_height : kMaxSide);
}

Texture::~Texture() {
  auto& l = Live();
  // The live list holds plain pointers, so a picture must leave it here or ReleaseAll would touch
  // a destroyed object.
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
  // The resolver is asked only for paths that do not start with a slash, the empty path included.
  if (!path.empty() && path[0] == '/') return path;
  if (Resolver()) return Resolver()(path);
  return std::string(SB_ASSETS_DIR) + "/" + path;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  std::string full = ResolvePath(path);
  auto& cache = Cache();
  // A cached picture is returned without a new size check, so lowering the limit later does not
  // affect it.
  if (auto it = cache.find(full); it != cache.end()) return it->second;
  // A path that failed is tried again (it may have been fixed) but not reported again.
  const bool quiet = Failed().count(full) != 0;
  auto fail = [&](const std::string& why) -> std::shared_ptr<Texture> {
    if (!quiet) log::Error("{}: {}", full, why);
    Failed().insert(full);
    return nullptr;
  };
  uint32_t w = 0, h = 0;
  // Compared as unsigned, so a huge size in the header cannot turn negative and pass. Files that
  // are not PNGs skip this and are checked after decoding.
  if (PngSize(full, w, h) && (w > static_cast<uint32_t>(limitW) || h > static_cast<uint32_t>(limitH)))
    return fail("picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is larger than the " +
                std::to_string(limitW) + "x" + std::to_string(limitH) + " the game can draw; not loaded");
  SDL_Surface* s = IMG_Load(full.c_str());
  if (!s) return fail(std::string("cannot load picture: ") + IMG_GetError());
  if (s->w > limitW || s->h > limitH) {
    // The sizes are copied out because the surface is freed before the message is built.
    int sw = s->w, sh = s->h;
    SDL_FreeSurface(s);
    return fail("picture of " + std::to_string(sw) + "x" + std::to_string(sh) +
                " pixels is larger than the " + std::to_string(limitW) + "x" + std::to_string(limitH) +
                " the game can draw; not loaded");
  }
  auto t = FromSurface(s, path);
  if (t) {
    // Only successes are cached. Forgetting the earlier failure means that a new one, after
    // ClearCache for instance, is logged again.
    cache[full] = t;
    Failed().erase(full);
  }
  return t;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
  if (!surface) return nullptr;
  SDL_Surface* rgba = surface;
  // RGBA32 means the bytes lie in memory as R, G, B, A on every platform. RowRuns and the white
  // copy in Get index bytes on that basis. The surface passed in is freed even when the conversion
  // fails, so the caller must not use it afterwards.
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
      log::Error("{}: cannot convert picture: {}", name, SDL_GetError());
      return nullptr;
    }
  }
  // The constructor is private, so std::make_shared could not call it.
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

namespace {

// The format a picture is kept in on `r`: the layout of the window's (or the offscreen
// picture's) pixels, with an alpha channel for pictures that need one, so that copying and
// blending onto the frame needs no reordering of channels. 0 when the renderer takes neither.
Uint32 FormatFor(SDL_Renderer* r, bool alpha) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0) return 0;
  // Used when there is no window or its format is not BGR888; the only other frame layout followed
  // is BGR888.
  Uint32 frame = SDL_PIXELFORMAT_RGB888;
  if (SDL_Window* w = SDL_RenderGetWindow(r)) {
    if (Uint32 wf = SDL_GetWindowPixelFormat(w); wf == SDL_PIXELFORMAT_BGR888) frame = wf;
  }
  Uint32 want = 0;
  if (frame == SDL_PIXELFORMAT_BGR888)
    want = alpha ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_BGR888;
  else
    want = alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
  for (Uint32 i = 0; i < info.num_texture_formats; ++i)
    if (info.texture_formats[i] == want) return want;
  return 0;
}

// A texture of `s` on `r` in the format FormatFor chooses, else in whatever SDL picks.
SDL_Texture* Upload(SDL_Renderer* r, SDL_Surface* s, bool alpha) {
  Uint32 fmt = FormatFor(r, alpha);
  // With no preferred format, or one the surface already has, SDL can make the texture directly
  // without an extra conversion here.
  if (fmt == 0 || fmt == s->format->format) return SDL_CreateTextureFromSurface(r, s);
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, fmt, 0);
  if (!conv) return SDL_CreateTextureFromSurface(r, s);
  SDL_Texture* t = SDL_CreateTexture(r, fmt, SDL_TEXTUREACCESS_STATIC, conv->w, conv->h);
  // A texture that could not be filled is dropped, and the last line then falls back to SDL's own
  // choice of format.
  if (t && SDL_UpdateTexture(t, nullptr, conv->pixels, conv->pitch) != 0) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  SDL_FreeSurface(conv);
  return t ? t : SDL_CreateTextureFromSurface(r, s);
}

// Refreshes `t` from `s`, converting when the texture keeps another format.
void Refresh(SDL_Texture* t, SDL_Surface* s) {
  Uint32 fmt = 0;
  SDL_QueryTexture(t, &fmt, nullptr, nullptr, nullptr);
  // The texture keeps the format and size it was made with, so the pixels are converted to suit it
  // and the surface must not have changed size.
  if (fmt == s->format->format) {
    SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch);
    return;
  }
  if (SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, fmt, 0)) {
    SDL_UpdateTexture(t, nullptr, conv->pixels, conv->pitch);
    SDL_FreeSurface(conv);
  }
}

}  // namespace

std::shared_ptr<Texture> Texture::RenderTarget(SDL_Renderer* r, int w, int h, std::string name, bool opaque) {
  if (!r || !SDL_RenderTargetSupported(r)) return nullptr;
  Uint32 fmt = FormatFor(r, !opaque);
  SDL_Texture* t = SDL_CreateTexture(r, fmt ? fmt : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888),
                                     SDL_TEXTUREACCESS_TARGET, std::max(w, 1), std::max(h, 1));
  if (!t) {
    log::Error("{}: cannot make a render target: {}", name, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  auto tex = std::shared_ptr<Texture>(new Texture());
  tex->width_ = std::max(w, 1);
  tex->height_ = std::max(h, 1);
  tex->name_ = std::move(name);
  tex->owner_ = r;
  tex->gpu_ = t;
  tex->target_ = true;
  // Set at once, because a target has no surface for opaque() to examine.
  tex->opaque_ = opaque ? 1 : 0;
  Live().push_back(tex.get());
  return tex;
}

bool Texture::opaque() const {
  // A picture that changes after it is made (a glyph page) is never looked over again.
  if (dirtyOnce_) return false;
  if (opaque_ < 0) {
    std::vector<RowRun> runs = RowRuns(SDL_Rect{0, 0, width_, height_});
    // Only one unbroken opaque run over every row counts. A clear row 2 in a picture of 4 rows
    // gives the runs 0-1 and 3-3, so the answer is no. The result is kept, so the pixels are
    // scanned once.
    opaque_ = runs.size() == 1 && runs[0].opaque && runs[0].first == 0 && runs[0].last == height_ - 1;
  }
  return opaque_ == 1;
}

std::vector<Texture::RowRun> Texture::RowRuns(const SDL_Rect& rect) const {
  std::vector<RowRun> runs;
  if (!surface_ || surface_->format->format != SDL_PIXELFORMAT_RGBA32) return runs;
  SDL_Rect all{0, 0, width_, height_}, r;
  if (!SDL_IntersectRect(&rect, &all, &r)) return runs;
  const auto* px = static_cast<const uint8_t*>(surface_->pixels);
  for (int y = r.y; y < r.y + r.h; ++y) {
    // Rows are stepped by pitch, which may be larger than width * 4.
    const uint8_t* row = px + static_cast<size_t>(y) * surface_->pitch + static_cast<size_t>(r.x) * 4;
    bool any = false, all255 = true;
    for (int x = 0; x < r.w; ++x) {
      uint8_t a = row[x * 4 + 3];
      any |= a != 0;
      all255 &= a == 255;
    }
    if (!any) continue;
    // A run grows only while rows touch and agree. Rows that are opaque, opaque, half clear,
    // empty, opaque give 0-1 opaque, 2-2 not, and 4-4 opaque.
    if (!runs.empty() && runs.back().last == y - 1 && runs.back().opaque == all255)
      runs.back().last = y;
    else
      runs.push_back({y, y, all255});
  }
  return runs;
}

SDL_Texture* Texture::Get(SDL_Renderer* r, bool white) {
  if (!r) return nullptr;
  // A target works only on the renderer it was made for, and has no white copy because there is no
  // surface to make one from.
  if (target_) return owner_ == r && !white ? gpu_ : nullptr;
  if (!surface_) return nullptr;
  // Copies are kept for one renderer at a time, so asking in turn for two renderers uploads again
  // at each switch.
  if (owner_ != r) {
    if (gpu_) SDL_DestroyTexture(gpu_);
    if (gpuWhite_) SDL_DestroyTexture(gpuWhite_);
    gpu_ = gpuWhite_ = nullptr;
    owner_ = r;
  }
  if (dirty_) {
    dirty_ = false;
    opaque_ = -1;
    if (gpu_) {
      Uint32 fmt = 0;
      SDL_QueryTexture(gpu_, &fmt, nullptr, nullptr, nullptr);
      // A format without alpha cannot show transparency the changed picture may now have, so that
      // texture is remade further down; one with alpha is updated in place.
      if (!SDL_ISPIXELFORMAT_ALPHA(fmt) && !opaque()) {
        SDL_DestroyTexture(gpu_);
        gpu_ = nullptr;
      } else {
        Refresh(gpu_, surface_);
      }
    }
    // The white copy carries the picture's alpha, so it is out of date too; it is remade when next
    // asked for.
    if (gpuWhite_) {
      SDL_DestroyTexture(gpuWhite_);
      gpuWhite_ = nullptr;
    }
  }
  // A reference, so the upload below is stored straight into the member.
  SDL_Texture*& slot = white ? gpuWhite_ : gpu_;
  if (slot) return slot;
  // Glyph pages change after they are made, so they always keep their alpha channel.
  const bool alpha = !opaque();
  if (!white) {
    slot = Upload(r, surface_, alpha);
  } else {
    SDL_Surface* w = SDL_DuplicateSurface(surface_);
    if (!w) return nullptr;
    SDL_LockSurface(w);
    auto* px = static_cast<uint8_t*>(w->pixels);
    for (int y = 0; y < w->h; ++y) {
      uint8_t* row = px + static_cast<size_t>(y) * w->pitch;
      // Only the colour bytes change. Alpha stays, so the white copy keeps the picture's outline
      // and soft edges.
      for (int x = 0; x < w->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
    }
    SDL_UnlockSurface(w);
    slot = Upload(r, w, alpha);
    SDL_FreeSurface(w);
  }
  if (!slot) {
    log::Error("{}: cannot make a texture: {}", name_, SDL_GetError());
    return nullptr;
  }
  // Set for opaque pictures as well, so that a draw with alpha below 1 can still fade them.
  SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
  return slot;
}

void Texture::Invalidate() {
  dirty_ = true;
  dirtyOnce_ = true;
}

// Call it before SDL_DestroyRenderer, which frees the renderer's textures itself and would leave
// these pointers dangling.
void Texture::ReleaseAll(SDL_Renderer* r) {
  for (Texture* t : Live())
    if (t->owner_ == r) {
      // A render target's contents go with its renderer: it stays empty from now on.
      if (t->gpu_) SDL_DestroyTexture(t->gpu_);
      if (t->gpuWhite_) SDL_DestroyTexture(t->gpuWhite_);
      t->gpu_ = t->gpuWhite_ = nullptr;
      // A picture with a surface is uploaded again by its next Get. A target no longer matches any
      // renderer, so its Get returns null.
      t->owner_ = nullptr;
    }
}

void Texture::ClearCache() {
  // Pictures still held elsewhere live on, but the next Load of the same path makes a separate
  // one.
  Cache().clear();
  Failed().clear();
}

}  // namespace engine
