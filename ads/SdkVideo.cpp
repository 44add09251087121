#include "ads/SdkVideo.h"

#include "ads/AdsManager.h"
#include "engine/Log.h"
#include "platform/adsdk/AdSdk.h"
#include "puzzle/GameManager.h"

namespace ads {

void PlaySdkVideo(const std::string& network) {
  AdsManager* mediation = AdsManager::instance;
  adsdk::AdSdk* sdk = adsdk::AdSdk::instance;
  if (!mediation) return;
  const int gen = mediation->VideoGeneration();
  if (!sdk) {
    eng::logLine("ads: " + network + ": no advert SDK");
    return;  // the request's time-out ends it
  }
  auto id = std::make_shared<int>(0);
  adsdk::VideoCallbacks cb;
  cb.loaded = [id, gen, network] {
    AdsManager* m = AdsManager::instance;
    adsdk::AdSdk* s = adsdk::AdSdk::instance;
    // A video for a request that moved on is never shown.
    if (!m || !s || !m->VideoCurrent(gen)) return;
    m->VideoLoaded(gen);
    if (!s->showVideo(*id)) m->VideoNotShown(gen);
  };
  cb.failed = [gen, network](const std::string& error) {
    eng::logLine("ads: " + network + " video: " + error);
    if (AdsManager* m = AdsManager::instance) m->VideoFailed(gen);
  };
  cb.shown = [gen] {
    if (AdsManager* m = AdsManager::instance) m->VideoShowing(gen);
  };
  cb.rewarded = [gen] {
    if (AdsManager* m = AdsManager::instance) m->VideoRewarded(gen);
  };
  cb.closed = [gen, network] {
    // Tapsell folds the hint menu whenever its video closes, paid or not.
    if (network == "Tapsell" && GameManager::instance) GameManager::instance->PanelHelpHide();
    if (AdsManager* m = AdsManager::instance) m->VideoClosed(gen);
  };
  *id = sdk->loadVideo(network, std::move(cb));
}

}  // namespace ads
