// Rewarded videos in the whole game: the free-coins button of the game screen opens its
// panel, the watch-an-advert button plays the placeholder video of the SDK stand-in, and a
// video watched to its end pays; the coin counter opens the coins panel; the player's
// settings file scripts what the networks answer.
#include <gtest/gtest.h>

#include <fstream>

#include "ads/AdsManager.h"
#include "platform/adsdk/AdSdk.h"
#include "shell/CoinManager.h"
#include "shell/DialogController.h"
#include "shell/MessageBox.h"
#include "shell/Prefs.h"
#include "tests/e2e/Harness.h"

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
