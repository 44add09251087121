// A new player through the guides of chapter 1, from the menu: the first-run guide's pages
// at level 1, the missions guide at level 2, the extra-words guide after the first extra word
// in level 3, the shuffle guide at level 4 and the hint guide's free hints at level 5, each
// copy pressed where a finger would, every level won by dragging.
#include <gtest/gtest.h>

#include <string>

#include "menu/ScrollMenu.h"
#include "puzzle/GameManager.h"
#include "shell/CoinManager.h"
#include "shell/DialogController.h"
#include "shell/Prefs.h"
#include "tests/e2e/Harness.h"

namespace {

constexpr const char* kGuide = "Canvas/GameScene/Rahnama/BackRahnama";
constexpr const char* kOverlay = "Canvas/GameScene/RHelpPanel";
constexpr const char* kNext = "Canvas/GameScene/WinMenu/WinPanel/BtnNextLevel";
constexpr const char* kResume = "Canvas/GameScene/WinMenu/WinPanel/BtnResume";

GameManager& Gm() { return *GameManager::instance; }
int Coins() { return CoinManager::instance->Coins(); }

std::string Path(const std::string& tail) { return std::string(kOverlay) + "/" + tail; }

// Presses a button and lets a finger's pause pass, so the next tap is not a double tap.
void Tap(e2e::Harness& h, const std::string& path) {
  ASSERT_TRUE(h.press(path)) << path;
  h.run(0.4f);
}

void WinByDragging(e2e::Harness& h) {
  for (const std::string& a : std::vector<std::string>(Gm().Answer)) ASSERT_TRUE(h.dragWord(a)) << a;
}

// The overlay opens by itself shortly after its cause.
void OverlayOpens(e2e::Harness& h, float within = 1.5f) {
  ASSERT_TRUE(h.runUntil([&] { return h.showing(kOverlay); }, within));
}

}  // namespace

