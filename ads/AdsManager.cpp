/*
 * Picks the network for banners, native adverts, interstitials and rewarded videos, and pays the
 * coins a watched video earned. Texts held by TimeManager set the daily caps and switches, and
 * Prefs keeps the day's counts. A rewarded press opens a numbered request through beginStep; the
 * adapter answers with that number, and an answer whose request is over or replaced is dropped. A
 * failed or late load may pass to another network as a new step. A reward ends the request first,
 * then stores count and coins in one transaction before any coin flies.
 */
#include "ads/AdsManager.h"

#include <charconv>

#include "ads/AdiveryAds.h"
#include "ads/AdmobAds.h"
#include "ads/TapsellStart.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "online/SaveInDb.h"
#include "online/TimeManager.h"
#include "platform/Platform.h"
#include "puzzle/GameManager.h"
#include "shell/CoinManager.h"
#include "shell/DialogController.h"
#include "shell/Fa.h"
#include "shell/MessageBox.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"

using N = NetWorkSelected;

namespace {

constexpr const char* kHeader = "کوروان";
constexpr const char* kUnderstood = "متوجه شدم";

std::string ServerDate() { return TimeManager::instance ? TimeManager::instance->_currentDate : std::string(); }

// Step 1 of the daily check: a stored date other than today's starts the day's count at 0.
bool RollOver(keys::Key<int> count, keys::Key<std::string> date) {
  const std::string today = ServerDate();
  if (Prefs::get(date) == today) return false;
  // Date and count go in together: a new date saved beside the old count would hold yesterday's
  // videos against today's cap until the next change of date.
  Prefs::Transaction tx;
  Prefs::set(date, today);
  Prefs::set(count, 0);
  return true;
}

// Asking also writes: the first check on a new day resets the count and answers true at once.
// After that the count decides: with a cap of 3, counts 0 to 2 pass and 3 does not. The count
// itself goes up in the grants.
bool DailyCheck(keys::Key<int> count, keys::Key<std::string> date, int cap) {
  if (RollOver(count, date)) return true;
  return Prefs::get(count) < cap;
}

// A decimal int32; anything else keeps the value it had.
void ReadCap(const std::string& text, int& cap) {
  int v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  // The whole text has to be the number. "12" is taken; "12a", " 12", an empty text and a number
  // too big for int are logged and the old cap stays.
  if (ec == std::errc() && p == end && !text.empty())
    cap = v;
  else
    eng::logLine("ads: cap \"" + text.substr(0, 40) + "\" does not read; kept " + std::to_string(cap));
}

void ReadSwitch(const std::string& text, bool& on) {
  std::string t;
  // Lower-cases ASCII letters by hand, so "True" and "TRUE" read as "true" whatever the locale;
  // surrounding spaces are not removed, and such a text keeps the old switch.
  for (char c : text) t += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (t == "true")
    on = true;
  else if (t == "false")
    on = false;
  else
    eng::logLine("ads: switch \"" + text.substr(0, 40) + "\" does not read; kept");
}

int CurrentLevel() { return GameManager::instance ? GameManager::instance->LevelName : 0; }

bool Reachable() { return plat::Platform::get().reachability.reachable(); }

void SetInteractable(eng::Button* b, bool on) {
  if (b) b->interactable = on;
}

bool Showing(eng::GameObject* o) { return o && o->showing(); }

void Hide(eng::GameObject* o) {
  if (o) o->setActive(false);
}

}  // namespace

// ------------------------------------------------------------------ life cycle

void AdsManager::onRegister() {
  if (!instance) instance = this;
  Hide(V2xKey);
  Hide(V3xKey);
}

void AdsManager::onFirstFrame() { enableButtonbtnAdSekeyeRayegan(); }

void AdsManager::onDestroyed() {
  if (instance == this) instance = nullptr;
}

// ------------------------------------------------------------------ caps and counters

