// The three adapters as far as this build goes: rewarded videos through the SDK stand-in;
// the rest leaves a debug line.
#include "ads/AdiveryAds.h"
#include "ads/AdmobAds.h"
#include "ads/SdkVideo.h"
#include "ads/TapsellStart.h"
#include "engine/Log.h"

void AdmobAds::RequestStandardBanner() { eng::logLine("ads: AdMob banner requested"); }
void AdmobAds::HideStandardBanner() { eng::logLine("ads: AdMob banner hidden"); }
void AdmobAds::RequestNativeAd() { eng::logLine("ads: AdMob native advert requested"); }
void AdmobAds::RequestInterstitial() { eng::logLine("ads: AdMob interstitial requested"); }
void AdmobAds::ShowInterstitialAd() { eng::logLine("ads: AdMob interstitial shown"); }
void AdmobAds::RequestRewarded() { ads::PlaySdkVideo("AdMob"); }
void AdmobAds::RequestRewardedInterstitial() { ads::PlaySdkVideo("AdMob"); }

void TapsellStart::RequestVideo(const std::string& zoneId) {
  eng::logLine("ads: Tapsell zone " + zoneId);
  ads::PlaySdkVideo("Tapsell");
}
void TapsellStart::RequestAndShowStandardBanner(const std::string& zoneId) {
  eng::logLine("ads: Tapsell banner requested, zone " + zoneId);
}
void TapsellStart::HideStandardBanner() { eng::logLine("ads: Tapsell banner hidden"); }
void TapsellStart::RequestNativeBanner(const std::string& zoneId) {
  eng::logLine("ads: Tapsell native advert requested, zone " + zoneId);
}
void TapsellStart::RequestInterstitial(const std::string& zoneId) {
  eng::logLine("ads: Tapsell interstitial requested, zone " + zoneId);
}
void TapsellStart::ShowInterstitital() { eng::logLine("ads: Tapsell interstitial shown"); }

void AdiveryAds::RequestStandardBanner() { eng::logLine("ads: Adivery banner requested"); }
void AdiveryAds::HideStandardBanner() { eng::logLine("ads: Adivery banner hidden"); }
void AdiveryAds::RequestNativeAd() { eng::logLine("ads: Adivery native advert requested"); }
void AdiveryAds::RequestInterstitial() { eng::logLine("ads: Adivery interstitial requested"); }
void AdiveryAds::ShowAdiveryInterstitial() { eng::logLine("ads: Adivery interstitial shown"); }
// Nothing is loaded ahead of a press yet: every press asks, and the video shows once it loads.
bool AdiveryAds::VideoIsLoaded() { return false; }
void AdiveryAds::ShowVideo() { adiveryVideoShow = false; }
void AdiveryAds::RequestVideo() {
  adiveryVideoShow = false;
  ads::PlaySdkVideo("Adivery");
}
