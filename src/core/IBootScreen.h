#pragma once
// The boot scene's loading bar as the remote configuration reaches it: once the tuning document is
// applied the boot may end sooner. The loading bar implements it; only a live bar in the boot
// scene acts on it, and only once.
namespace game {

class IBootScreen {
 public:
  virtual ~IBootScreen() = default;
  // Fills the bar and opens the main menu. False when the boot has already ended or this is not
  // the boot scene.
  virtual bool EndBootFromRemote() = 0;
};

}  // namespace game
