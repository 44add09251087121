// Rewarded videos in the whole game: the free-coins button of the game screen opens its
// panel, the watch-an-advert button plays the placeholder video of the SDK stand-in, and a
// video watched to its end pays; the coin counter opens the coins panel; the player's
// settings file scripts what the networks answer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "platform/adsdk/AdSdk.h"
#include "puzzle/SettingMenu.h"
#include "puzzle/GameManager.h"
#include "menu/ScrollMenu.h"
#include "online/TimeManager.h"
#include "shell/CoinManager.h"
#include "shell/DialogController.h"
#include "shell/MessageBox.h"
#include "shell/Prefs.h"
#include "tests/e2e/Harness.h"
#include "tests/support/ServerProcess.h"

namespace {

constexpr const char* kFreeButton = "Canvas/GameScene/BtnSekeyeRayegan";
constexpr const char* kWatch = "Canvas/SekeyeRayegan/PanelSeke/Items/BtnAdSekeyeRayegan";
constexpr const char* kChances = "Canvas/SekeyeRayegan/PanelSeke/Items/BtnAdSekeyeRayeganTxt";
constexpr const char* kAdvert = "Canvas/AdPlaceholder";

bool ToFreeCoins(e2e::Harness& h) {
  if (!h.start()) return false;
  h.run(1);
  h.startLevel(1);
  h.run(1.5f);
  if (!h.press(kFreeButton)) return false;
  h.run(1.2f);
  return h.showing(kWatch);
}

TEST(AdsPlay, WatchedToTheEndPays) {
  e2e::Harness h;
  ASSERT_TRUE(ToFreeCoins(h));
  EXPECT_EQ(h.text(kChances), "20 فرصت برای امروز");
  const int coins = CoinManager::instance->Coins();
  ASSERT_TRUE(h.press(kWatch));
  EXPECT_TRUE(h.showing("Canvas/Loading"));
  ASSERT_TRUE(h.runUntil([&] { return h.showing(kAdvert); }, 3));
  EXPECT_EQ(h.text("Canvas/AdPlaceholder/Band/Network"), "AdMob");
  h.run(0.1f);
  EXPECT_FALSE(h.showing("Canvas/Loading"));
  h.run(5.1f);
  EXPECT_EQ(CoinManager::instance->Coins(), coins + 30) << "stored when earned, the advert still up";
  EXPECT_EQ(Prefs::get(keys::videoAdmobCount), 1);
  ASSERT_TRUE(h.press("Canvas/AdPlaceholder/BtnClose"));
  h.run(3);
  EXPECT_FALSE(h.showing(kAdvert));
  EXPECT_EQ(CoinManager::instance->ShownCoins(), coins + 30);
  EXPECT_EQ(h.text(kChances), "19 فرصت برای امروز");
  EXPECT_TRUE(DialogController::instance->IsOpen(AdsManager::instance->PanelSeke)) << "the panel stays open";
}

TEST(AdsPlay, ClosedEarlyPaysNothing) {
  e2e::Harness h;
  ASSERT_TRUE(ToFreeCoins(h));
  const int coins = CoinManager::instance->Coins();
  ASSERT_TRUE(h.press(kWatch));
  ASSERT_TRUE(h.runUntil([&] { return h.showing(kAdvert); }, 3));
  h.run(2);
  ASSERT_TRUE(h.press("Canvas/AdPlaceholder/BtnClose"));
  h.run(6);
  EXPECT_EQ(CoinManager::instance->Coins(), coins);
  EXPECT_EQ(Prefs::get(keys::videoAdmobCount), 0);
  EXPECT_FALSE(h.showing("Canvas/Loading"));
}

// No network fills: the request goes AdMob, Tapsell, Adivery and ends with one message.
TEST(AdsPlay, NoFillAnywhereEndsWithTheMessage) {
  e2e::Harness h;
  std::ofstream(h.dataFolder() / adsdk::AdSdk::kSettingsFile) << "* = nofill 0.5\n";
  ASSERT_TRUE(ToFreeCoins(h));
  ASSERT_TRUE(h.press(kWatch));
  h.run(3);
  EXPECT_FALSE(h.showing("Canvas/Loading"));
  EXPECT_TRUE(h.showing("Canvas/MessageBoxPanel/BackMessageBox"));
  EXPECT_EQ(MessageBox::Instance->Message(), AdsManager::kNoVideo);
  EXPECT_FALSE(h.showing(kAdvert));
}

// A network that never answers: the overlay goes after the time-out and the next network
// is asked.
TEST(AdsPlay, SilentNetworkTimesOut) {
  e2e::Harness h;
  std::ofstream(h.dataFolder() / adsdk::AdSdk::kSettingsFile) << "admob = never\ntapsell = watched 0.5\n";
  ASSERT_TRUE(ToFreeCoins(h));
  ASSERT_TRUE(h.press(kWatch));
  h.run(AdsManager::kVideoTimeout - 0.5f);
  EXPECT_TRUE(h.showing("Canvas/Loading"));
  EXPECT_FALSE(h.showing(kAdvert));
  ASSERT_TRUE(h.runUntil([&] { return h.showing(kAdvert); }, 2));
  EXPECT_EQ(h.text("Canvas/AdPlaceholder/Band/Network"), "Tapsell");
}

// No network answers at all: each has its 15 s, then the overlay goes with the no-video
// message, and a network answering after that shows nothing.
TEST(AdsPlay, NoAnswerAnywhereEndsWithTheMessage) {
  e2e::Harness h;
  std::ofstream(h.dataFolder() / adsdk::AdSdk::kSettingsFile) << "* = never\n";
  ASSERT_TRUE(ToFreeCoins(h));
  const int coins = CoinManager::instance->Coins();
  ASSERT_TRUE(h.press(kWatch));
  h.run(3 * AdsManager::kVideoTimeout - 1);
  EXPECT_TRUE(h.showing("Canvas/Loading")) << "Adivery still has its time";
  EXPECT_FALSE(h.showing("Canvas/MessageBoxPanel/BackMessageBox"));
  h.run(2);
  EXPECT_FALSE(h.showing("Canvas/Loading"));
  ASSERT_TRUE(h.showing("Canvas/MessageBoxPanel/BackMessageBox"));
  EXPECT_EQ(MessageBox::Instance->Message(), AdsManager::kNoVideo);
  EXPECT_FALSE(h.showing(kAdvert));
  EXPECT_EQ(CoinManager::instance->Coins(), coins);
}

// A video that loads in the last moment of its network's 15 s is that request's video: it
// plays, pays, and no other network is asked (for the free coins and for the 60-coin button,
// AdMob's rewarded interstitial or Tapsell's zone).
TEST(AdsPlay, VideoLoadingAsTheTimeOutEndsIsPaid) {
  struct Case {
    const char* name;
    bool multiplied, admob;
    const char* network;
  };
  const Case cases[] = {
      {"free coins from AdMob", false, true, "admob"},
      {"60 coins from AdMob", true, true, "admob"},
      {"60 coins from Tapsell", true, false, "tapsell"},
  };
  for (const Case& c : cases)
    for (float latency : {14.99f, 14.999f}) {
      SCOPED_TRACE(::testing::Message() << c.name << " after " << latency << " s");
      e2e::Harness h;
      std::ofstream(h.dataFolder() / adsdk::AdSdk::kSettingsFile)
          << c.network << " = watched " << latency << "\n* = watched 0.5\nseconds = 3\n";
      const char* button = c.multiplied ? "Canvas/GameScene/V2xKey" : kWatch;
      if (c.multiplied) {
        ASSERT_TRUE(h.start());
        h.run(1);
        h.startLevel(5);  // the 60-coin button comes on every fifth level
        h.run(1.5f);
        AdsManager::instance->admobRewardedInterstitialShow = c.admob;
      } else {
        ASSERT_TRUE(ToFreeCoins(h));
      }
      const int coins = CoinManager::instance->Coins();
      ASSERT_TRUE(h.press(button));
      std::vector<std::string> shown;
      for (int i = 0; i < 60 * 25; ++i) {
        h.step();
        if (!h.showing(kAdvert)) continue;
        const std::string now = h.text("Canvas/AdPlaceholder/Band/Network");
        if (shown.empty() || shown.back() != now) shown.push_back(now);
        if (adsdk::AdSdk::instance->rewardDue()) {
          h.run(0.2f);
          h.press("Canvas/AdPlaceholder/BtnClose");
        }
      }
      ASSERT_EQ(shown.size(), 1u) << "one video for one press";
      EXPECT_EQ(shown[0], c.admob ? "AdMob" : "Tapsell");
      EXPECT_EQ(CoinManager::instance->Coins(), coins + (c.multiplied ? 60 : 30));
      EXPECT_EQ(Prefs::get(c.multiplied ? keys::RewardedInterstitialCount : keys::videoAdmobCount), 1);
      EXPECT_FALSE(h.showing("Canvas/MessageBoxPanel/BackMessageBox")) << MessageBox::Instance->Message();
      EXPECT_FALSE(h.showing("Canvas/Loading"));
      EXPECT_EQ(CoinManager::instance->ShownCoins(), CoinManager::instance->Coins());
    }
}

// Adivery pays when its video closes with the reward: the coins are stored as the reward
// comes and fly in once the advert is gone, not behind it.
TEST(AdsPlay, AdiveryCoinsFlyAsTheVideoCloses) {
  e2e::Harness h;
  std::ofstream(h.dataFolder() / adsdk::AdSdk::kSettingsFile)
      << "admob = nofill 0.2\ntapsell = nofill 0.2\nadivery = watched 0.5\nseconds = 3\n";
  ASSERT_TRUE(ToFreeCoins(h));
  const int coins = CoinManager::instance->Coins();
  ASSERT_TRUE(h.press(kWatch));
  ASSERT_TRUE(h.runUntil([&] { return h.showing(kAdvert); }, 3));
  EXPECT_EQ(h.text("Canvas/AdPlaceholder/Band/Network"), "Adivery");
  ASSERT_TRUE(h.runUntil([&] { return CoinManager::instance->Coins() == coins + 30; }, 5)) << "not paid";
  EXPECT_EQ(Prefs::get(keys::videoAdiveryCount), 1);
  const std::size_t pool = CoinManager::instance->coinQueue.size();
  h.run(3);
  EXPECT_EQ(CoinManager::instance->coinQueue.size(), pool) << "no coin flies behind the advert";
  EXPECT_EQ(CoinManager::instance->ShownCoins(), coins);
  ASSERT_TRUE(h.press("Canvas/AdPlaceholder/BtnClose"));
  h.run(0.1f);
  EXPECT_FALSE(h.showing(kAdvert));
  EXPECT_LT(CoinManager::instance->coinQueue.size(), pool) << "the coins fly as the advert goes";
  h.run(3);
  EXPECT_EQ(CoinManager::instance->ShownCoins(), coins + 30);
  EXPECT_EQ(CoinManager::instance->Coins(), coins + 30);
}

// Starts the game on `level` and opens its hint menu; `hints` is the open menu.
void OpenHintMenu(e2e::Harness& h, int level, SettingMenu*& hints) {
  ASSERT_TRUE(h.start());
  h.run(1);
  h.startLevel(level);
  h.run(1.5f);
  ASSERT_TRUE(h.press("Canvas/GameScene/HelpMenu/MainButton"));
  h.run(0.8f);
  hints = h.scene().findComponent<SettingMenu>(true);
  ASSERT_TRUE(hints && hints->isExpanded);
}

// A Tapsell video closed before its reward folds the open hint menu, as its reward would.
TEST(AdsPlay, TapsellVideoClosedEarlyFoldsTheHintMenu) {
  e2e::Harness h;
  std::ofstream(h.dataFolder() / adsdk::AdSdk::kSettingsFile) << "tapsell = closed 0.5\nseconds = 4\n";
  SettingMenu* hints = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenHintMenu(h, 5, hints));
  const int coins = CoinManager::instance->Coins();
  ASSERT_TRUE(h.press("Canvas/GameScene/V2xKey"));
  ASSERT_TRUE(h.runUntil([&] { return h.showing(kAdvert); }, 2));
  EXPECT_EQ(h.text("Canvas/AdPlaceholder/Band/Network"), "Tapsell");
  EXPECT_TRUE(hints->isExpanded);
  ASSERT_TRUE(h.runUntil([&] { return !h.showing(kAdvert); }, 4)) << "the viewer never gave up";
  h.run(0.8f);
  EXPECT_FALSE(hints->isExpanded);
  EXPECT_EQ(CoinManager::instance->Coins(), coins);
  EXPECT_FALSE(h.showing("Canvas/Loading"));
}

