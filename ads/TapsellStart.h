#pragma once
// The Tapsell adapter. Minimal: its rewarded zones play through the SDK stand-in for the
// mediation's current request; banners, native adverts and interstitials only leave a
// debug line until the adapter is built. The one-time rewards for rating the game and
// joining the channel are the level controller's own routines.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "shell/Keys.h"

class TapsellStart : public eng::Component {
 public:
  inline static TapsellStart* instance = nullptr;

  std::string SekeyeRayeganZoneId = "tapsell-free-coins";
  std::string Video2XZoneId = "tapsell-video-2x";
  std::string Video3XZoneId = "tapsell-video-3x";
  std::string SekeyeRayeganWinZoneId = "tapsell-free-coins-win";
  std::string StandardZoneId = "tapsell-standard";
  std::string bannerZoneId = "tapsell-native";
  std::string InterstititalZoneId = "tapsell-interstitial";

  void onRegister() override { instance = this; }
  void onDestroyed() override {
    if (instance == this) instance = nullptr;
  }

  virtual void RequestVideo(const std::string& zoneId);
  virtual void RequestAndShowStandardBanner(const std::string& zoneId);
  virtual void HideStandardBanner();
  virtual void RequestNativeBanner(const std::string& zoneId);
  virtual void RequestInterstitial(const std::string& zoneId);
  virtual void ShowInterstitital();

  // Stores a one-time reward's flag and its 90 coins together; the routines below fly them
  // into the game screen's counter after 1 s.
  static void Earn90(keys::Key<bool> flag);
  static eng::Routine RewardSabtNazar();
  static eng::Routine RewardJoinTelegram();
  static void DestroyStandardBanner() {}
  static void ForVideoHemayat() {}
};
