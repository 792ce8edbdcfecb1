/*
 * Splits marked-up text into runs of one style each. Parse scans once, gathering characters in a
 * buffer that is flushed as a run whenever a recognised tag changes the current style. A stack
 * keeps the style from before each open tag, so an end tag can restore its part. ParseColor reads
 * the colour values, and Strip joins the runs' text again.
 */
#include "engine/ui/RichText.h"

#include <cstdlib>

namespace engine {

namespace {
struct Style {
  std::optional<Color> color;
  bool bold = false;
  int size = 0;
};
enum class Tag { Color, Bold, Size };
}  // namespace

// Names must match exactly, in lower case. On failure `out` is left untouched.
bool RichText::ParseColor(const std::string& s, Color& out) {
  static const std::pair<const char*, Color> names[] = {
      {"white", Color::White()},
      {"black", Color::Black()},
      {"red", Color::Red()},
      {"green", Color::Green()},
      {"blue", Color(0, 0, 1, 1)},
      {"yellow", Color::Yellow()},
      {"orange", Color(1, 0.65f, 0, 1)},
      {"grey", Color(0.5f, 0.5f, 0.5f, 1)},
      {"gray", Color(0.5f, 0.5f, 0.5f, 1)},
      {"cyan", Color(0, 1, 1, 1)},
      {"magenta", Color(1, 0, 1, 1)},
  };
  for (auto& [n, c] : names)
    if (s == n) {
      out = c;
      return true;
    }
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  // Each pair of hex digits becomes a fraction of 255: "#FF8000" gives 1, about 0.502 and 0, with
  // alpha 1 as no fourth pair follows.
  auto byte = [&](size_t i) {
    return static_cast<float>(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)) / 255.0f;
  };
  out = Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
  return true;
}

std::vector<TextRun> RichText::Parse(const std::string& text, bool rich) {
  std::vector<TextRun> runs;
  std::vector<std::pair<Tag, Style>> stack;  // the style before each open tag
  Style cur;
  std::string buf;
  // Has to run before each style change, or the text gathered so far would take on the new style.
  // Adjacent tags leave no empty run.
  auto flush = [&] {
    if (buf.empty()) return;
    runs.push_back({buf, cur.color, cur.bold, cur.size});
    buf.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    char ch = text[i];
    // A '<' with no '>' after it is ordinary text, as is every '<' when `rich` is off.
    size_t close = ch == '<' && rich ? text.find('>', i) : std::string::npos;
    if (close == std::string::npos) {
      buf += ch;
      ++i;
      continue;
    }
    std::string tag = text.substr(i + 1, close - i - 1);
    bool handled = false;
    if (tag == "b") {
      flush();
      stack.push_back({Tag::Bold, cur});
      cur.bold = true;
      handled = true;
    } else if (tag.rfind("color=", 0) == 0) {
      std::string v = tag.substr(6);
      // One matching pair of quotes around the colour is dropped.
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
      Color c;
      if (ParseColor(v, c)) {
        flush();
        stack.push_back({Tag::Color, cur});
        cur.color = c;
        handled = true;
      }
    } else if (tag.rfind("size=", 0) == 0) {
      std::string v = tag.substr(5);
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      // The number has to use up the whole value and lie from 1 to 999; "12px" fails and the tag
      // is shown as written.
      if (!v.empty() && end && *end == '\0' && n > 0 && n < 1000) {
        flush();
        stack.push_back({Tag::Size, cur});
        cur.size = static_cast<int>(n);
        handled = true;
      }
    } else if (tag == "/b" || tag == "/color" || tag == "/size") {
      Tag want = tag == "/b" ? Tag::Bold : tag == "/color" ? Tag::Color : Tag::Size;
      // Close the innermost open tag of that kind.
      for (size_t k = stack.size(); k-- > 0;)
        if (stack[k].first == want) {
          flush();
          // Styles opened inside keep their own changes; only this tag's part is undone.
          Style before = stack[k].second;
          // After <b><color=red>x</b>y, the y is no longer bold but still red.
          if (want == Tag::Bold) cur.bold = before.bold;
          if (want == Tag::Color) cur.color = before.color;
          if (want == Tag::Size) cur.size = before.size;
          // Only this entry goes, even from the middle, so tags opened after it can still be
          // closed.
          stack.erase(stack.begin() + static_cast<long>(k));
          handled = true;
          break;
        }
    }
    if (handled) {
      i = close + 1;
    } else {
      // Only the '<' is taken as text and scanning resumes right after it, so in "<<b>x" the
      // second '<' still opens bold.
      buf += ch;
      ++i;
    }
  }
  flush();
  return runs;
}

std::string RichText::Strip(const std::string& text) {
  std::string out;
  for (auto& r : Parse(text)) out += r.text;
  return out;
}

}  // namespace engine
