#pragma once
// The rich-text subset of interface texts: <color=#RRGGBB[AA]> or <color=name>, <b>, <size=N>,
// each closed by its end tag. Tags nest; a tag that is not understood, or an end tag with nothing
// open, is shown as written.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
  std::string text;
  std::optional<Color> color;  // none: the widget's colour
  bool bold = false;
  int size = 0;  // 0: the widget's size
};

class RichText {
 public:
  static std::vector<TextRun> Parse(const std::string& text, bool rich = true);
  // The text without its tags.
  static std::string Strip(const std::string& text);
  static bool ParseColor(const std::string& s, Color& out);
};

}  // namespace engine
