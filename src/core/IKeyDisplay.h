#pragma once
// The HUD's key icon: lit when the hero picks a key up, dimmed when the key is used.

namespace game {

class IKeyDisplay {
 public:
  virtual ~IKeyDisplay() = default;
  virtual void Get() = 0;
  virtual void Used() = 0;
};

}  // namespace game
