#pragma once
// Types a message into a text widget letter by letter. It steps by whole characters (a letter
// written in several UTF-8 bytes appears at once) and puts a rich-text tag on screen whole, so the
// widget never holds broken text or half a tag. Typing starts by itself on the first frame; the
// story comic and the dialog bubbles restart it with each new line.
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace game {

class TextTyper : public engine::Component {
 public:
  float letterPause = 0.01f;  // seconds of game time after each letter
  Clip typeSound1;
  Clip typeSound2;
  engine::Ref<engine::Text> text;  // the widget on this object when not set
  std::string message;             // what is being typed
  std::string textComp;            // text given before the first frame

  static void DeclareFields(engine::Fields<TextTyper>& f);

  void OnCreate() override;
  void OnFirstFrame() override;

  // The text to type when typing starts on the first frame.
  void Init(std::string message);
  // Types a new message from the start.
  void Reset(std::string message);
  // The whole message is on screen.
  bool IsDone() const { return done_; }

  // The steps the widget goes through while `message` is typed: each a whole letter, or a whole
  // rich-text tag put on with the letter after it, and the visible letters each step adds.
  struct Step {
    std::string piece;
    bool letter = true;  // false: a tag, which waits for no pause
  };
  static std::vector<Step> Split(const std::string& message);

 private:
  engine::Routine TypeText();
  engine::Text* Widget();
  engine::RoutineHandle typing_;
  bool done_ = false;
};

}  // namespace game
