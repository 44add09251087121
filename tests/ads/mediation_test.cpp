// The choice of network per level, the dispatch with its fallbacks, the server's caps and
// switches, and the daily counters with their roll-over on the server date.
#include <gtest/gtest.h>

#include "tests/ads/AdsWorld.h"

namespace {

using N = NetWorkSelected;

struct On {
  bool admob, tapsell, adivery;
};

void Switch(AdsManager* ads, On on, bool native) {
  ads->admobBanerShow = on.admob;
  ads->tapsellBanerShow = on.tapsell;
  ads->adiveryBanerShow = on.adivery;
  ads->admobNativeShow = native;
}

TEST(Mediation, NetworkPerLevel) {
  struct Case {
    On on;
    int level;
    N banner, interstitial;
  };
  const On all{true, true, true}, admobAdivery{true, false, true}, tapsell{false, true, false}, none{};
  const Case cases[] = {
      // three on: banners by L mod 3, interstitials every third level by q mod 3
      {all, 3, N::Adivery, N::Admob},       {all, 4, N::Admob, N::NoAd},
      {all, 5, N::Tapsell, N::NoAd},        {all, 8, N::Tapsell, N::NoAd},
      {all, 9, N::Adivery, N::Adivery},     {all, 12, N::Adivery, N::Admob},
      {all, 100000, N::Admob, N::NoAd},     {all, 6, N::Adivery, N::Tapsell},
      // two on: even levels the first, odd the second; q odd the first
      {admobAdivery, 8, N::Admob, N::NoAd}, {admobAdivery, 9, N::Adivery, N::Admob},
      {admobAdivery, 3, N::Adivery, N::Admob}, {admobAdivery, 4, N::Admob, N::NoAd},
      {admobAdivery, 5, N::Adivery, N::NoAd}, {admobAdivery, 12, N::Admob, N::Adivery},
      {admobAdivery, 100000, N::Admob, N::NoAd}, {admobAdivery, 6, N::Admob, N::Adivery},
      // one on: that one, interstitials still every third level only
      {tapsell, 3, N::Tapsell, N::Tapsell}, {tapsell, 4, N::Tapsell, N::NoAd},
      {tapsell, 5, N::Tapsell, N::NoAd},    {tapsell, 8, N::Tapsell, N::NoAd},
      {tapsell, 9, N::Tapsell, N::Tapsell}, {tapsell, 12, N::Tapsell, N::Tapsell},
      {tapsell, 100000, N::Tapsell, N::NoAd},
      // none on
      {none, 3, N::NoAd, N::NoAd},          {none, 100000, N::NoAd, N::NoAd},
  };
  AdsWorld w;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.on.admob << c.on.tapsell << c.on.adivery << " level " << c.level);
    Switch(w.ads, c.on, true);
    w.gm->LevelName = c.level;
    EXPECT_EQ(w.ads->NetworkAdName(), c.banner);
    EXPECT_EQ(w.ads->NetworkAdNameInterstitial(), c.interstitial);
  }
}

// Exactly one network is asked: the chosen one when its switch is on, else the first other
// one switched on; the native advert admits AdMob by its own switch.
TEST(Mediation, DispatchAsksOneNetwork) {
  struct Case {
    On on;
    bool native;
    int level;
    std::vector<std::string> asked;  // banner, native, interstitial requests in that order
  };
  const Case cases[] = {
      {{true, true, true}, true, 4, {"AdMob banner", "AdMob native"}},
      {{true, true, true}, true, 3, {"Adivery banner", "Adivery native", "AdMob interstitial"}},
      {{true, true, true}, false, 4, {"AdMob banner", "Tapsell native tapsell-native"}},
      {{true, false, true}, false, 4, {"AdMob banner", "Adivery native"}},
      {{true, false, false}, false, 4, {"AdMob banner"}},
      {{false, true, false}, false, 9, {"Tapsell banner tapsell-standard", "Tapsell native tapsell-native",
                                        "Tapsell interstitial tapsell-interstitial"}},
      {{false, false, false}, true, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.on.admob << c.on.tapsell << c.on.adivery << c.native << " " << c.level);
    AdsWorld w;
    Switch(w.ads, c.on, c.native);
    w.gm->LevelName = c.level;
    w.ads->RequestStandardBanner();
    w.ads->RequestNativeBanner();
    w.ads->RequestInterstitial();
    EXPECT_EQ(w.asked.lines, c.asked);
  }
}

TEST(Mediation, BannerAndInterstitialHolders) {
  AdsWorld w;
  w.ads->ShowInterstitial();
  w.ads->HideStandardBanner();
  EXPECT_TRUE(w.asked.lines.empty()) << "nothing loaded, nothing shown";
  w.ads->interstititalNameShowed = N::Tapsell;
  w.ads->standardBanerNameShowed = N::Adivery;
  w.ads->ShowInterstitial();
  w.ads->HideStandardBanner();
  EXPECT_EQ(w.asked.lines, (std::vector<std::string>{"Tapsell show interstitial", "Adivery hide banner"}));
  EXPECT_EQ(w.ads->standardBanerNameShowed, N::NoAd);
}

