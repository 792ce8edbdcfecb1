#pragma once
// An ad network as the game's ad controller drives it: adverts of two formats are loaded in the
// background and shown full screen on request; the network says when one opens and how it ended.
// The game reaches the networks in use through AdNetworks; the desktop networks are simulated on
// screen (SimulatedAdNetwork), tests script them (ScriptedAdNetwork).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class AdFormat { Interstitial = 0, Rewarded = 1 };
// How a shown advert ended: watched to the end (a rewarded video earned its reward), failed to
// play, or closed early.
enum class AdOutcome { Finished = 0, Failed = 1, Skipped = 2 };

class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;
  virtual const std::string& name() const = 0;
  // Starts loading both formats. Nothing is ready before this.
  virtual void Initialize() = 0;
  virtual bool initialized() const = 0;
  // Asks for an advert of the format when none is loaded or loading.
  virtual void Load(AdFormat format) = 0;
  // An advert of the format is loaded; cheap enough to ask every frame.
  virtual bool IsReady(AdFormat format) const = 0;
  // Shows the loaded advert for `placement`; false (and nothing shown) when none is ready or one
  // is already showing. `opened` is raised inside the call, `closed` exactly once later.
  virtual bool Show(AdFormat format, const std::string& placement) = 0;
  virtual bool IsShowing() const = 0;
  virtual void SetBanner(bool shown) = 0;

  Event<AdFormat, const std::string&> opened;
  Event<AdFormat, const std::string&, AdOutcome> closed;
};

// The networks in use, in their order of preference. Empty until the program sets them (tests
// and tools that never asked for ads have none, so no advert is ever ready).
class AdNetworks {
 public:
  static const std::vector<std::shared_ptr<IAdNetwork>>& All();
  static IAdNetwork* At(size_t index);
  static void Set(std::vector<std::shared_ptr<IAdNetwork>> networks);
  // The desktop networks of the services settings file.
  static void UseSimulated();
};

}  // namespace engine
