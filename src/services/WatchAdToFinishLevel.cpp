/*
 * Polls the ad manager each frame to show or hide the video button, unless OnEnable found no next
 * level, and starts the video and reports it to analytics when WatchAd is called.
 */
#include "services/WatchAdToFinishLevel.h"

#include "core/AnalyticsEvents.h"
#include "core/GlobalValue.h"
#include "core/LevelManager.h"
#include "services/AdsManager.h"

namespace game {

void WatchAdToFinishLevel::DeclareFields(engine::Fields<WatchAdToFinishLevel>& f) {
  f("buttonVideo", &WatchAdToFinishLevel::buttonVideo);
}

void WatchAdToFinishLevel::DeclareMethods(engine::Methods<WatchAdToFinishLevel>& m) {
  m("WatchAd", &WatchAdToFinishLevel::WatchAd);
}

void WatchAdToFinishLevel::OnEnable() {
  // The last level has no next level to skip to.
  if (LevelManager::NextLevelAfter(GlobalValue::levelPlaying) == 0) {
    if (engine::SceneObject* b = buttonVideo.get()) b->SetActive(false);
    // Without this, OnFrame would show the button again as soon as a video is ready.
    SetEnabled(false);
  }
}

void WatchAdToFinishLevel::OnFrame() {
  AdsManager* ads = AdsManager::Instance.get();
  const bool shown = ads && ads->IsRewardedVideoAvailable();
  if (engine::SceneObject* b = buttonVideo.get(); b && b->activeSelf() != shown) b->SetActive(shown);
}

void WatchAdToFinishLevel::WatchAd() {
  AdsManager* ads = AdsManager::Instance.get();
  AnalyticsEvents* a = AnalyticsEvents::Instance.get();
  // Checked again because the button reflects the last frame and the video may have gone since.
  if (!ads || !ads->IsRewardedVideoAvailable()) {
    if (a) a->VideoAdsNotLoad("skip_level");
    return;
  }
  ads->ShowRewardedVideoForSkipLevel();
  if (a) a->VideoAdsStarted("skip_level");
}

}  // namespace game