TEST(Mediation, DefaultsBeforeAnyReply) {
  AdsWorld w;
  EXPECT_EQ(w.ads->maxAdiveryShow, 8);
  EXPECT_EQ(w.ads->maxTapsellShow, 8);
  EXPECT_EQ(w.ads->maxAdmobShow, 4);
  EXPECT_EQ(w.ads->maxRewardedInterstitialShow, 10);
  EXPECT_FALSE(w.ads->admobBanerShow || w.ads->tapsellBanerShow || w.ads->adiveryBanerShow ||
               w.ads->admobNativeShow || w.ads->admobRewardedInterstitialShow);
  EXPECT_FALSE(w.ads->V2xKey->activeSelf());
  EXPECT_FALSE(w.ads->V3xKey->activeSelf());
  EXPECT_EQ(w.ads->NetworkAdName(), N::NoAd);
}

// Numbers read whole as int32 and switches as true/false in any case; anything else keeps
// the value it had.
TEST(Mediation, ServerCapsAndSwitches) {
  struct Case {
    const char *count, *flag;
    int cap;
    bool on;
  };
  const Case cases[] = {
      {"12", "TRUE", 12, true},   {"0", "False", 0, false},  {"-3", "true", -3, true},
      {"1000", "tRuE", 1000, true}, {"abc", "yes", 7, true},  {"12x", "1", 7, true},
      {"", "", 7, true},          {"99999999999", "false", 7, false}, {" 5", "true ", 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.count) + "/" + c.flag);
    AdsWorld w;
    w.ads->maxAdmobShow = w.ads->maxTapsellShow = w.ads->maxAdiveryShow = w.ads->maxRewardedInterstitialShow = 7;
    w.ads->admobBanerShow = w.ads->tapsellBanerShow = w.ads->adiveryBanerShow = w.ads->admobNativeShow =
        w.ads->admobRewardedInterstitialShow = true;
    TimeManager* t = w.time;
    t->_currentAdiveryCount = t->_currentTapsellCount = t->_currentAdmobCount = t->_currentRewardedInterstitialCount =
        c.count;
    t->_currentAdmobRewardedInterstitialShow = t->_currentAdmobBanerShow = t->_currentTapsellBanerShow =
        t->_currentAdiveryBanerShow = t->_currentAdmobNativeShow = c.flag;
    w.ads->SetMaxAdShowFromNet();
    EXPECT_EQ(w.ads->maxAdiveryShow, c.cap);
    EXPECT_EQ(w.ads->maxTapsellShow, c.cap);
    EXPECT_EQ(w.ads->maxAdmobShow, c.cap);
    EXPECT_EQ(w.ads->maxRewardedInterstitialShow, c.cap);
    for (bool v : {w.ads->admobRewardedInterstitialShow, w.ads->admobBanerShow, w.ads->tapsellBanerShow,
                   w.ads->adiveryBanerShow, w.ads->admobNativeShow})
      EXPECT_EQ(v, c.on);
  }
}

// Each reply key feeds its own cap and switch: four different counts, and each switch on
// alone.
TEST(Mediation, EachServerKeyFeedsItsOwnCapAndSwitch) {
  AdsWorld w;
  TimeManager* t = w.time;
  t->_currentAdiveryCount = "3";
  t->_currentTapsellCount = "5";
  t->_currentAdmobCount = "7";
  t->_currentRewardedInterstitialCount = "11";
  std::string* texts[] = {&t->_currentAdmobRewardedInterstitialShow, &t->_currentAdmobBanerShow,
                          &t->_currentTapsellBanerShow, &t->_currentAdiveryBanerShow, &t->_currentAdmobNativeShow};
  bool AdsManager::*switches[] = {&AdsManager::admobRewardedInterstitialShow, &AdsManager::admobBanerShow,
                                  &AdsManager::tapsellBanerShow, &AdsManager::adiveryBanerShow,
                                  &AdsManager::admobNativeShow};
  for (int on = 0; on < 5; ++on) {
    SCOPED_TRACE(on);
    for (int i = 0; i < 5; ++i) *texts[i] = i == on ? "true" : "false";
    w.ads->SetMaxAdShowFromNet();
    EXPECT_EQ(w.ads->maxAdiveryShow, 3);
    EXPECT_EQ(w.ads->maxTapsellShow, 5);
    EXPECT_EQ(w.ads->maxAdmobShow, 7);
    EXPECT_EQ(w.ads->maxRewardedInterstitialShow, 11);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.ads->*switches[i], i == on) << i;
  }
}