TEST(Guides, ANewPlayerTakesTheGuidesOfChapterOne) {
  e2e::HarnessOptions o;
  o.guides = true;
  e2e::Harness h(o);
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.press("Canvas/MainPage/BtnStartGame"));
  h.run(1);
  ASSERT_TRUE(h.press("Canvas/Menu/MainScene/Panel/Fasl1"));
  h.run(1.5f);
  ASSERT_TRUE(h.pressLevel(1));

  // Level 1: the three pages, then the guide is closed for good.
  ASSERT_TRUE(h.runUntil([&] { return h.showing(std::string(kGuide) + "/RahnamaS1"); }, 1));
  h.run(0.5f);
  ASSERT_TRUE(h.dragWord("اب"));
  EXPECT_TRUE(Gm().AnswerEnter[0].empty()) << "the pages hold the wheel";
  Tap(h, std::string(kGuide) + "/RahnamaS1/BtnNext");
  Tap(h, std::string(kGuide) + "/RahnamaS2/BtnNext");
  EXPECT_TRUE(h.showing(std::string(kGuide) + "/RahnamaS3"));
  Tap(h, std::string(kGuide) + "/RahnamaS3/BtnStart");
  h.run(0.5f);
  EXPECT_FALSE(h.showing(kGuide));
  EXPECT_FALSE(Prefs::get(keys::FirstStart));
  EXPECT_FALSE(h.showing(kOverlay)) << "level 1 has no first-time guide";
  int coins = 200;
  WinByDragging(h);
  ASSERT_TRUE(h.runUntil([&] { return h.ready(kNext); }, 12));
  h.run(1.2f);
  coins += 6;
  ASSERT_TRUE(h.press(kNext));

  // Level 2: the missions copy opens the missions.
  OverlayOpens(h);
  EXPECT_FALSE(h.showing(kGuide)) << "closed for good at level 1";
  EXPECT_TRUE(h.showing(Path("MamoriyatBtn")));
  EXPECT_TRUE(h.showing(Path("HandUp")));
  // Only the copy can be pressed: the overlay covers every other button of the game screen,
  // also those added to it after the guides were built.
  for (const char* other : {"BtnAzDostetBepors", "BtnSekeyeRayegan", "Shuffle", "TopBar/BtnOptions"}) {
    eng::GameObject* b = h.find(std::string("Canvas/GameScene/") + other);
    ASSERT_TRUE(b && b->showing()) << other;
    EXPECT_FALSE(h.press(std::string("Canvas/GameScene/") + other)) << other;
  }
  Tap(h, Path("MamoriyatBtn"));
  EXPECT_FALSE(h.showing(kOverlay));
  EXPECT_TRUE(Prefs::get(keys::ShowedRM));
  ASSERT_TRUE(h.runUntil([&] { return h.ready("Canvas/GameScene/MamoriyatPanel/Back/BtnClose"); }, 2));
  Tap(h, "Canvas/GameScene/MamoriyatPanel/Back/BtnClose");
  h.run(0.5f);
  WinByDragging(h);
  ASSERT_TRUE(h.runUntil([&] { return h.ready(kNext); }, 12));
  h.run(1.2f);
  coins += 6;
  ASSERT_TRUE(h.press(kNext));

  // Level 3: the first extra word ever, then its guide.
  h.run(1.5f);
  EXPECT_FALSE(h.showing(kOverlay));
  ASSERT_TRUE(h.dragWord("درس"));
  OverlayOpens(h, 2.5f);  // once the word has flown to its button
  EXPECT_EQ(h.text(Path("KalamatBtn/Count")), "1");
  Tap(h, Path("KalamatBtn"));
  EXPECT_TRUE(Prefs::get(keys::ShowedRK));
  EXPECT_FALSE(h.showing(kOverlay));
  ASSERT_TRUE(h.runUntil([&] { return h.ready("Canvas/GameScene/KalamatEzafe/KalamatEzafehPanle/BtnClose"); }, 2));
  Tap(h, "Canvas/GameScene/KalamatEzafe/KalamatEzafehPanle/BtnClose");
  h.run(0.5f);
  WinByDragging(h);
  ASSERT_TRUE(h.runUntil([&] { return h.ready(kNext); }, 12));
  h.run(2);
  coins += 6 + 1;  // the level and its new extra word
  ASSERT_TRUE(h.press(kNext));

  // Level 4: the shuffle copy shuffles.
  OverlayOpens(h);
  EXPECT_TRUE(h.showing(Path("ChengeBtn")));
  Tap(h, Path("ChengeBtn"));
  EXPECT_TRUE(Prefs::get(keys::ShowedRC));
  EXPECT_FALSE(h.showing(kOverlay));
  h.run(1);
  WinByDragging(h);
  ASSERT_TRUE(h.runUntil([&] { return h.ready(kNext); }, 12));
  h.run(1.2f);
  coins += 6;
  EXPECT_EQ(Coins(), coins);
  ASSERT_TRUE(h.press(kNext));

  // Level 5: the hint menu's copy, its two free hints and the suggestion item.
  OverlayOpens(h);
  Tap(h, Path("HelpBtn/MainButton"));
  EXPECT_EQ(h.text(Path("HelpBtn/Items/HelpBtn1/BackGheymat/txtGhaymat")), "رایگان");
  Tap(h, Path("HelpBtn/Items/HelpBtn1"));
  EXPECT_TRUE(Prefs::get(keys::ShowedRH));
  h.run(0.3f);
  EXPECT_EQ(h.text(Path("HelpBtn/Items/HelpBtn2/BackGheymat/txtGhaymat")), "رایگان");
  Tap(h, Path("HelpBtn/Items/HelpBtn2"));
  EXPECT_TRUE(Prefs::get(keys::ShowNumberChar, 5));
  Tap(h, Path("HelpBtn/Items/HelpBtn3"));
  EXPECT_FALSE(h.showing(kOverlay));
  EXPECT_TRUE(h.showing("Canvas/GameScene/HelpMenu/MainButton"));
  EXPECT_EQ(Coins(), coins) << "both hints were free";
  EXPECT_EQ(Prefs::get(keys::Coin), coins);
  // The last item opens the suggestion panel with its tips; closed, the wheel takes words.
  ASSERT_TRUE(h.runUntil([&] { return h.ready("Canvas/NokateSuggestPanel/Frame/BtnOk"); }, 2));
  EXPECT_TRUE(h.showing("Canvas/SuggestedPanel"));
  Tap(h, "Canvas/NokateSuggestPanel/Frame/BtnOk");
  Tap(h, "Canvas/SuggestedPanel/Frame/BtnClose");
  EXPECT_FALSE(h.showing("Canvas/SuggestedPanel"));
  EXPECT_FALSE(DialogController::instance->windowShow);
  WinByDragging(h);
  ASSERT_TRUE(h.runUntil([&] { return h.ready(kResume); }, 20));
  h.run(1.2f);
  EXPECT_EQ(Coins(), coins + 6 + 20) << "the level and the chapter's gift";

  // Every guide is done: level 2 again shows none.
  ASSERT_TRUE(h.press(kResume));
  h.run(1);
  h.startLevel(2);
  h.run(1.5f);
  EXPECT_FALSE(h.showing(kOverlay));
  EXPECT_FALSE(h.showing(kGuide));
}
