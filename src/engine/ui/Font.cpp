/*
 * Turns text into placed glyph pictures and draws them from atlas pages. Layout splits the text
 * into styled runs, decodes them, fetches each glyph through GetGlyph and then aligns the finished
 * lines; Draw and Measure both go through it, so they agree on line breaks for the same width.
 * Fonts open on first use, one face per size and weight, and stay in a shared state until
 * Shutdown.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {

const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kPage = 512;

// Glyphs fill a page in rows: x and y mark the next free spot and rowH the tallest picture in the
// row. Starting at 1 and stepping one pixel extra keeps a gap between neighbours.
struct Page {
  std::shared_ptr<Texture> tex;
  int x = 1, y = 1, rowH = 0;
};

struct Face {
  TTF_Font* font = nullptr;
  std::vector<Page> pages;
  std::unordered_map<uint32_t, Font::Glyph> glyphs;
};

struct State {
  bool tried = false, ok = false;
  std::map<std::pair<int, bool>, Face> faces;
};

State& S() {
  static State s;
  return s;
}

bool Init() {
  State& s = S();
  // One attempt is made until Shutdown, so a missing font is logged once and not for every text.
  if (s.tried) return s.ok;
  s.tried = true;
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      log::Error("Text: cannot start the font library: {}", TTF_GetError());
      return false;
    }
    // Registered after the state was constructed, so at exit this runs before the state is
    // destroyed. The fonts must be closed before the library quits.
    std::atexit([] {
      Font::Shutdown();
      TTF_Quit();
    });
  }
  if (FILE* f = std::fopen(kRegular, "rb")) {
    std::fclose(f);
    s.ok = true;
  } else {
    log::Error("{}: font not found (package fonts-dejavu-core); texts are not drawn", kRegular);
  }
  return s.ok;
}

Face* GetFace(int size, bool bold) {
  if (!Init()) return nullptr;
  size = std::clamp(size, 1, 400);
  Face& f = S().faces[{size, bold}];
  if (!f.font) {
    f.font = TTF_OpenFont(bold ? kBold : kRegular, size);
    // Without the bold file, bold text falls back to the regular face.
    if (!f.font && bold) f.font = TTF_OpenFont(kRegular, size);
    if (!f.font) {
      log::Error("{}: cannot open font: {}", kRegular, TTF_GetError());
      return nullptr;
    }
  }
  return &f;
}

}  // namespace

// The lead byte gives the length and the first bits, and each following byte adds six. For C3 A9,
// the lead leaves 3, and 3 * 64 + 0x29 gives U+00E9.
std::vector<uint32_t> DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  size_t i = 0, n = s.size();
  while (i < n) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t len;
    uint32_t cp;
    if (c < 0x80)
      cp = c, len = 1;
    else if ((c >> 5) == 6)
      cp = c & 0x1F, len = 2;
    else if ((c >> 4) == 14)
      cp = c & 0x0F, len = 3;
    else if ((c >> 3) == 30)
      cp = c & 0x07, len = 4;
    else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool bad = i + len > n;
    for (size_t k = 1; !bad && k < len; ++k) {
      auto d = static_cast<unsigned char>(s[i + k]);
      if ((d >> 6) != 2)
        bad = true;
      else
        cp = (cp << 6) | (d & 0x3F);
    }
    if (bad) {
      out.push_back(0xFFFD);
      // Skips just the lead byte, so a valid character right after a broken sequence is still
      // decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

bool Font::Available() {
  return Init();
}

// The returned pointer stays good while the cache grows, because the map does not move its
// elements, but Shutdown ends it.
const Font::Glyph* Font::GetGlyph(uint32_t cp, int size, bool bold) {
  Face* f = GetFace(size, bold);
  if (!f) return nullptr;
  if (auto it = f->glyphs.find(cp); it != f->glyphs.end()) return &it->second;
  Glyph g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  if (TTF_GlyphMetrics32(f->font, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) {
    // A character without metrics is shown as U+FFFD; the test above stops the recursion when that
    // one fails too.
    if (cp != 0xFFFD) return GetGlyph(0xFFFD, size, bold);
    return nullptr;
  }
  (void)minx, (void)maxx, (void)miny, (void)maxy;
  // A rendered glyph is a picture one line high with the pen position at its left edge and the
  // font's ascent above the baseline.
  g.advance = adv;
  g.ascent = TTF_FontAscent(f->font);
  SDL_Surface* surf =
      cp == ' ' ? nullptr : TTF_RenderGlyph32_Blended(f->font, cp, SDL_Color{255, 255, 255, 255});
  if (surf) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surf);
    // A picture too large for a page is left out: the glyph keeps a null page but still has its
    // advance.
    if (rgba && rgba->w < kPage - 2 && rgba->h < kPage - 2) {
      // No room to the right starts a new row: at x = 481 a picture 30 wide gives 512 and moves
      // down, while at 480 it still fits.
      if (f->pages.empty() || f->pages.back().x + rgba->w + 1 >= kPage) {
        if (!f->pages.empty()) {
          Page& p = f->pages.back();
          p.x = 1;
          p.y += p.rowH + 1;
          p.rowH = 0;
        }
      }
      // Checked after the row step, since the new row may lie too low; then a fresh transparent
      // page is begun.
      if (f->pages.empty() || f->pages.back().y + rgba->h + 1 >= kPage) {
        Page p;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPage, kPage, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, 0);
        p.tex = Texture::FromSurface(s, "glyphs");
        f->pages.push_back(p);
      }
      Page& p = f->pages.back();
      SDL_Rect dst{p.x, p.y, rgba->w, rgba->h};
      // Copies colour and alpha unchanged; blending onto the transparent page would darken the
      // soft edges.
      SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(rgba, nullptr, p.tex->surface(), &dst);
      p.tex->Invalidate();
      g.page = p.tex.get();
      g.src = dst;
      p.x += rgba->w + 1;
      p.rowH = std::max(p.rowH, rgba->h);
    }
    if (rgba) SDL_FreeSurface(rgba);
  }
  return &(f->glyphs[cp] = g);
}

int Font::LineHeight(int size, bool bold) {
  Face* f = GetFace(size, bold);
  return f ? TTF_FontLineSkip(f->font) : size;
}

int Font::Ascent(int size, bool bold) {
  Face* f = GetFace(size, bold);
  return f ? TTF_FontAscent(f->font) : size;
}

std::vector<Font::Placed> Font::Layout(const std::string& text, const TextStyle& st, float w, float h,
                                       vec2* used) {
  struct Item {
    uint32_t cp;
    const Glyph* g;
    int size;
    bool bold;
    Color color;
  };
  // `lines` and `widths` grow together, and there is at least one line even for empty text.
  std::vector<std::vector<Item>> lines(1);
  std::vector<float> widths(1, 0.0f);
  // The last break opportunity (a space) on the current line.
  int lastSpace = -1;
  for (const TextRun& run : RichText::Parse(text, st.rich)) {
    int size =
        run.size > 0 ? std::max(1, static_cast<int>(std::lround(run.size * st.runSizeScale))) : st.size;
    bool bold = run.bold || st.bold;
    Color color = run.color ? *run.color : st.color;
    for (uint32_t cp : DecodeUtf8(run.text)) {
      if (cp == '\r') continue;
      if (cp == '\n') {
        lines.emplace_back();
        widths.push_back(0.0f);
        lastSpace = -1;
        continue;
      }
      const Glyph* g = GetGlyph(cp, size, bold);
      if (!g) continue;
      auto& line = lines.back();
      // A space never starts a new line, and a line holds at least one glyph, so even a box of no
      // width makes progress.
      if (st.wrap && widths.back() + g->advance > w && !line.empty() && cp != ' ') {
        // Move the word after the last space to a new line; a word longer than the box breaks.
        std::vector<Item> carry;
        if (lastSpace >= 0) {
          carry.assign(line.begin() + lastSpace + 1, line.end());
          // Drops the space too. With glyphs 10 wide and a box of 45, "aa bb" overflows at the
          // last b: "aa" stays with width 20, and the first b is carried over.
          line.resize(lastSpace);
        }
        float cw = 0;
        for (auto& it : carry) cw += it.g->advance;
        float lw = 0;
        for (auto& it : line) lw += it.g->advance;
        widths.back() = lw;
        // Adding a line may move the others in memory, so the reference `line` must not be used
        // from here on.
        lines.push_back(std::move(carry));
        widths.push_back(cw);
        lastSpace = -1;
      }
      if (cp == ' ') lastSpace = static_cast<int>(lines.back().size());
      lines.back().push_back({cp, g, size, bold, color});
      widths.back() += g->advance;
    }
  }
  // Vertical sizes per line.
  std::vector<float> heights, ascents;
  float total = 0;
  for (auto& line : lines) {
    // Starting from the base style gives an empty line its height.
    int lh = LineHeight(st.size, st.bold), asc = Ascent(st.size, st.bold);
    for (auto& it : line) {
      lh = std::max(lh, LineHeight(it.size, it.bold));
      asc = std::max(asc, Ascent(it.size, it.bold));
    }
    heights.push_back(lh * st.lineSpacing);
    // Line spacing scales the height but not the ascent, so it does not shift the baseline within
    // a line.
    ascents.push_back(static_cast<float>(asc));
    total += lh * st.lineSpacing;
  }
  // The anchors are listed in rows of three: MiddleRight is 5, giving column 2 and row 1.
  int col = static_cast<int>(st.alignment) % 3, row = static_cast<int>(st.alignment) / 3;
  float y = row == 0 ? 0.0f : row == 1 ? (h - total) * 0.5f : h - total;
  std::vector<Placed> out;
  float maxW = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    float lw = widths[i];
    maxW = std::max(maxW, lw);
    float x = col == 0 ? 0.0f : col == 1 ? (w - lw) * 0.5f : w - lw;
    float base = y + ascents[i];
    for (auto& it : lines[i]) {
      // Whole pixels keep the glyphs sharp, while x itself stays unrounded so that errors do not
      // add up. A space has no page and just moves x.
      if (it.g->page) out.push_back({it.g, std::round(x), std::round(base - it.g->ascent), it.color});
      x += it.g->advance;
    }
    y += heights[i];
  }
  if (used) *used = vec2(maxW, total);
  return out;
}

void Font::Draw(Graphics& g, const std::string& text, const TextStyle& style, const SDL_FRect& box,
                float alpha) {
  for (const Placed& p : Layout(text, style, box.w, box.h)) {
    SDL_FRect dst{box.x + p.x, box.y + p.y, static_cast<float>(p.glyph->src.w),
                  static_cast<float>(p.glyph->src.h)};
    g.Rect(p.glyph->page, p.glyph->src, dst, p.color.WithAlpha(p.color.a * alpha));
  }
}

vec2 Font::Measure(const std::string& text, const TextStyle& style, float maxWidth) {
  vec2 used;
  // A height of 0 affects the vertical placement alone, not the size measured.
  Layout(text, style, maxWidth, 0, &used);
  return used;
}

void Font::Shutdown() {
  State& s = S();
  for (auto& [k, f] : s.faces)
    if (f.font) TTF_CloseFont(f.font);
  s.faces.clear();
  // Clearing the flags lets the next use look for the fonts again.
  s.tried = s.ok = false;
}

}  // namespace engine