// AdMob's and Tapsell's free-coins grants fold an open hint menu; Adivery's leaves it.
TEST(AdsPlay, FreeCoinsGrantFoldsTheHintMenu) {
  for (NetWorkSelected n : {NetWorkSelected::Admob, NetWorkSelected::Tapsell, NetWorkSelected::Adivery}) {
    SCOPED_TRACE(NetworkName(n));
    e2e::Harness h;
    SettingMenu* hints = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenHintMenu(h, 1, hints));
    AdsManager::instance->GrantFreeCoins(n);
    h.run(0.8f);
    EXPECT_EQ(hints->isExpanded, n == NetWorkSelected::Adivery);
  }
}

// A new level takes the last screen's adverts away: started from the menu's list, Tapsell's
// bottom banner is destroyed, not only hidden; started by the next-level button, the native-
// advert button of the level before goes until a new native advert comes.
TEST(AdsPlay, LevelStartTakesTheMenusAdvertsAway) {
  for (bool tapsellBanner : {true, false}) {
    SCOPED_TRACE(tapsellBanner ? "Tapsell's banner" : "the native-advert button");
    e2e::Harness h;
    std::ofstream(h.dataFolder() / adsdk::AdSdk::kSettingsFile) << "* = watched 0.3\n";
    ASSERT_TRUE(h.start());
    ASSERT_TRUE(h.press("Canvas/MainPage/BtnStartGame"));
    h.run(1);
    AdsManager* ads = AdsManager::instance;
    adsdk::AdSdk* sdk = adsdk::AdSdk::instance;
    if (tapsellBanner) {
      ads->tapsellBanerShow = true;
      ads->RequestStandardBanner();
      h.run(1);
      ASSERT_TRUE(sdk->banner("Tapsell") && sdk->banner("Tapsell")->showing());
      ASSERT_TRUE(h.press("Canvas/Menu/MainScene/Panel/Fasl1"));
      h.run(1.5f);
      ASSERT_TRUE(h.pressLevel(1));
      h.run(1.5f);
      ASSERT_TRUE(ScrollMenu::InGame());
      EXPECT_EQ(sdk->banner("Tapsell"), nullptr) << "kept hidden instead of destroyed";
      continue;
    }
    ads->admobBanerShow = ads->admobNativeShow = true;
    h.startLevel(1);
    h.run(1.5f);
    ASSERT_TRUE(h.showing("Canvas/GameScene/BanerBtn")) << "the level's native advert";
    for (const char* word : {"اب", "بس", "اسب"}) {
      ASSERT_TRUE(h.dragWord(word)) << word;
      h.run(0.3f);
    }
    ASSERT_TRUE(h.runUntil([&] { return h.ready("Canvas/GameScene/WinMenu/WinPanel/BtnNextLevel"); }, 12));
    sdk->scripts.clear();
    sdk->scripts.setDefault("AdMob", {adsdk::Outcome::NeverAnswers, 1});
    ASSERT_TRUE(h.press("Canvas/GameScene/WinMenu/WinPanel/BtnNextLevel"));
    h.run(1.5f);
    ASSERT_EQ(GameManager::instance->LevelName, 2);
    EXPECT_FALSE(h.showing("Canvas/GameScene/BanerBtn")) << "the last level's advert is gone";
  }
}

