#pragma once
// Developer screenshots: S writes a PNG of the frame, named after the local time, into the data
// folder. The key is read in the frame update, where key presses are seen (a physics step can
// miss them or see them twice).
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class ScreenShotManager : public engine::Component {
 public:
  void OnFirstFrame() override;
  void OnFrame() override;

  // "Screenshot_yyyyMMdd_Hmmss.png" for a moment (the hour without a leading zero).
  static std::string FileName(const std::tm& t);
  // The local time used for names; tests set a fixed moment.
  static inline std::function<std::tm()> clock;
  // Where screenshots go: the data folder.
  static std::filesystem::path Folder();

 private:
  engine::Routine Capture();
};

}  // namespace game
