#include "ui/TextTyper.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// Bytes of the UTF-8 character that starts with `lead`; a stray continuation byte or an invalid
// lead counts as one byte, so broken input still moves on.
size_t CharLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// The length of a rich-text tag the widget understands at `at` ("<b>", "</color>", "<size=30>"),
// or 0 when the text there is not one (a plain "<" is typed as a letter).
size_t TagLength(const std::string& s, size_t at) {
  if (s[at] != '<') return 0;
  const size_t close = s.find('>', at + 1);
  if (close == std::string::npos) return 0;
  const std::string inner = s.substr(at + 1, close - at - 1);
  if (inner.find('<') != std::string::npos) return 0;
  static const char* kNames[] = {"b", "color", "size"};
  std::string name = inner;
  if (!name.empty() && name[0] == '/') {
    name = name.substr(1);
  } else if (const size_t eq = name.find('='); eq != std::string::npos) {
    if (eq + 1 >= name.size()) return 0;
    name = name.substr(0, eq);
  }
  for (const char* n : kNames)
    if (name == n) return close - at + 1;
  return 0;
}

}  // namespace

void TextTyper::DeclareFields(engine::Fields<TextTyper>& f) {
  f("letterPause", &TextTyper::letterPause);
  f("typeSound1", &TextTyper::typeSound1);
  f("typeSound2", &TextTyper::typeSound2);
  f("text", &TextTyper::text);
  f("message", &TextTyper::message);
  f("textComp", &TextTyper::textComp);
}

std::vector<TextTyper::Step> TextTyper::Split(const std::string& message) {
  std::vector<Step> steps;
  size_t i = 0;
  while (i < message.size()) {
    if (const size_t tag = TagLength(message, i)) {
      steps.push_back({message.substr(i, tag), false});
      i += tag;
      continue;
    }
    size_t n = CharLength(static_cast<unsigned char>(message[i]));
    // A character cut short by the end of the text or by a byte that does not continue it is
    // typed as far as it goes, never merged with the next one.
    size_t k = 1;
    while (k < n && i + k < message.size() && (static_cast<unsigned char>(message[i + k]) & 0xC0) == 0x80)
      ++k;
    steps.push_back({message.substr(i, k), true});
    i += k;
  }
  return steps;
}

engine::Text* TextTyper::Widget() {
  if (!text) text = Get<engine::Text>();
  return text.get();
}

void TextTyper::OnCreate() {
  Widget();
}

void TextTyper::OnFirstFrame() {
  if (!textComp.empty()) {
    message = textComp;
  } else if (engine::Text* t = Widget()) {
    message = t->text;
  }
  typing_ = StartRoutine(TypeText());
}

void TextTyper::Init(std::string m) {
  textComp = std::move(m);
}

void TextTyper::Reset(std::string m) {
  message = std::move(m);
  StopRoutine(typing_);
  typing_ = StartRoutine(TypeText());
}

engine::Routine TextTyper::TypeText() {
  done_ = false;
  if (engine::Text* t = Widget()) t->SetText(std::string());
  std::string shown;
  for (const Step& step : Split(message)) {
    shown += step.piece;
    if (engine::Text* t = Widget()) t->SetText(shown);
    if (!step.letter) continue;
    if (typeSound1 && typeSound2) co_await engine::NextFrame();
    co_await engine::WaitSeconds(letterPause);
  }
  done_ = true;
  engine::log::Info("Done");
}

}  // namespace game
