// The watch-an-advert click, the hand-over chain between networks, the grants, the
// multiplied rewards and the loading overlay on every way out of a request.
#include <gtest/gtest.h>

#include "tests/ads/AdsWorld.h"

namespace {

using N = NetWorkSelected;

struct Counts {
  int admob, tapsell, adivery;
};

void AtCounts(Counts c) {
  Prefs::set(keys::DateVideoAdmob, std::string("1405-10-7"));
  Prefs::set(keys::DateVideoTapsell, std::string("1405-10-7"));
  Prefs::set(keys::DateVideoAdivery, std::string("1405-10-7"));
  Prefs::set(keys::videoAdmobCount, c.admob);
  Prefs::set(keys::videoTapsellCount, c.tapsell);
  Prefs::set(keys::videoAdiveryCount, c.adivery);
}

// What happens to the request in flight at each step of a chain.
enum class Then { Fail, Timeout, Nothing };

// The order of networks at a press and after each failure or time-out of the one asked.
TEST(FreeCoins, OrderAndHandOver) {
  struct Case {
    const char* name;
    Counts counts;  // today's counts against the default caps 4, 8, 8
    bool adiveryLoaded;
    std::vector<Then> then;
    std::vector<std::string> asked;
    int noVideo;  // no-video messages
  };
  const Case cases[] = {
      {"all under their caps", {0, 0, 0}, false, {}, {"AdMob rewarded"}, 0},
      {"AdMob at its cap", {4, 0, 0}, false, {}, {"Tapsell video tapsell-free-coins"}, 0},
      {"only Adivery left, nothing loaded", {4, 8, 0}, false, {}, {"Adivery request video to show"}, 0},
      {"only Adivery left, a video loaded", {4, 8, 0}, true, {}, {"Adivery show video"}, 0},
      {"every network at its cap", {4, 8, 8}, false, {}, {}, 0},
      {"AdMob fails, Tapsell takes over", {0, 0, 0}, false, {Then::Fail},
       {"AdMob rewarded", "Tapsell video tapsell-free-coins"}, 0},
      {"AdMob at its cap, Tapsell fails, Adivery shows", {4, 0, 0}, true, {Then::Fail},
       {"Tapsell video tapsell-free-coins", "Adivery show video"}, 0},
      {"AdMob fails, the others at their caps: one message", {0, 8, 8}, false, {Then::Fail}, {"AdMob rewarded"}, 1},
      {"AdMob fails, Tapsell at its cap", {0, 8, 0}, false, {Then::Fail},
       {"AdMob rewarded", "Adivery request video to show"}, 0},
      {"the whole chain fails", {0, 0, 0}, false, {Then::Fail, Then::Fail, Then::Fail},
       {"AdMob rewarded", "Tapsell video tapsell-free-coins", "Adivery request video to show"}, 1},
      {"AdMob silent for 15 s", {0, 0, 0}, false, {Then::Timeout},
       {"AdMob rewarded", "Tapsell video tapsell-free-coins"}, 0},
      {"every network silent", {0, 0, 0}, false, {Then::Timeout, Then::Timeout, Then::Timeout},
       {"AdMob rewarded", "Tapsell video tapsell-free-coins", "Adivery request video to show"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld w;
    AtCounts(c.counts);
    w.adivery->loaded = c.adiveryLoaded;
    const int before = AdsWorld::logCount(AdsManager::kNoVideoLog);
    w.ads->ShowVideoClick();
    EXPECT_EQ(w.loading(), !c.asked.empty()) << "the overlay covers the wait";
    for (Then t : c.then) {
      if (t == Then::Fail) w.ads->VideoFailed(w.asked.lastGen());
      if (t == Then::Timeout) w.run(AdsManager::kVideoTimeout + 0.05f);
      w.step();
    }
    EXPECT_EQ(w.asked.lines, c.asked);
    EXPECT_EQ(AdsWorld::logCount(AdsManager::kNoVideoLog) - before, c.noVideo);
    if (c.noVideo) {
      EXPECT_FALSE(w.loading());
      w.run(0.6f);
      EXPECT_TRUE(w.messageShowing());
      EXPECT_EQ(w.message(), AdsManager::kNoVideo);
    }
  }
}

TEST(FreeCoins, NoNetworkNoRequest) {
  AdsWorld w;
  plat::Platform::get().reachability.force(false);
  w.ads->ShowVideoClick();
  EXPECT_TRUE(w.asked.lines.empty());
  EXPECT_FALSE(w.loading());
  w.run(0.6f);
  EXPECT_EQ(w.message(), AdsManager::kNoInternet);
  EXPECT_EQ(Prefs::get(keys::videoAdmobCount), 0);
}

// Answers for a request that has moved on are dropped: a second press within 15 s, a
// hand-over, a time-out or an ended request leave one video and one reward.
TEST(FreeCoins, StaleAnswersAreDropped) {
  AdsWorld w;
  w.PanelSekeOpen();
  w.ads->ShowVideoClick();
  const int first = w.asked.lastGen();
  w.run(3);
  w.ads->ShowVideoClick();  // again, before the first answered
  const int second = w.asked.lastGen();
  ASSERT_NE(first, second);
  const int coins = w.wallet->Coins();
  w.ads->VideoFailed(first);  // no hand-over for the old one
  w.ads->VideoShowing(first);
  w.ads->VideoRewarded(first);
  EXPECT_EQ(w.asked.lines.size(), 2u);
  EXPECT_EQ(w.wallet->Coins(), coins);
  EXPECT_TRUE(w.loading()) << "the current request still waits";
  w.ads->VideoShowing(second);
  w.ads->VideoRewarded(second);
  w.ads->VideoRewarded(second);
  w.ads->VideoClosed(second);
  EXPECT_EQ(w.wallet->Coins(), coins + 30);
  EXPECT_EQ(Prefs::get(keys::videoAdmobCount), 1);

  // Timed out and handed over: the late AdMob answer does nothing.
  w.ads->ShowVideoClick();
  const int late = w.asked.lastGen();
  w.run(AdsManager::kVideoTimeout + 0.05f);
  ASSERT_EQ(w.asked.lines.back(), "Tapsell video tapsell-free-coins");
  w.ads->VideoFailed(late);
  w.ads->VideoRewarded(late);
  EXPECT_EQ(w.asked.lines.size(), 4u) << "one hand-over";
  EXPECT_EQ(w.wallet->Coins(), coins + 30);
  // A video that shows stops the time-out.
  w.ads->VideoShowing(w.asked.lastGen());
  w.run(AdsManager::kVideoTimeout + 1);
  EXPECT_EQ(w.asked.lines.size(), 4u);
  w.ads->VideoRewarded(w.asked.lastGen());
  EXPECT_EQ(Prefs::get(keys::videoTapsellCount), 1);
}

// A video that came is the request's own: its time-out ends there, and a show that then
// fails (or a failure reported after it) ends the request with the overlay gone, no other
// network asked and no message.
TEST(FreeCoins, LoadedVideoIsNeverHandedOver) {
  enum class Then { NotShown, Failed };
  for (bool multiplied : {false, true})
    for (Then then : {Then::NotShown, Then::Failed}) {
      SCOPED_TRACE(::testing::Message() << (multiplied ? "60 coins" : "free coins") << " " << int(then));
      AdsWorld w;
      w.ads->admobRewardedInterstitialShow = true;
      const int before = AdsWorld::logCount(AdsManager::kNoVideoLog);
      if (multiplied)
        w.ads->RequestRewardedInterstitial(60);
      else
        w.ads->ShowVideoClick();
      const int gen = w.asked.lastGen();
      w.run(AdsManager::kVideoTimeout - 0.05f);
      w.ads->VideoLoaded(gen);
      w.run(2);
      EXPECT_EQ(w.asked.lines.size(), 1u) << "the time-out ended with the load";
      if (then == Then::NotShown)
        w.ads->VideoNotShown(gen);
      else
        w.ads->VideoFailed(gen);
      w.run(0.7f);
      EXPECT_EQ(w.asked.lines.size(), 1u) << "no other network";
      EXPECT_FALSE(w.loading());
      EXPECT_FALSE(w.messageShowing());
      EXPECT_EQ(AdsWorld::logCount(AdsManager::kNoVideoLog), before);
      EXPECT_TRUE(w.dc->windowOpend.empty());
    }
  // Through the stand-in: AdMob's video loads while another advert covers the screen.
  AdsWorld w("1405-10-7", true);
  w.sdk->scripts.clear();
  w.sdk->scripts.setDefault("*", {adsdk::Outcome::Watched, 0.5f});
  const int other = w.sdk->loadVideo("Tapsell", {});
  w.run(0.6f);
  ASSERT_TRUE(w.sdk->showVideo(other));
  const int gen = w.ads->VideoGeneration();
  w.ads->ShowVideoClick();
  EXPECT_TRUE(w.loading());
  w.run(1);
  EXPECT_FALSE(w.loading());
  EXPECT_FALSE(w.ads->VideoCurrent(gen + 1)) << "the request has ended";
  EXPECT_EQ(w.ads->VideoGeneration(), gen + 1) << "no other network was asked";
  w.run(AdsManager::kVideoTimeout + 1);
  EXPECT_EQ(w.ads->VideoGeneration(), gen + 1);
  EXPECT_FALSE(w.messageShowing());
}

// Through the real adapters and the SDK stand-in: a second press while the first video is
// still loading supersedes it; the first video, loading late, is never shown.
TEST(FreeCoins, TwoPressesOneVideo) {
  AdsWorld w("1405-10-7", true);
  w.sdk->scripts.clear();
  w.sdk->scripts.setDefault("AdMob", {adsdk::Outcome::Watched, 1});
  w.sdk->scripts.videoSeconds = 2;
  w.PanelSekeOpen();
  const int coins = w.wallet->Coins();
  w.ads->ShowVideoClick();
  w.run(0.5f);
  w.ads->ShowVideoClick();
  w.run(0.7f);
  EXPECT_FALSE(w.sdk->placeholder()) << "the first request's video loaded after it was superseded";
  EXPECT_TRUE(w.loading());
  w.run(0.4f);
  ASSERT_TRUE(w.sdk->placeholder());
  EXPECT_FALSE(w.loading());
  w.run(2.1f);
  w.sdk->pressClose();
  w.run(2);
  EXPECT_FALSE(w.sdk->placeholder());
  EXPECT_EQ(w.wallet->Coins(), coins + 30);
  EXPECT_EQ(Prefs::get(keys::videoAdmobCount), 1);
}

// A watched video raises its network's count and pays 30 for each coin panel that is open:
// stored at once, flying in 0.5 s later (AdMob, Tapsell) or when the video closes (Adivery).
TEST(FreeCoins, Grants) {
  struct Case {
    N network;
    bool free, buy;
    keys::Key<int> count;
    bool later;
  };
  const Case cases[] = {
      {N::Admob, true, false, keys::videoAdmobCount, true},     {N::Admob, true, true, keys::videoAdmobCount, true},
      {N::Tapsell, false, true, keys::videoTapsellCount, true}, {N::Tapsell, false, false, keys::videoTapsellCount, true},
      {N::Adivery, true, true, keys::videoAdiveryCount, false}, {N::Adivery, true, false, keys::videoAdiveryCount, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << NetworkName(c.network) << " free " << c.free << " buy " << c.buy);
    AdsWorld w;
    if (c.free) w.PanelSekeOpen();
    if (c.buy) w.BuyPanelOpen();
    const int coins = w.wallet->Coins(), pool = w.pool();
    const int pay = 30 * (int(c.free) + int(c.buy));
    w.ads->GrantFreeCoins(c.network);
    EXPECT_EQ(Prefs::get(c.count), 1);
    EXPECT_EQ(w.wallet->Coins(), coins + pay) << "stored before anything flies";
    EXPECT_EQ(w.wallet->ShownCoins(), coins) << "the counter waits for the coins";
    w.run(0.4f);
    EXPECT_EQ(w.pool(), pool) << "nothing flies before the half second";
    w.run(0.2f);
    if (!c.later) {
      EXPECT_EQ(w.pool(), pool) << "Adivery's advert is still up";
      w.ads->VideoClosed(w.ads->VideoGeneration());
    }
    EXPECT_EQ(w.pool(), pay ? pool - 6 * (pay / 30) : pool);
    w.run(2);
    EXPECT_EQ(w.wallet->ShownCoins(), coins + pay);
  }
}

TEST(FreeCoins, ButtonsAndTexts) {
  struct Case {
    int maxAdivery;
    Counts counts;
    bool interactable;
    std::string line;
  };
  const Case cases[] = {
      {8, {1, 2, 3}, true, "14 فرصت برای امروز"},
      {8, {4, 8, 8}, false, "فرصتهای امروز تمام شد"},
      {8, {9, 8, 8}, false, "فرصتهای امروز تمام شد"},
      {1000, {4, 8, 8}, true, "فرصت نامحدود برای امروز"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    AdsWorld w;
    AtCounts(c.counts);
    w.ads->maxAdiveryShow = c.maxAdivery;
    w.ads->enableButtonbtnAdSekeyeRayegan();
    for (eng::Button* b : {w.ads->BtnAdSekeyeRayegan, w.ads->BtnAdSekeyeRayeganIcon, w.ads->BtnAdBuyPanel,
                           w.ads->BtnAdBuyPanelIcon})
      EXPECT_EQ(b->interactable, c.interactable);
    EXPECT_EQ(w.ads->txtBtnAdSekeyeRayegan->text, " مشاهده تبلیغ");
    EXPECT_EQ(w.ads->txtBtnAdBuyPanel->text, Fa::faConvert("مشاهده تبلیغ"));
    EXPECT_EQ(w.ads->txtBtnAdSekeyeRayegan1->text, c.line);
    const std::string shaped =
        c.interactable && c.maxAdivery < 1000 ? Fa::faConvert(" 14فرصت برای امروز") : Fa::faConvert(c.line);
    EXPECT_EQ(w.ads->txtBtnAdBuyPanel1->text, shaped);
  }
  // The grant that uses up the last chance turns the buttons off at once.
  AdsWorld w;
  AtCounts({3, 8, 8});
  w.ads->GrantFreeCoins(N::Admob);
  EXPECT_FALSE(w.ads->BtnAdBuyPanel->interactable);
  EXPECT_EQ(w.ads->txtBtnAdSekeyeRayegan1->text, "فرصتهای امروز تمام شد");
}

// The multiplied-reward buttons: who serves, what is paid and counted, what is hidden.
TEST(Multiplied, Rewards) {
  struct Case {
    bool admob;
    int amount;
    std::string asked;
    int pay;
    bool levelStored;
    std::vector<bool> hidden;  // V2xKey, V3xKey, Btn50SekeyeRayegan after the grant
    bool analytics;
  };
  const Case cases[] = {
      {true, 60, "AdMob rewarded interstitial 60", 60, true, {true, true, true}, true},
      {true, 90, "AdMob rewarded interstitial 90", 90, true, {true, true, true}, true},
      {true, 50, "AdMob rewarded interstitial 50", 50, true, {true, true, true}, true},
      {false, 60, "Tapsell video tapsell-video-2x", 60, true, {true, false, false}, false},
      {false, 90, "Tapsell video tapsell-video-2x", 60, true, {true, false, false}, false},
      {false, 50, "Tapsell video tapsell-free-coins-win", 50, false, {false, false, true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.admob ? "AdMob " : "Tapsell ") << c.amount);
    AdsWorld w;
    w.ads->admobRewardedInterstitialShow = c.admob;
    eng::GameObject* win50 = w.canvas->addChild("Btn50");
    w.ads->Btn50SekeyeRayegan = win50;
    for (eng::GameObject* b : {w.ads->V2xKey, w.ads->V3xKey, win50}) b->setActive(true);
    Prefs::set(keys::LevelVideo2x3x, 3);
    const auto events = plat::Platform::get().analytics.events().size();
    const int coins = w.wallet->Coins();
    w.ads->RequestRewardedInterstitial(c.amount);
    ASSERT_EQ(w.asked.lines, std::vector<std::string>{c.asked});
    EXPECT_TRUE(w.loading());
    w.ads->VideoShowing(w.asked.lastGen());
    w.ads->VideoRewarded(w.asked.lastGen());
    EXPECT_EQ(w.wallet->Coins(), coins + c.pay);
    EXPECT_EQ(Prefs::get(keys::RewardedInterstitialCount), 1);
    EXPECT_EQ(Prefs::get(keys::LevelVideo2x3x), c.levelStored ? 12 : 3);
    EXPECT_EQ(!w.ads->V2xKey->activeSelf(), c.hidden[0]);
    EXPECT_EQ(!w.ads->V3xKey->activeSelf(), c.hidden[1]);
    EXPECT_EQ(!win50->activeSelf(), c.hidden[2]);
    const auto& ev = plat::Platform::get().analytics.events();
    ASSERT_EQ(ev.size() - events, c.analytics ? 2u : 1u);
    EXPECT_EQ(ev[events], "RequestRewardedInterstitial");
    if (c.analytics) {
      EXPECT_EQ(ev[events + 1], "ShowRewardedInterstitial");
    }
    EXPECT_FALSE(w.loading());
    w.run(3);
    EXPECT_EQ(w.wallet->ShownCoins(), coins + c.pay);
  }
  // The Tapsell zone of the 3x button pays 90 and hides that button only.
  AdsWorld w;
  w.ads->V3xKey->setActive(true);
  const int coins = w.wallet->Coins();
  w.ads->GrantMultiplied(N::Tapsell, 90, w.tapsell->Video3XZoneId);
  EXPECT_EQ(w.wallet->Coins(), coins + 90);
  EXPECT_FALSE(w.ads->V3xKey->activeSelf());
}

// Every way out of a rewarded request takes the loading overlay away; the no-video message
// where no advert came.
TEST(Overlay, RemovedOnEveryWayOut) {
  enum class Kind { Free, AdmobMultiplied, TapsellMultiplied, OddAmount };
  enum class End { Shown, Rewarded, Closed, Failed, Timeout, Superseded };
  struct Case {
    Kind kind;
    End end;
    bool noVideo;
  };
  const Case cases[] = {
      {Kind::Free, End::Shown, false},          {Kind::Free, End::Closed, false},
      {Kind::Free, End::Rewarded, false},       {Kind::AdmobMultiplied, End::Shown, false},
      {Kind::AdmobMultiplied, End::Closed, false}, {Kind::AdmobMultiplied, End::Failed, true},
      {Kind::AdmobMultiplied, End::Timeout, true}, {Kind::TapsellMultiplied, End::Failed, true},
      {Kind::TapsellMultiplied, End::Timeout, true}, {Kind::TapsellMultiplied, End::Closed, false},
      {Kind::OddAmount, End::Superseded, true}, {Kind::TapsellMultiplied, End::Superseded, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.kind) << "/" << int(c.end));
    AdsWorld w;
    AtCounts({0, 8, 8});  // a free-coins failure ends the chain at once
    w.ads->admobRewardedInterstitialShow = c.kind == Kind::AdmobMultiplied;
    const int before = AdsWorld::logCount(AdsManager::kNoVideoLog);
    const int coins = w.wallet->Coins();
    if (c.kind == Kind::Free)
      w.ads->ShowVideoClick();
    else
      w.ads->RequestRewardedInterstitial(c.kind == Kind::OddAmount ? 70 : 60);
    const int gen = w.asked.lastGen();
    switch (c.end) {
      case End::Shown: w.ads->VideoShowing(gen); break;
      case End::Rewarded: w.ads->VideoRewarded(gen); break;
      case End::Closed: w.ads->VideoShowing(gen); w.ads->VideoClosed(gen); break;
      case End::Failed: w.ads->VideoFailed(gen); break;
      case End::Timeout: w.run(AdsManager::kVideoTimeout + 0.05f); break;
      case End::Superseded:  // a press of the free-coins button, whose video then pays
        w.ads->ShowVideoClick();
        w.ads->VideoFailed(gen);
        w.ads->VideoShowing(w.asked.lastGen());
        w.ads->VideoRewarded(w.asked.lastGen());
        break;
    }
    if (c.kind == Kind::AdmobMultiplied && (c.end == End::Failed || c.end == End::Timeout)) {
      // AdMob's miss is asked from Tapsell's zone of the amount, once; that one ends it.
      ASSERT_EQ(w.asked.lines.back(), "Tapsell video tapsell-video-2x");
      EXPECT_TRUE(w.loading());
      EXPECT_EQ(AdsWorld::logCount(AdsManager::kNoVideoLog), before);
      if (c.end == End::Failed)
        w.ads->VideoFailed(w.asked.lastGen());
      else
        w.run(AdsManager::kVideoTimeout + 0.05f);
      EXPECT_EQ(std::count(w.asked.lines.begin(), w.asked.lines.end(), "Tapsell video tapsell-video-2x"), 1);
    }
    EXPECT_FALSE(w.loading());
    EXPECT_EQ(AdsWorld::logCount(AdsManager::kNoVideoLog) - before > 0, c.noVideo);
    if (c.end == End::Closed || c.end == End::Failed || c.end == End::Timeout) {
      EXPECT_EQ(w.wallet->Coins(), coins) << "closed before its reward";
    }
    EXPECT_TRUE(w.dc->windowOpend.empty());
  }
}

// The coins panel's close lowers windowShow only when no other window is listed and the
// daily panel is not open over the menu.
TEST(Panels, ExitBuyLeavesOtherWindowsBlocking) {
  struct Case {
    bool otherWindow, sceneMainNow, windowShowAfter;
  };
  const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, false}, {true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.otherWindow << c.sceneMainNow);
    AdsWorld w;
    Prefs::set(keys::SceneMainNowQ, c.sceneMainNow);
    if (c.otherWindow) w.PanelSekeOpen();
    w.BuyPanelOpen();
    w.dc->windowShow = true;
    eng::GameObject* frame = w.ads->BuyPanel->find("BackGroundBuy");
    frame->find("BtnClose")->get<ExitBuyPanle>()->ExitBuy();
    EXPECT_EQ(w.dc->windowShow, c.windowShowAfter);
    EXPECT_FALSE(w.dc->IsOpen(frame));
    w.run(0.7f);
    EXPECT_FALSE(w.ads->BuyPanel->activeSelf());
  }
}

}  // namespace