// Over the local server: the day's counters of rewarded videos move to the server date when
// a reply arrives, when a level starts and when a level is won.
TEST(AdsPlay, CountersRollOverAtTheReplyALevelStartAndAWin) {
  testsupport::ServerProcess server;
  ASSERT_TRUE(server.ok());
  ASSERT_EQ(server.control("clock", "pin=2025-03-20T12:00:00").status, 200);  // 1403-12-30
  e2e::HarnessOptions o;
  e2e::UseServer(o, server);
  e2e::Harness h(o);
  ASSERT_TRUE(h.start());
  const std::pair<keys::Key<int>, keys::Key<std::string>> counters[] = {
      {keys::videoAdmobCount, keys::DateVideoAdmob},
      {keys::videoTapsellCount, keys::DateVideoTapsell},
      {keys::videoAdiveryCount, keys::DateVideoAdivery}};
  auto stale = [&](const std::string& date) {
    for (auto [count, key] : counters) {
      Prefs::set(count, 3);
      Prefs::set(key, date);
    }
  };
  auto rolled = [&](const std::string& today) {
    for (auto [count, key] : counters)
      if (Prefs::get(count) != 0 || Prefs::get(key) != today) return false;
    return true;
  };
  ASSERT_FALSE(TimeManager::instance->TimeResaveFromNet) << "the reply came before the counters were set";
  stale("1403-12-29");
  ASSERT_TRUE(e2e::Await(h, [&] { return TimeManager::instance->TimeResaveFromNet; }));
  h.step();
  EXPECT_TRUE(rolled("1403-12-30")) << "at the reply";

  TimeManager::instance->_currentDate = "1404-01-01";
  stale("1403-12-30");
  h.startLevel(1);
  EXPECT_TRUE(rolled("1404-01-01")) << "at the level start";

  h.run(1);
  TimeManager::instance->_currentDate = "1404-01-02";
  stale("1404-01-01");
  for (const char* word : {"اب", "بس", "اسب"}) {
    ASSERT_TRUE(h.dragWord(word)) << word;
    h.run(0.3f);
  }
  EXPECT_TRUE(h.runUntil([&] { return rolled("1404-01-02"); }, 10)) << "at the win";
}

TEST(AdsPlay, CoinCounterOpensTheCoinsPanel) {
  e2e::Harness h;
  ASSERT_TRUE(h.start());
  h.run(1);
  h.startLevel(1);
  h.run(1.5f);
  Prefs::set(keys::InviteCodeDevice, std::string("Quor1234567"));  // the panel asks for it first
  ASSERT_TRUE(h.press("Canvas/GameScene/TopBar/CoinCounter"));
  h.run(1.2f);
  EXPECT_TRUE(h.showing("Canvas/BuyPanel/BackGroundBuy/Items/BtnAdBuyPanel"));
  EXPECT_TRUE(DialogController::instance->windowShow);
}

}  // namespace
