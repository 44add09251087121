#pragma once
// The Adivery adapter. Minimal: its rewarded video plays through the SDK stand-in for the
// mediation's current request; banners, native adverts and interstitials only leave a
// debug line until the adapter is built.
#include "engine/Component.h"

class AdiveryAds : public eng::Component {
 public:
  inline static AdiveryAds* instance = nullptr;

  eng::GameObject* AdiveryBtnClickedGame = nullptr;
  bool AdiveryNativeBannerResave = false;
  bool adiveryVideoShow = false;  // a video was asked for and shows as soon as it loads

  void onRegister() override { instance = this; }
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
};
