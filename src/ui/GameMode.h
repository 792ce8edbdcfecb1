#pragma once
// The app's mode, kept for the whole run: frame rate, screen, the frame-time overlay, whether the
// main menu opens on the level map (set by the in-level menus before they go home), and the
// store link. The first one made becomes Instance and survives scene changes; later copies stay
// in their scene and never become Instance.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/ui/Gui.h"

namespace game {

class GameMode : public engine::Component, public engine::IGuiDrawer {
 public:
  static engine::Ref<GameMode> Instance;

  bool showInfor = true;
  int setFPS = 60;
  bool setScreenResolution = true;
  engine::vec2 screenResolution{1280.0f, 720.0f};
  float deltaTime = 0.0f;
  bool useTimer = true;  // kept, not read
  bool isHomeMap = false;
  std::string facebookLink;  // kept, not read
  std::string iosLink;       // kept, not read
  int rateRewarded = 200;    // kept, not read
  bool showPassLevelButton = false;

  static void DeclareFields(engine::Fields<GameMode>& f);
  static void DeclareMethods(engine::Methods<GameMode>& m);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnGui() override;

  // The app's own page in the store.
  void OpenStoreLink();
  void OpenFacebook() {}
  void OpenGooglePlayLink() {}

  // The target frame rate the game asked for last (0: none yet).
  static inline int appliedFrameRate = 0;
};

}  // namespace game
