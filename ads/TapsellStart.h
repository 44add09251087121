#pragma once
// The Tapsell adapter: bottom banner, native banner for the native-advert panel, an
// interstitial, and rewarded videos by zone (the zone decides the reward; the mediation pays
// it). Every response id is used once. The one-time rewards for rating the game and joining
// the channel are the level controller's own routines.
#include <map>
#include <string>

#include "platform/BuildSettings.h"
#include "engine/Component.h"
#include "platform/adsdk/AdSdk.h"
#include "engine/Routine.h"
#include "shell/Keys.h"

namespace eng {
class Button;
}  // namespace eng

class TapsellStart : public eng::Component {
 public:
  inline static TapsellStart* instance = nullptr;

  int incraceValue = 0;  // the amount of the coin flight being started
  // The prize wheel's advert button captions (normal, while preparing), its spin button, and
  // the support-video buttons; set by the screens that have them.
  eng::GameObject *txtBtnTablighGardoneAsli = nullptr, *txtBtnTablighGardoneAmadesazi = nullptr;
  eng::GameObject* BtnsHemayati = nullptr;
  eng::Button* BtnShowGardone = nullptr;
  std::string GardoneResponseId, HemayatResponseId;
  adsdk::NativeFill nativeAd;
  std::string nativeResponseId, StandardBannerResponseId, InterstititalResponseId;
  std::string SekeyeRayeganZoneId = build::ads_ids::TapsellFreeCoins;
  std::string BuyPanelZoneId = build::ads_ids::TapsellBuyPanel;
  std::string Video2XZoneId = build::ads_ids::TapsellVideo2x;
  std::string Video3XZoneId = build::ads_ids::TapsellVideo3x;
  std::string InterstititalZoneId = build::ads_ids::TapsellInterstitial;
  std::string SekeyeRayeganWinZoneId = build::ads_ids::TapsellFreeCoinsWin;
  std::string GardoneZoneId = build::ads_ids::TapsellWheel;
  std::string HemayatZoneId = build::ads_ids::TapsellSupport;
  std::string StandardZoneId = build::ads_ids::TapsellBanner;
  std::string bannerZoneId = build::ads_ids::TapsellNative;

  void onRegister() override { instance = this; }
  void onFirstFrame() override;
  void onDestroyed() override {
    if (instance == this) instance = nullptr;
  }

  virtual void RequestVideo(const std::string& zoneId);
  virtual void RequestAndShowStandardBanner(const std::string& zoneId);
  virtual void HideStandardBanner();
  virtual void RequestNativeBanner(const std::string& zoneId);
  virtual void RequestInterstitial(const std::string& zoneId);
  virtual void ShowInterstitital();
  void ShowStandardBanner();
  // A video of an earlier response of the wheel or support zone; each response shows once.
  void ShowVideo(const std::string& responseId);
  void ShowVideoGardone();
  void ShowVideoHemayati();
  static constexpr const char* kThanks = "از حمایت شما صمیمانه سپاسگزاریم";

  // Stores a one-time reward's flag and its 90 coins together; the routines below fly them
  // into the game screen's counter after 1 s.
  static void Earn90(keys::Key<bool> flag);
  static eng::Routine RewardSabtNazar();
  static eng::Routine RewardJoinTelegram();
  static void DestroyStandardBanner();
  static void ForVideoHemayat() {}

 private:
  int interstitial_ = 0;  // SDK handle of InterstititalResponseId; 0: none
  void requestHeld(const std::string& zone);
  void zoneReward(const std::string& zone);
  std::map<std::string, int> responses_;  // response id -> SDK handle, until shown
  int nextResponse_ = 0;
};