void AdsManager::SetMaxAdShowFromNet() {
  // Each value is read by itself, so one unreadable text leaves the others to take effect. The
  // button texts are not refreshed here; they follow at the next enableButtonbtnAdSekeyeRayegan.
  TimeManager* t = TimeManager::instance;
  if (!t) return;
  ReadCap(t->_currentAdiveryCount, maxAdiveryShow);
  ReadCap(t->_currentTapsellCount, maxTapsellShow);
  ReadCap(t->_currentAdmobCount, maxAdmobShow);
  ReadCap(t->_currentRewardedInterstitialCount, maxRewardedInterstitialShow);
  ReadSwitch(t->_currentAdmobRewardedInterstitialShow, admobRewardedInterstitialShow);
  ReadSwitch(t->_currentAdmobBanerShow, admobBanerShow);
  ReadSwitch(t->_currentTapsellBanerShow, tapsellBanerShow);
  ReadSwitch(t->_currentAdiveryBanerShow, adiveryBanerShow);
  ReadSwitch(t->_currentAdmobNativeShow, admobNativeShow);
}

void AdsManager::ForResetVideoCountInNewDate() {
  RollOver(keys::videoTapsellCount, keys::DateVideoTapsell);
  RollOver(keys::videoAdiveryCount, keys::DateVideoAdivery);
  RollOver(keys::videoAdmobCount, keys::DateVideoAdmob);
  RollOver(keys::RewardedInterstitialCount, keys::DateRewardedInterstitial);
  enableButtonbtnAdSekeyeRayegan();
}

bool AdsManager::forVideoAdmob() { return DailyCheck(keys::videoAdmobCount, keys::DateVideoAdmob, maxAdmobShow); }
bool AdsManager::forVideoTapsell() {
  return DailyCheck(keys::videoTapsellCount, keys::DateVideoTapsell, maxTapsellShow);
}
bool AdsManager::forVideoAdivery() {
  return DailyCheck(keys::videoAdiveryCount, keys::DateVideoAdivery, maxAdiveryShow);
}
bool AdsManager::forRewardedInterstitial() {
  return DailyCheck(keys::RewardedInterstitialCount, keys::DateRewardedInterstitial, maxRewardedInterstitialShow);
}

int AdsManager::CountVideoSekeyeRayeganAvailabel() const {
  // Summed in 64 bits because three int caps can exceed an int. Caps of 5, 5 and 5 with 2, 0 and 1
  // videos watched leave 12. A cap lowered below its count takes from the other networks' chances,
  // and the sum may be negative.
  long long r = (long long)maxAdiveryShow + maxTapsellShow + maxAdmobShow - Prefs::get(keys::videoAdiveryCount) -
                Prefs::get(keys::videoTapsellCount) - Prefs::get(keys::videoAdmobCount);
  return r > 2147483647LL ? 2147483647 : r < -2147483647LL ? -2147483647 : int(r);
}

// ------------------------------------------------------------------ choice of network

namespace {
// The array positions double as NetWorkSelected values: AdMob 0, Tapsell 1, Adivery 2. nth casts
// the position back to the enum, so a change in the enum's order must be made in every such array.
struct Switches {
  bool on[3];
  int count() const { return int(on[0]) + int(on[1]) + int(on[2]); }
  // The i-th switched-on network in the fixed order (i from 0).
  N nth(int i) const {
    for (int n = 0; n < 3; ++n)
      if (on[n] && i-- == 0) return N(n);
    return N::NoAd;
  }
};
}  // namespace

NetWorkSelected AdsManager::NetworkAdName() const {
  // Level 7 with all three on gives 7 % 3 = 1, AdMob; with only Tapsell and Adivery on, 7 is odd
  // and takes the second, Adivery. With all off the answer is NoAd and dispatch asks nobody.
  const Switches s{{admobBanerShow, tapsellBanerShow, adiveryBanerShow}};
  const int L = CurrentLevel();
  switch (s.count()) {
    case 1: return s.nth(0);
    case 2: return L % 2 == 0 ? s.nth(0) : s.nth(1);
    case 3: return L % 3 == 0 ? N::Adivery : L % 3 == 1 ? N::Admob : N::Tapsell;
    default: return N::NoAd;
  }
}

