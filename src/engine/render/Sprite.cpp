/*
 * Loads sprites from whole pictures or from JSON frame tables and shares them through two caches.
 * Load() and LoadAtlas() both split the path into file and frame first; a table then goes through
 * LoadAtlasFile(), which reads it once and builds a sprite for every valid frame. All frames of an
 * atlas share one texture. Broken files and frames are logged, not thrown, so callers see null or
 * an empty list.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/FolderBounds.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"

namespace engine {

namespace {

struct Atlas {
  std::unordered_map<std::string, std::shared_ptr<Sprite>> frames;
  bool ok = false;
};

std::unordered_map<std::string, std::shared_ptr<Atlas>>& Atlases() {
  static std::unordered_map<std::string, std::shared_ptr<Atlas>> a;
  return a;
}
std::unordered_map<std::string, std::shared_ptr<Sprite>>& Pictures() {
  static std::unordered_map<std::string, std::shared_ptr<Sprite>> p;
  return p;
}

bool EndsWith(const std::string& s, const std::string& e) {
  return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

std::string Dir(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::shared_ptr<Atlas> LoadAtlasFile(const std::string& jsonPath) {
  auto& cache = Atlases();
  if (auto it = cache.find(jsonPath); it != cache.end()) return it->second;
  auto atlas = std::make_shared<Atlas>();
  // Cached before reading, so a table that fails stays there with ok false and is neither read nor
  // reported again until ClearCache().
  cache[jsonPath] = atlas;
  std::string full = Texture::ResolvePath(jsonPath);
  std::ifstream in(full);
  if (!in) {
    log::Error("{}: sprite atlas not found", full);
    return atlas;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value.
  Json j = Json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    log::Error("{}: sprite atlas is not valid JSON", full);
    return atlas;
  }
  std::string image = j.contains("image") && j["image"].is_string() ? j["image"].get<std::string>() : "";
  if (image.empty()) {
    log::Error("{}: /image: missing picture name", full);
    return atlas;
  }
  // The picture lies beside its atlas (or elsewhere in the game's folders), nowhere else.
  const std::string picture = Texture::ResolvePath(Dir(jsonPath) + image);
  if (!FolderBounds::InsideAny(
          picture, {FolderBounds::FolderOf(full), FolderBounds::FolderOf(Texture::ResolvePath("x"))})) {
    log::Error("{}: /image: picture \"{}\" lies outside the game's folders; refused", full, image);
    return atlas;
  }
  auto tex = Texture::Load(Dir(jsonPath) + image);
  if (!tex) return atlas;
  float ppu = 32.0f;
  if (j.contains("pixelsPerUnit")) {
    if (j["pixelsPerUnit"].is_number() && j["pixelsPerUnit"].get<float>() > 0)
      ppu = j["pixelsPerUnit"].get<float>();
    else
      log::Warn("{}: /pixelsPerUnit: expected a positive number", full);
  }
  const Json& frames = j.contains("frames") ? j["frames"] : Json();
  if (!frames.is_object()) {
    log::Error("{}: /frames: expected an object of frames", full);
    return atlas;
  }
  for (auto& [name, frame] : frames.items()) {
    const Json& f = frame;  // a lambda may not name a structured binding (clang 14)
    auto num = [&](const char* k, int& out) {
      if (!f.is_object() || !f.contains(k) || !f[k].is_number()) return false;
      out = f[k].get<int>();
      return true;
    };
    SDL_Rect r{};
    // A bad frame is skipped and the others still load. In a 64 pixel wide picture, x 40 with w 32
    // ends at 72 and is refused.
    if (!num("x", r.x) || !num("y", r.y) || !num("w", r.w) || !num("h", r.h) || r.w <= 0 || r.h <= 0 ||
        r.x < 0 || r.y < 0 || r.x + r.w > tex->width() || r.y + r.h > tex->height()) {
      log::Warn("{}: /frames/{}: frame rectangle missing or outside the picture", full, name);
      continue;
    }
    auto s = Sprite::Create(tex, r, {0.5f, 0.5f}, ppu);
    // A malformed pivot or border only warns: the frame keeps the centre pivot or the empty border
    // it was created with.
    if (f.contains("pivot")) {
      const Json& p = f["pivot"];
      if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
        s->pivot = {p[0].get<float>(), p[1].get<float>()};
      else
        log::Warn("{}: /frames/{}/pivot: expected [x, y]", full, name);
    }
    if (f.contains("border")) {
      const Json& b = f["border"];
      if (b.is_array() && b.size() == 4 &&
          std::all_of(b.begin(), b.end(), [](const Json& v) { return v.is_number(); }))
        s->border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
      else
        log::Warn("{}: /frames/{}/border: expected [left, bottom, right, top]", full, name);
    }
    s->name = name;
    atlas->frames[name] = s;
  }
  atlas->ok = true;
  return atlas;
}

// "sprites/tiles#grass" -> ("sprites/tiles.json", "grass"); a .png path has no frame.
void Split(const std::string& path, std::string& file, std::string& frame) {
  auto hash = path.find('#');
  file = hash == std::string::npos ? path : path.substr(0, hash);
  frame = hash == std::string::npos ? std::string() : path.substr(hash + 1);
  // A picture name with a frame means the table beside it: "sprites/tiles.png#grass" becomes
  // "sprites/tiles" here and then "sprites/tiles.atlas.json" if that file opens, else
  // "sprites/tiles.json".
  if (EndsWith(file, ".png") && !frame.empty()) file = file.substr(0, file.size() - 4);
  if (!EndsWith(file, ".png") && !EndsWith(file, ".json")) {
    // "sprites/ui" names the table "sprites/ui.atlas.json" (or plain "sprites/ui.json").
    std::ifstream probe(Texture::ResolvePath(file + ".atlas.json"));
    file += probe ? ".atlas.json" : ".json";
  }
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, SDL_Rect rect, vec2 pivot,
                                       float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  // size() divides by this value, so zero and negative numbers fall back to 32.
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 32.0f;
  if (s->texture) s->name = s->texture->name();
  return s;
}

// Repeated calls return the same shared object, so a change to a sprite shows for everyone who
// holds it. A picture that fails to load is not cached and is tried again next time.
std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
  std::string file, frame;
  Split(path, file, frame);
  if (EndsWith(file, ".png")) {
    auto& cache = Pictures();
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    auto tex = Texture::Load(file);
    if (!tex) return nullptr;
    auto s = Create(tex, {0, 0, tex->width(), tex->height()});
    s->assetPath = path;
    cache[file] = s;
    return s;
  }
  auto atlas = LoadAtlasFile(file);
  if (!atlas->ok) return nullptr;
  // The frame name may be left out when the atlas has just one frame; with more, the empty name is
  // looked up like any other.
  if (frame.empty() && atlas->frames.size() == 1) return atlas->frames.begin()->second;
  auto it = atlas->frames.find(frame);
  if (it == atlas->frames.end()) {
    log::Error("{}: no frame named \"{}\"", Texture::ResolvePath(file), frame);
    return nullptr;
  }
  // The first path used to reach a frame stays its asset path, even if a later call spells it
  // differently.
  if (it->second->assetPath.empty()) it->second->assetPath = path;
  return it->second;
}

// Empty for a plain picture and for a table that failed to load. Frames without an asset path get
// one from the path as the caller wrote it, so "sprites/tiles" yields "sprites/tiles#grass".
std::vector<std::shared_ptr<Sprite>> Sprite::LoadAtlas(const std::string& path) {
  std::string file, frame;
  Split(path, file, frame);
  std::vector<std::shared_ptr<Sprite>> out;
  if (EndsWith(file, ".png")) return out;
  auto atlas = LoadAtlasFile(file);
  std::string base = path.substr(0, path.find('#'));
  for (auto& [n, s] : atlas->frames) {
    if (s->assetPath.empty()) s->assetPath = base + "#" + n;
    out.push_back(s);
  }
  // The map has no fixed order, so sorting makes the result the same on every run.
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a->name < b->name; });
  return out;
}

// Sprites still held elsewhere live on, but later loads build new objects, so old and new pointers
// to the same frame differ.
void Sprite::ClearCache() {
  Atlases().clear();
  Pictures().clear();
}

}  // namespace engine
