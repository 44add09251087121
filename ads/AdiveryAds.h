#pragma once
// The Adivery adapter: bottom banner, native advert with its own impression and click, an
// interstitial, and the rewarded video of the free-coins button, which shows as soon as it
// loads and pays at once when it closes with its reward (the mediation's grant).
#include <string>

#include "platform/BuildSettings.h"
#include "engine/Component.h"
#include "platform/adsdk/AdSdk.h"

class AdiveryAds : public eng::Component {
 public:
  inline static AdiveryAds* instance = nullptr;

  std::string AppId = build::ads_ids::AdiveryApp;
  std::string RewarderZoneId = build::ads_ids::AdiveryRewarded;
  std::string BannerZoneId = build::ads_ids::AdiveryBanner;
  std::string InterstitialZoneId = build::ads_ids::AdiveryInterstitial;
  std::string NativeZoneId = build::ads_ids::AdiveryNative;
  adsdk::NativeFill NativeAd;
  eng::GameObject* AdiveryBtnClickedGame = nullptr;
  bool AdiveryNativeBannerResave = false;
  bool adiveryVideoShow = false;  // a video was asked for and shows as soon as it loads
  int impressions = 0, clicks = 0;  // recorded on the native advert

  void onRegister() override {
    if (!instance) instance = this;
  }
  void onFirstFrame() override;
  void onDestroyed() override {
    if (instance == this) instance = nullptr;
  }

  virtual void RequestStandardBanner();
  virtual void HideStandardBanner();
  virtual void RequestNativeAd();
  virtual void RequestInterstitial();
  virtual void ShowAdiveryInterstitial();
  virtual bool VideoIsLoaded();
  virtual void ShowVideo();
  virtual void RequestVideo();

  void ShowStandardBanner();
  void SetNativeBannerElements();
  void AdiveryNativeClick();

 private:
  bool banner_ = false;
  int interstitial_ = 0;  // SDK handle; 0: none loaded
  // The rewarded video prepared ahead of a press (SDK handle), the mediation's request it was
  // asked for while a show waits, and the request it is showing for.
  int video_ = 0;
  int pendingGen_ = -1, showGen_ = -1;
};