// The daily check on pinned server dates: a new date starts the count at 0 and allows one
// video whatever the cap; on the same date the count must be under the cap.
TEST(Caps, DailyCheckOnServerDates) {
  struct Case {
    const char* stored;  // nullptr: never stored
    int count, cap;
    const char* today;
    bool allowed;
    int countAfter;
  };
  const Case cases[] = {
      {"1405-10-6", 4, 0, "1405-10-7", true, 0},   // a cap of 0 allows the first check of a day
      {"1405-10-7", 0, 0, "1405-10-7", false, 0},  // ... and no more that day
      {"1405-10-7", 3, 4, "1405-10-7", true, 3},
      {"1405-10-7", 4, 4, "1405-10-7", false, 4},
      {"1405-10-7", 9, 4, "1405-10-7", false, 9},  // a cap lowered below today's count
      {nullptr, 0, 4, "", true, 0},                 // before the first reply: the empty date
      {"1405-10-7", 2, 4, "", true, 0},             // ... which differs from a stored one
      {"", 4, 4, "", false, 4},                     // and once stored, counts as a day
      {"1405-10-7", 4, 4, "1405-10-70", true, 0},   // dates compare as text
  };
  struct Counter {
    keys::Key<int> count;
    keys::Key<std::string> date;
    int AdsManager::*cap;
    bool (AdsManager::*check)();
  };
  const Counter counters[] = {
      {keys::videoAdmobCount, keys::DateVideoAdmob, &AdsManager::maxAdmobShow, &AdsManager::forVideoAdmob},
      {keys::videoTapsellCount, keys::DateVideoTapsell, &AdsManager::maxTapsellShow, &AdsManager::forVideoTapsell},
      {keys::videoAdiveryCount, keys::DateVideoAdivery, &AdsManager::maxAdiveryShow, &AdsManager::forVideoAdivery},
      {keys::RewardedInterstitialCount, keys::DateRewardedInterstitial, &AdsManager::maxRewardedInterstitialShow,
       &AdsManager::forRewardedInterstitial},
  };
  for (const Counter& k : counters) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(k.count.name) + " stored " + (c.stored ? c.stored : "-") + " today " + c.today);
      AdsWorld w(c.today);
      if (c.stored) Prefs::set(k.date, std::string(c.stored));
      Prefs::set(k.count, c.count);
      w.ads->*k.cap = c.cap;
      EXPECT_EQ((w.ads->*k.check)(), c.allowed);
      EXPECT_EQ(Prefs::get(k.count), c.countAfter);
      EXPECT_EQ(Prefs::get(k.date), c.today);
    }
  }
}

// The roll-over moves all four counters to the server date; the chances left add the three
// caps and take the three stored counts off, as stored, without rolling over.
TEST(Caps, RollOverAndChancesLeft) {
  AdsWorld w("1405-10-7");
  const std::pair<keys::Key<int>, keys::Key<std::string>> all[] = {
      {keys::videoAdmobCount, keys::DateVideoAdmob},
      {keys::videoTapsellCount, keys::DateVideoTapsell},
      {keys::videoAdiveryCount, keys::DateVideoAdivery},
      {keys::RewardedInterstitialCount, keys::DateRewardedInterstitial}};
  for (auto [count, date] : all) {
    Prefs::set(count, 3);
    Prefs::set(date, std::string("1405-10-6"));
  }
  EXPECT_EQ(w.ads->CountVideoSekeyeRayeganAvailabel(), 8 + 8 + 4 - 9) << "no roll-over here";
  w.ads->ForResetVideoCountInNewDate();
  for (auto [count, date] : all) {
    EXPECT_EQ(Prefs::get(count), 0) << count.name;
    EXPECT_EQ(Prefs::get(date), "1405-10-7") << date.name;
  }
  EXPECT_EQ(w.ads->CountVideoSekeyeRayeganAvailabel(), 20);
  EXPECT_EQ(w.ads->txtBtnAdSekeyeRayegan1->text, "20 فرصت برای امروز") << "the buttons are refreshed";

  // The same day again: counts stay.
  Prefs::set(keys::videoAdmobCount, 2);
  w.ads->ForResetVideoCountInNewDate();
  EXPECT_EQ(Prefs::get(keys::videoAdmobCount), 2);
  // A roll-over before the first reply uses the empty date; the first reply rolls again.
  w.time->_currentDate = "";
  w.ads->ForResetVideoCountInNewDate();
  EXPECT_EQ(Prefs::get(keys::DateVideoAdmob), "");
  EXPECT_EQ(Prefs::get(keys::videoAdmobCount), 0);
  Prefs::set(keys::videoAdmobCount, 1);
  w.time->_currentDate = "1405-10-8";
  w.ads->ForResetVideoCountInNewDate();
  EXPECT_EQ(Prefs::get(keys::DateVideoAdmob), "1405-10-8");
  EXPECT_EQ(Prefs::get(keys::videoAdmobCount), 0);
}

}  // namespace
