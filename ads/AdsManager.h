#pragma once
// The advert mediation: the server's daily caps and network switches, the choice of network
// per level for banners, native adverts and interstitials (with fallback to the networks
// switched on), the per-day counters of rewarded videos, and the player's side of rewarded
// videos: the watch-an-advert buttons, the coin panels, the multiplied-reward buttons and
// the grants.
//
// A rewarded video the player asked for is one request at a time: every network step of it
// carries a generation number; an answer for an older generation (superseded by a new press,
// timed out, handed over) is dropped, so one press gives at most one video and one reward.
// Every way out of a request takes the loading overlay away.
#include <functional>
#include <string>

#include "ads/NetWorkSelected.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class AdsManager : public eng::Component {
 public:
  inline static AdsManager* instance = nullptr;

  // The seconds a network has to bring a video before the request moves on.
  static constexpr float kVideoTimeout = 15;

  eng::Button *BtnAdSekeyeRayegan = nullptr, *BtnAdSekeyeRayeganIcon = nullptr;
  eng::Text *txtBtnAdSekeyeRayegan = nullptr, *txtBtnAdSekeyeRayegan1 = nullptr;
  eng::Button *BtnAdBuyPanel = nullptr, *BtnAdBuyPanelIcon = nullptr;
  eng::Text *txtBtnAdBuyPanel = nullptr, *txtBtnAdBuyPanel1 = nullptr;
  eng::Text *Titel = nullptr, *Discription = nullptr, *BtnNasb = nullptr;
  eng::GameObject *Img = nullptr, *Icon = nullptr, *Icon0 = nullptr;
  eng::GameObject* BanerPanel = nullptr;  // its child "BackBanerPanel" opens and closes
  eng::GameObject* BanerBtn = nullptr;    // native-advert button of the game screen
  NetWorkSelected nativeBanerNameShowed = NetWorkSelected::NoAd;
  NetWorkSelected standardBanerNameShowed = NetWorkSelected::NoAd;
  NetWorkSelected interstititalNameShowed = NetWorkSelected::NoAd;
  eng::GameObject *CoinPos2x3x = nullptr, *CoinPosTablighBuy = nullptr, *CoinPosTablighSR = nullptr,
                  *CoinPosSabteNazar = nullptr, *CoinPosJoinTelegram = nullptr;
  eng::GameObject* PanelSeke = nullptr;  // the free-coins panel's frame
  eng::GameObject* BuyPanel = nullptr;   // the coins panel
  int maxAdiveryShow = 8, maxTapsellShow = 8, maxAdmobShow = 4;
  int maxRewardedInterstitialShow = 10;
  bool admobRewardedInterstitialShow = false;
  bool admobBanerShow = false, tapsellBanerShow = false, adiveryBanerShow = false;
  bool admobNativeShow = false;
  eng::GameObject *V2xKey = nullptr, *V3xKey = nullptr;  // 60 and 90 coins
  eng::GameObject* Btn50SekeyeRayegan = nullptr;         // the win panel's 50-coin button

  void onRegister() override;
  void onFirstFrame() override;
  void onDestroyed() override;

  // --- caps, switches and counters
  void SetMaxAdShowFromNet();
  void ForResetVideoCountInNewDate();
  bool forVideoAdmob();
  bool forVideoTapsell();
  bool forVideoAdivery();
  bool forRewardedInterstitial();
  int CountVideoSekeyeRayeganAvailabel() const;

  // --- banners, native adverts, interstitials
  NetWorkSelected NetworkAdName() const;
  NetWorkSelected NetworkAdNameInterstitial() const;
  void RequestStandardBanner();
  void HideStandardBanner();
  void RequestNativeBanner();
  void RequestInterstitial();
  void ShowInterstitial();

  // --- buttons of the scene
  void ShowVideoClick();
  void ShowSekeyeRayeganPanel();
  void ShowBuyPanle();
  void RequestRewardedInterstitial(int RewardCoinCount);
  void ShowBanerPishnahad();
  void enableButtonbtnAdSekeyeRayegan();
  // After 0.5 s, flies coins already stored (and held back for the flight).
  eng::Routine CallAddCoin(eng::Vec3 collectedCoinPosition, int coinCountForShow, int rewardCoinCount,
                           eng::GameObject* TargetPos);

  // --- what the adapters report about the current rewarded request (gen from VideoGeneration)
  int VideoGeneration() const { return gen_; }
  bool VideoCurrent(int gen) const { return req_.active && gen == gen_; }
  // A video has come for the request: its time-out ends here, so a video that loads as the
  // time-out runs out is shown and paid, never handed over.
  void VideoLoaded(int gen);
  // The video is about to show: the overlay goes.
  void VideoShowing(int gen);
  // No video came (no fill, an error): the request hands over or ends with the no-video
  // message. Once a video has come, the request is never handed over.
  void VideoFailed(int gen);
  // A video came but cannot be shown: the overlay goes and the request ends, with no other
  // network asked and no message.
  void VideoNotShown(int gen);
  // Watched to the end: the grant.
  void VideoRewarded(int gen);
  // The video closed (after its reward or before it). Adivery's coins, stored at the reward,
  // fly in here.
  void VideoClosed(int gen);

  // The two grants, as the network that showed the video performs them.
  void GrantFreeCoins(NetWorkSelected network);
  void GrantMultiplied(NetWorkSelected network, int amount, const std::string& tapsellZone);

  // The messages of adverts (header "کوروان", red "متوجه شدم", 0.5 s later).
  static constexpr const char* kNoInternet = "اتصال به اینترنت برقرار نیست";
  static constexpr const char* kNoVideo =
      "در حال حاضر ویدئویی در دسترس نیست، لطفا لحظاتی بعد دوباره امتحان کنید";
  void ShowNoVideo();
  static constexpr const char* kNoVideoLog = "ads: no video to show";

 private:
  enum class Kind { FreeCoins, Multiplied };
  struct Request {
    bool active = false;
    Kind kind = Kind::FreeCoins;
    NetWorkSelected network = NetWorkSelected::NoAd;
    int amount = 0;
    std::string zone;  // Tapsell's zone
    bool loaded = false, shown = false;
  };
  // Adivery's grant waits for its video to close before its coins fly.
  struct HeldFlight {
    int gen = -1;
    bool free = false, buy = false;
  };
  void flyHeld();
  // A new network step of the request: a new generation and a fresh time-out.
  void beginStep(Kind kind, NetWorkSelected network, int amount, const std::string& zone);
  void endRequest();
  void handOver(NetWorkSelected from);
  void askFreeCoins(NetWorkSelected network);
  void showLoading(bool ability);
  void hideLoading();
  eng::Routine timeout(int gen);
  void dispatch(NetWorkSelected choice, bool native, const std::function<void(NetWorkSelected)>& ask);
  void flyStored(eng::GameObject* from, int amount, bool later);

  Request req_;
  HeldFlight held_;
  int gen_ = 0;
  eng::RoutineHandle timeout_;
};

// The close button of the coins panel.
class ExitBuyPanle : public eng::Component {
 public:
  eng::GameObject* BuyPanle = nullptr;  // the frame ShowBuyPanle registers ("BackGroundBuy")
  void ExitBuy();
};
