#pragma once
// The network-error window as the network watch reaches it. The boot scene's network popup
// implements it (and is kept across scenes).
namespace game {

class INetworkPopup {
 public:
  virtual ~INetworkPopup() = default;
  virtual void OpenWindow() = 0;
};

}  // namespace game
