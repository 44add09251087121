#pragma once
// The AdMob adapter: the chapter menu's bottom banner, native adverts for the native-advert
// panel, interstitials, the free-coins rewarded video and the rewarded interstitial of the
// multiplied-reward buttons. Videos answer for the mediation's current request (its
// generation and 15 s time-out); a failed rewarded interstitial is asked from Tapsell there.
// Advert objects are SDK handles: a destroyed one is forgotten at once.
#include <string>

#include "platform/BuildSettings.h"
#include "engine/Component.h"
#include "platform/adsdk/AdSdk.h"

class AdmobAds : public eng::Component {
 public:
  inline static AdmobAds* instance = nullptr;

  std::string _rewardedId = build::ads_ids::AdmobRewarded;
  std::string _interstitialId = build::ads_ids::AdmobInterstitial;
  std::string _rewardedInterstitialId = build::ads_ids::AdmobRewardedInterstitial;
  std::string _nativeBannerId = build::ads_ids::AdmobNative;
  std::string _standardBannerId = build::ads_ids::AdmobBanner;
  bool nativeAdLoaded = false;
  adsdk::NativeFill nativeAd;
  int rewardedInterstitialCoinCount = 60;  // the amount the multiplied-reward button asked for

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
  virtual void ShowInterstitialAd();
  virtual void RequestRewarded();
  virtual void RequestRewardedInterstitial();

  void ShowStandardBanner();
  void DestroyStandardBanner();
  void SetNativeBannerElements();
  void DestroyInterstitialAd();
  int interstitialHandle() const { return interstitial_; }
  bool hasBannerView() const { return bannerView_; }

 private:
  bool bannerView_ = false;
  int interstitial_ = 0;  // SDK handle; 0: none held
};