NetWorkSelected AdsManager::NetworkAdNameInterstitial() const {
  const Switches s{{admobBanerShow, tapsellBanerShow, adiveryBanerShow}};
  const int L = CurrentLevel();
  if (L % 3 != 0) return N::NoAd;
  // On every third level L % 3 is 0, so the turn is taken from the number of such levels instead:
  // levels 3, 6 and 9 give q of 1, 2 and 3 and, with all on, AdMob, Tapsell and Adivery.
  const int q = L / 3;
  switch (s.count()) {
    case 1: return s.nth(0);
    case 2: return q % 2 == 1 ? s.nth(0) : s.nth(1);
    case 3: return q % 3 == 1 ? N::Admob : q % 3 == 2 ? N::Tapsell : N::Adivery;
    default: return N::NoAd;
  }
}

void AdsManager::dispatch(NetWorkSelected choice, bool native, const std::function<void(NetWorkSelected)>& ask) {
  if (choice == N::NoAd) return;
  // The choice was made by the banner switches, but native adverts have a separate switch for
  // AdMob. If AdMob is chosen with its native switch off, the first other network that is on gets
  // the request; if none is, nothing is asked.
  const bool on[3] = {native ? admobNativeShow : admobBanerShow, tapsellBanerShow, adiveryBanerShow};
  if (on[int(choice)]) return ask(choice);
  for (int n = 0; n < 3; ++n)
    if (n != int(choice) && on[n]) return ask(N(n));
}

void AdsManager::RequestStandardBanner() {
  dispatch(NetworkAdName(), false, [](N n) {
    if (n == N::Admob && AdmobAds::instance) AdmobAds::instance->RequestStandardBanner();
    if (n == N::Tapsell && TapsellStart::instance)
      TapsellStart::instance->RequestAndShowStandardBanner(TapsellStart::instance->StandardZoneId);
    if (n == N::Adivery && AdiveryAds::instance) AdiveryAds::instance->RequestStandardBanner();
  });
}

void AdsManager::HideStandardBanner() {
  switch (standardBanerNameShowed) {
    case N::Adivery:
      if (AdiveryAds::instance) AdiveryAds::instance->HideStandardBanner();
      break;
    case N::Tapsell:
      if (TapsellStart::instance) TapsellStart::instance->HideStandardBanner();
      break;
    case N::Admob:
      if (AdmobAds::instance) AdmobAds::instance->HideStandardBanner();
      break;
    case N::NoAd: break;
  }
  standardBanerNameShowed = N::NoAd;
}

void AdsManager::RequestNativeBanner() {
  dispatch(NetworkAdName(), true, [](N n) {
    if (n == N::Admob && AdmobAds::instance) AdmobAds::instance->RequestNativeAd();
    if (n == N::Tapsell && TapsellStart::instance)
      TapsellStart::instance->RequestNativeBanner(TapsellStart::instance->bannerZoneId);
    if (n == N::Adivery && AdiveryAds::instance) AdiveryAds::instance->RequestNativeAd();
  });
}

void AdsManager::RequestInterstitial() {
  eng::logLine("ads: interstitial requested");
  dispatch(NetworkAdNameInterstitial(), false, [](N n) {
    if (n == N::Admob && AdmobAds::instance) AdmobAds::instance->RequestInterstitial();
    if (n == N::Tapsell && TapsellStart::instance)
      TapsellStart::instance->RequestInterstitial(TapsellStart::instance->InterstititalZoneId);
    if (n == N::Adivery && AdiveryAds::instance) AdiveryAds::instance->RequestInterstitial();
  });
}

