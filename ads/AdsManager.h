#pragma once
// The advert mediation. Skeleton: the buttons and requests the level controller and the
// win panel reach until adverts are built. Requests only leave a line in the debug log.
#include "engine/Component.h"
#include "engine/Log.h"
#include "shell/Prefs.h"

class AdsManager : public eng::Component {
 public:
  inline static AdsManager* instance = nullptr;

  eng::GameObject* BanerBtn = nullptr;            // native-advert button of the game screen
  eng::GameObject* V2xKey = nullptr;              // doubled-reward button
  eng::GameObject* Btn50SekeyeRayegan = nullptr;  // the win panel's free-coins button
  int maxRewardedInterstitial = 10;               // today's cap until the server sets one

  void onRegister() override { instance = this; }

  // The caps and switches of the server's reply.
  void SetMaxAdShowFromNet() {}
  void RequestNativeBanner() {}
  void ForResetVideoCountInNewDate() {}
  // Today's rewarded-interstitial count is below the cap.
  bool forRewardedInterstitial() const {
    return Prefs::get(keys::RewardedInterstitialCount) < maxRewardedInterstitial;
  }
  void RequestInterstitial() { eng::logLine("ads: interstitial requested"); }
  void ShowInterstitial() { eng::logLine("ads: interstitial shown"); }
  void RequestStandardBanner() {}
  void HideStandardBanner() {}
  void RequestRewardedInterstitial(int) {}
};
