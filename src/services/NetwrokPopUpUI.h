#pragma once
// The network-error window ("No connection" / "Retry"). It stops game time while open; Retry
// resumes it, and in the boot scene starts the boot over. The first one made is Instance and is
// kept across scenes (the network watch runs in every scene); later copies remove their object.
#include "core/INetworkPopup.h"
#include "engine/core/Component.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class NetwrokPopUpUI : public engine::Component, public INetworkPopup {
 public:
  static engine::Ref<NetwrokPopUpUI> Instance;

  engine::Ref<engine::SceneObject> NetworkWindowsUI;
  engine::Ref<engine::Button> retryButton;  // focused when the window opens

  static void DeclareFields(engine::Fields<NetwrokPopUpUI>& f);
  static void DeclareMethods(engine::Methods<NetwrokPopUpUI>& m);

  void OnCreate() override;

  void OpenWindow() override;
  // The retry button.
  void CloseWindow();
  bool IsOpen() const;

 private:
  bool keyNavigationBefore_ = false;
};

}  // namespace game