void AdsManager::ShowInterstitial() {
  eng::logLine("ads: interstitial show asked");
  // The holder is set when a load finishes, not when it is asked for, so a show that comes too
  // early does nothing, and the one shown may come from an earlier level's choice.
  switch (interstititalNameShowed) {
    case N::Admob:
      if (AdmobAds::instance) AdmobAds::instance->ShowInterstitialAd();
      break;
    case N::Tapsell:
      if (TapsellStart::instance) TapsellStart::instance->ShowInterstitital();
      break;
    case N::Adivery:
      if (AdiveryAds::instance) AdiveryAds::instance->ShowAdiveryInterstitial();
      break;
    case N::NoAd: break;
  }
}

// ------------------------------------------------------------------ the rewarded request

void AdsManager::showLoading(bool ability) {
  DialogController* dc = DialogController::instance;
  if (!dc || !dc->Loading) return;
  dc->AddWindowToList(dc->Loading, ability);
  dc->Loading->setActive(true);
}

void AdsManager::hideLoading() {
  if (DialogController* dc = DialogController::instance) dc->HideLoading();
}

void AdsManager::beginStep(Kind kind, NetWorkSelected network, int amount, const std::string& zone) {
  // A new number makes answers to the step before stale. If AdMob was step 4 and Tapsell is step
  // 5, a late AdMob answer carrying 4 fails VideoCurrent. Each step also gets its own full
  // time-out.
  ++gen_;
  req_ = {true, kind, network, amount, zone, false, false};
  stopRoutine(timeout_);
  timeout_ = startRoutine(timeout(gen_));
}

// gen_ stays as it is, so a close that follows the reward can still be matched to held_.
void AdsManager::endRequest() {
  req_.active = false;  // whatever is still on its way for it is dropped
  stopRoutine(timeout_);
}

eng::Routine AdsManager::timeout(int gen) {
  co_await eng::Seconds(kVideoTimeout);
  // Runs after the wait, when the request may have ended or been replaced. A video that has loaded
  // or is showing has no time limit; a late one is treated as a failure and so may pass to the
  // next network.
  if (VideoCurrent(gen) && !req_.loaded && !req_.shown) {
    eng::logLine(std::string("ads: no video from ") + NetworkName(req_.network) + " in time");
    VideoFailed(gen);
  }
}

void AdsManager::VideoLoaded(int gen) {
  if (!VideoCurrent(gen)) return;
  req_.loaded = true;
  stopRoutine(timeout_);
}

void AdsManager::VideoShowing(int gen) {
  if (!VideoCurrent(gen)) return;
  req_.loaded = req_.shown = true;
  stopRoutine(timeout_);
  hideLoading();
}

void AdsManager::VideoNotShown(int gen) {
  // Ends the request quietly: the overlay goes, no notice comes up and no other network is tried.
  if (!VideoCurrent(gen)) return;
  eng::logLine(std::string("ads: ") + NetworkName(req_.network) + " video is not ready yet");
  endRequest();
  hideLoading();
}

void AdsManager::VideoFailed(int gen) {
  if (!VideoCurrent(gen)) return;
  // A video that came is the request's: whatever goes wrong with it, no other network is asked.
  if (req_.loaded || req_.shown) return VideoNotShown(gen);
  const Request r = req_;
  endRequest();
  if (r.kind == Kind::FreeCoins) return handOver(r.network);
  // AdMob's rewarded interstitial falls back to Tapsell's zone of the amount (its daily cap
  // is not asked here); Tapsell's own failure ends the request.
  TapsellStart* t = TapsellStart::instance;
  if (r.network == N::Admob && t && (r.amount == 60 || r.amount == 90 || r.amount == 50)) {
    const std::string zone = r.amount == 50 ? t->SekeyeRayeganWinZoneId : t->Video2XZoneId;
    beginStep(Kind::Multiplied, N::Tapsell, r.amount, zone);
    return t->RequestVideo(zone);
  }
  ShowNoVideo();
}

