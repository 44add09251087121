#pragma once
// The AdMob adapter. Minimal: rewarded videos and the rewarded interstitial play through the
// SDK stand-in for the mediation's current request; banners, native adverts and
// interstitials only leave a debug line until the adapter is built.
#include "engine/Component.h"

class AdmobAds : public eng::Component {
 public:
  inline static AdmobAds* instance = nullptr;

  int rewardedInterstitialCoinCount = 0;  // the amount the multiplied-reward button asked for

  void onRegister() override { instance = this; }
  void onDestroyed() override {
    if (instance == this) instance = nullptr;
  }

  virtual void RequestStandardBanner();
  virtual void HideStandardBanner();
  virtual void RequestNativeAd();
  virtual void RequestInterstitial();
  virtual void ShowInterstitialAd();
  virtual void RequestRewarded();
  virtual void RequestRewardedInterstitial();
};
