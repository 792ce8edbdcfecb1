#pragma once
// The simulated store's purchase confirmation: a top-most panel naming the product and its price,
// saying plainly that no money is charged, with Buy and Cancel. Escape (a pad's B) cancels.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/ServicePanels.h"
#include "engine/ui/Button.h"

namespace engine {

class SimulatedStorePanel : public Component {
 public:
  std::function<void(bool bought)> onEnd;  // called once, as the panel goes

  static SimulatedStorePanel& Open(const std::string& title, const std::string& price,
                                   std::function<void(bool bought)> onEnd);

  void OnFrame() override;
  void OnDestroy() override;
  void Buy() { End(true); }
  void Cancel() { End(false); }
  Button* buyButton() const { return buy_.get(); }
  Button* cancelButton() const { return cancel_.get(); }

 private:
  void End(bool bought);
  Ref<Button> buy_, cancel_;
  panels::OverlayKeys keys_;
  bool ended_ = false;
};

}  // namespace engine