void AdsManager::VideoRewarded(int gen) {
  if (!VideoCurrent(gen)) return;
  const Request r = req_;
  // Closed before paying, so a second reward call with the same number finds no current request
  // and pays nothing.
  endRequest();
  hideLoading();
  if (r.kind == Kind::FreeCoins)
    GrantFreeCoins(r.network);
  else
    GrantMultiplied(r.network, r.amount, r.zone);
}

void AdsManager::VideoClosed(int gen) {
  // Tested ahead of VideoCurrent because the reward has already ended the request: for a rewarded
  // Adivery video the next line returns.
  if (held_.gen == gen) flyHeld();
  if (!VideoCurrent(gen)) return;
  endRequest();
  hideLoading();
}

void AdsManager::ShowNoVideo() {
  eng::logLine(kNoVideoLog);
  hideLoading();
  MessageBox::ShowNotice(this, kHeader, kNoVideo, MessageBox::ColorButton::Red, kUnderstood);
}

void AdsManager::askFreeCoins(NetWorkSelected network) {
  beginStep(Kind::FreeCoins, network, 30, network == N::Tapsell && TapsellStart::instance
                                              ? TapsellStart::instance->SekeyeRayeganZoneId
                                              : std::string());
  const int gen = gen_;
  switch (network) {
    case N::Admob:
      if (AdmobAds::instance) AdmobAds::instance->RequestRewarded();
      break;
    case N::Tapsell:
      if (TapsellStart::instance) TapsellStart::instance->RequestVideo(TapsellStart::instance->SekeyeRayeganZoneId);
      break;
    case N::Adivery:
      if (AdiveryAds* a = AdiveryAds::instance) {
        if (a->VideoIsLoaded()) {
          a->ShowVideo();
        } else {
          a->adiveryVideoShow = true;
          a->RequestVideo();
        }
      }
      break;
    case N::NoAd: break;
  }
  // A network that is not in the scene cannot answer.
  const bool present = (network == N::Admob && AdmobAds::instance) || (network == N::Tapsell && TapsellStart::instance) ||
                       (network == N::Adivery && AdiveryAds::instance);
  if (!present) VideoFailed(gen);
}

void AdsManager::handOver(NetWorkSelected from) {
  // Runs one way, AdMob to Tapsell to Adivery, so a press tries at most three networks and ends. A
  // network at its cap is stepped over: from AdMob with Tapsell used up it goes to Adivery.
  if (from == N::Admob && forVideoTapsell()) return askFreeCoins(N::Tapsell);
  if ((from == N::Admob || from == N::Tapsell) && forVideoAdivery()) return askFreeCoins(N::Adivery);
  ShowNoVideo();
}

void AdsManager::ShowVideoClick() {
  SoundSet::Click();
  if (!Reachable()) {
    eng::logLine("ads: no network for a video");
    MessageBox::ShowNotice(this, kHeader, kNoInternet, MessageBox::ColorButton::Red, kUnderstood);
    return;
  }
  N network = N::NoAd;
  // The order is AdMob, Tapsell, Adivery, each until its daily cap. With all at their caps the
  // click ends without overlay or message.
  if (forVideoAdmob())
    network = N::Admob;
  else if (forVideoTapsell())
    network = N::Tapsell;
  else if (forVideoAdivery())
    network = N::Adivery;
  if (network == N::NoAd) return;
  // Opened before the ask: a ready Adivery video can fail to show, or a missing adapter can end
  // the request, inside askFreeCoins, and an overlay opened afterwards would have nothing left to
  // close it.
  showLoading(false);
  askFreeCoins(network);
}

