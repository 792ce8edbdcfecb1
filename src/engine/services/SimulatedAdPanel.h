#pragma once
// The on-screen stand-in for a full-screen advert: a top-most panel that says plainly it is a
// simulated advertisement, names the placement, counts its seconds down in real time and closes
// itself when they run out. An interstitial's Close opens after a few seconds; a rewarded video
// can be skipped at any time, and pays only when watched to the end. Escape (a pad's B) closes
// or skips as the button would; Return (a pad's A) presses it.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/IAdNetwork.h"
#include "engine/services/ServicePanels.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

class SimulatedAdPanel : public Component {
 public:
  AdFormat format = AdFormat::Interstitial;
  std::string placement;
  std::string networkName;
  float duration = 5.0f;    // real seconds until the advert ends by itself
  float closeAfter = 3.0f;  // an interstitial's close button opens after this
  float elapsed = 0.0f;
  std::function<void(AdOutcome)> onEnd;  // called once, as the panel goes

  // Builds the panel on a new object kept across scenes; it runs from the next frame.
  static SimulatedAdPanel& Open(AdFormat format, const std::string& placement, const std::string& network,
                                float duration, float closeAfter, std::function<void(AdOutcome)> onEnd);

  void OnFrame() override;
  void OnDestroy() override;

  // What the button does now: close (or skip) when allowed.
  void PressClose();
  bool CanClose() const;
  bool ended() const { return ended_; }
  const Text* countdownText() const { return countdown_.get(); }

 private:
  void Build();
  void Refresh();
  void End(AdOutcome outcome);

  Ref<Text> countdown_;
  Ref<Text> buttonLabel_;
  Ref<Button> button_;
  panels::OverlayKeys keys_;
  bool ended_ = false;
};

}  // namespace engine