void AdsManager::RequestRewardedInterstitial(int RewardCoinCount) {
  SoundSet::Click();
  if (!Reachable()) {
    MessageBox::ShowNotice(this, kHeader, kNoInternet, MessageBox::ColorButton::Red, kUnderstood);
    return;
  }
  plat::Platform::get().analytics.logEvent("RequestRewardedInterstitial");
  if (admobRewardedInterstitialShow) {
    showLoading(true);
    beginStep(Kind::Multiplied, N::Admob, RewardCoinCount, "");
    const int gen = gen_;
    if (AdmobAds* a = AdmobAds::instance) {
      a->rewardedInterstitialCoinCount = RewardCoinCount;
      a->RequestRewardedInterstitial();
    } else {
      VideoFailed(gen);
    }
    return;
  }
  TapsellStart* t = TapsellStart::instance;
  if (RewardCoinCount != 60 && RewardCoinCount != 90 && RewardCoinCount != 50) {
    // No zone pays this amount: nothing to wait for.
    ShowNoVideo();
    return;
  }
  showLoading(true);
  const std::string zone =
      !t ? std::string() : RewardCoinCount == 50 ? t->SekeyeRayeganWinZoneId : t->Video2XZoneId;
  beginStep(Kind::Multiplied, N::Tapsell, RewardCoinCount, zone);
  if (t)
    t->RequestVideo(zone);
  else
    VideoFailed(gen_);
}

// ------------------------------------------------------------------ grants

eng::Routine AdsManager::CallAddCoin(eng::Vec3 collectedCoinPosition, int coinCountForShow, int rewardCoinCount,
                                     eng::GameObject* TargetPos) {
  // The wait gives the scene time to destroy the target, so it is held as a Ref and not as a raw
  // pointer.
  eng::Ref<eng::GameObject> target = TargetPos ? TargetPos->ref() : eng::Ref<eng::GameObject>();
  co_await eng::Seconds(0.5f);
  if (CoinManager* c = CoinManager::instance)
    c->AddCoins(collectedCoinPosition, coinCountForShow, rewardCoinCount, target.get(), nullptr, true);
}

void AdsManager::flyStored(eng::GameObject* from, int amount, bool later) {
  CoinManager* c = CoinManager::instance;
  if (!c) return;
  // The start point is read now, not after the delay, so the flight still begins at the button if
  // its panel has closed meanwhile. Without a source it starts at a fixed point.
  const eng::Vec3 pos = from ? from->position() : eng::Vec3{0, 0, 90};
  if (later)
    startRoutine(CallAddCoin(pos, 6, amount, c->TargetGameSceneCoin));
  else
    c->AddCoins(pos, 6, amount, c->TargetGameSceneCoin, nullptr, true);
}

void AdsManager::GrantFreeCoins(NetWorkSelected network) {
  if (network != N::Adivery && GameManager::instance) GameManager::instance->PanelHelpHide();
  // Each open panel pays 30, read at the moment of the reward: one open gives 30, both give 60.
  // With neither open nothing is credited, yet the video still counts against its network's cap.
  const bool free = Showing(PanelSeke), buy = Showing(BuyPanel);
  CoinManager* c = CoinManager::instance;
  {
    // The count and the coins it pays, stored together before anything flies.
    Prefs::Transaction tx;
    const keys::Key<int> count = network == N::Admob     ? keys::videoAdmobCount
                                 : network == N::Tapsell ? keys::videoTapsellCount
                                                         : keys::videoAdiveryCount;
    Prefs::set(count, Prefs::addSat(Prefs::get(count), 1));
    const int pay = 30 * (int(free) + int(buy));
    if (c && pay > 0) {
      c->Credit(pay);
      c->HoldForFlight(pay);
    }
  }
  for (eng::Button* b : {BtnAdSekeyeRayeganIcon, BtnAdSekeyeRayegan, BtnAdBuyPanelIcon, BtnAdBuyPanel})
    SetInteractable(b, false);
  // Has to follow the transaction, because the chances shown and the buttons' state come from the
  // count just raised.
  enableButtonbtnAdSekeyeRayegan();
  if (network == N::Adivery) {
    // Adivery pays when its video closes with the reward: stored now, flying in then.
    if (held_.gen >= 0) flyHeld();
    // gen_ is still the rewarded step's number, since nothing has begun a step after endRequest;
    // VideoClosed compares against it.
    held_ = {gen_, free, buy};
    return;
  }
  if (free) flyStored(CoinPosTablighSR, 30, true);
  if (buy) flyStored(CoinPosTablighBuy, 30, true);
}

void AdsManager::flyHeld() {
  const HeldFlight f = held_;
  held_ = {};
  if (f.free) flyStored(CoinPosTablighSR, 30, false);
  if (f.buy) flyStored(CoinPosTablighBuy, 30, false);
}

void AdsManager::GrantMultiplied(NetWorkSelected network, int amount, const std::string& zone) {
  TapsellStart* t = TapsellStart::instance;
  const bool winZone = network == N::Tapsell && t && zone == t->SekeyeRayeganWinZoneId;
  const bool zone3x = network == N::Tapsell && t && zone == t->Video3XZoneId;
  int pay = amount;
  eng::GameObject* from = CoinPos2x3x;
  if (network == N::Tapsell) pay = winZone ? 50 : zone3x ? 90 : 60;
  if (pay == 50) from = Btn50SekeyeRayegan;
  CoinManager* c = CoinManager::instance;
  {
    Prefs::Transaction tx;
    Prefs::set(keys::RewardedInterstitialCount, Prefs::addSat(Prefs::get(keys::RewardedInterstitialCount), 1));
    if (!winZone) Prefs::set(keys::LevelVideo2x3x, CurrentLevel());
    if (c) {
      c->Credit(pay);
      c->HoldForFlight(pay);
    }
  }
  if (network == N::Admob) {
    for (eng::GameObject* b : {V2xKey, V3xKey, Btn50SekeyeRayegan})
      if (Showing(b)) Hide(b);
    plat::Platform::get().analytics.logEvent("ShowRewardedInterstitial");
    hideLoading();
  } else {
    Hide(winZone ? Btn50SekeyeRayegan : zone3x ? V3xKey : V2xKey);
    if (GameManager::instance) GameManager::instance->PanelHelpHide();
  }
  flyStored(from, pay, true);
}

// ------------------------------------------------------------------ buttons, texts and panels

void AdsManager::enableButtonbtnAdSekeyeRayegan() {
  // Two rows show the same state. The free-coins panel takes logical text, while the coins panel's
  // texts go through faConvert, because videoRow turned rtl off for them.
  const int R = CountVideoSekeyeRayeganAvailabel();
  auto set = [](eng::Text* t, const std::string& s) {
    if (t) t->text = s;
  };
  set(txtBtnAdSekeyeRayegan, " مشاهده تبلیغ");
  set(txtBtnAdBuyPanel, Fa::faConvert("مشاهده تبلیغ"));
  for (eng::Button* b : {BtnAdSekeyeRayeganIcon, BtnAdSekeyeRayegan, BtnAdBuyPanelIcon, BtnAdBuyPanel})
    SetInteractable(b, R > 0);
  // R of 0 or less closes the row for today; otherwise R is printed, except when Adivery's cap is
  // 1000 or more, where the text says unlimited although R still governs the buttons.
  if (R <= 0) {
    set(txtBtnAdSekeyeRayegan1, "فرصتهای امروز تمام شد");
    set(txtBtnAdBuyPanel1, Fa::faConvert("فرصتهای امروز تمام شد"));
  } else if (maxAdiveryShow < 1000) {
    set(txtBtnAdSekeyeRayegan1, std::to_string(R) + " فرصت برای امروز");
    set(txtBtnAdBuyPanel1, Fa::faConvert(" " + std::to_string(R) + "فرصت برای امروز"));
  } else {
    set(txtBtnAdSekeyeRayegan1, "فرصت نامحدود برای امروز");
    set(txtBtnAdBuyPanel1, Fa::faConvert("فرصت نامحدود برای امروز"));
  }
}

namespace {
void PopWithItems(eng::GameObject* frame) {
  if (!frame) return;
  eng::GameObject* items = frame->find("Items");
  if (items) {
    // The items are flattened to height 0 so that they can unfold after the frame has popped up; x
    // and z keep their scale.
    eng::Vec3 s = items->localScale();
    items->setLocalScale({s.x, 0, s.z});
  }
  if (DialogController::instance) DialogController::instance->AddWindowToList(frame, true);
  PanelShowAndHideAnimation* anim = PanelShowAndHideAnimation::instance;
  if (!anim) {
    if (frame->parent()) frame->parent()->setActive(true);
    frame->setActive(true);
    // With no animation to unfold them, the flattened items must be put back by hand or the panel
    // would open empty.
    if (items) items->setLocalScale({1, 1, 1});
    return;
  }
  eng::Ref<eng::GameObject> itemsRef = items ? items->ref() : eng::Ref<eng::GameObject>();
  anim->ShowPanel(frame, 0.6f, 0, eng::Ease::OutBack, [itemsRef] {
    if (itemsRef && PanelShowAndHideAnimation::instance)
      PanelShowAndHideAnimation::instance->AnimateItems(itemsRef.get(), 0.4f, 0, eng::Ease::OutBack);
  });
}
}  // namespace

void AdsManager::ShowSekeyeRayeganPanel() {
  SoundSet::Click();
  enableButtonbtnAdSekeyeRayegan();
  if (GameManager::instance) GameManager::instance->PanelHelpHide();
  PopWithItems(PanelSeke);
}

void AdsManager::ShowBuyPanle() {
  SoundSet::Click();
  enableButtonbtnAdSekeyeRayegan();
  // The coins panel needs the device's invite code; the code request reopens it once known.
  if (SaveInDb* db = SaveInDb::instance; db && db->InviteCodeDevice.empty()) {
    db->BtnClick = "BuyPanel";
    db->CreateInviteCod();
    return;
  }
  if (GameManager::instance) GameManager::instance->PanelHelpHide();
  // BuyPanel is the outer holder while PanelSeke is the frame itself, so the frame is looked up
  // here by the name buildAds gave it; the two names must stay alike.
  PopWithItems(BuyPanel ? BuyPanel->find("BackGroundBuy") : nullptr);
}

void AdsManager::ShowBanerPishnahad() {
  if (!ScrollMenu::InGame()) return;
  SoundSet::Click();
  if (GameManager::instance) GameManager::instance->PanelHelpHide();
  Hide(BanerBtn);
  if (eng::GameObject* frame = BanerPanel ? BanerPanel->find("BackBanerPanel") : nullptr) {
    if (DialogController::instance) DialogController::instance->AddWindowToList(frame, true);
    if (PanelShowAndHideAnimation::instance) PanelShowAndHideAnimation::instance->ShowPanel(frame);
  }
}

void ExitBuyPanle::ExitBuy() {
  SoundSet::Click();
  DialogController* dc = DialogController::instance;
  // Taken off the list before the last line asks whether any window is still open; in the other
  // order this panel would count itself.
  if (dc) dc->RemoveLastWindowFromList(BuyPanle);
  if (PanelShowAndHideAnimation::instance && BuyPanle)
    PanelShowAndHideAnimation::instance->ClosePanel(BuyPanle, true, 0.6f, 0, eng::Ease::InBack);
  // Another window still open (the free-coins panel, a message) keeps word input blocked.
  if (dc && !Prefs::get(keys::SceneMainNowQ) && dc->windowOpend.empty()) dc->windowShow = false;
}
