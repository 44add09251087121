#include <gtest/gtest.h>

#include "tests/menu/MenuWorld.h"

using menutest::World;

namespace {

// SetUp empties the store once per test and play() does not, so a test can seed extra keys before
// calling play(). Tests that loop over cases have to reset the store themselves.
struct WinPanel : ::testing::Test {
  menutest::Resources res;
  void SetUp() override { Prefs::useInMemory(); }

  // Stores the progress, builds the scene and starts the level as the list would.
  std::unique_ptr<World> play(int frontier, int level, int faslStarted, menutest::Options o = {}) {
    // Written before the World is built, so the scene starts from this progress.
    Prefs::set(keys::LastLevelName, frontier);
    // The chapter follows the frontier, not the level played: play(20, 15, 2) stores chapter 3.
    Prefs::set(keys::Fasl, FaslMath::OfLevel(frontier));
    Prefs::set(keys::FaslNameStarted, faslStarted);
    Prefs::set(keys::StartGame, true);
    auto w = std::make_unique<World>(res.dir, o);
    w->startLevel(level);
    // EXPECT rather than ASSERT, because a fatal assertion returns void and cannot be used in a
    // function that returns a value.
    EXPECT_EQ(w->gm->LevelName, level);
    return w;
  }
};

// True once an active object has reached full size; one still growing is on but not popped. Only
// the x scale is compared.
bool popped(const eng::GameObject* o) { return World::on(o) && std::abs(o->localScale().x - 1) < 1e-4f; }
eng::GameObject* obj(eng::Component* c) { return c ? c->gameObject() : nullptr; }

TEST(WinPanelRules, FreeCoinsOfferedOnlyOnItsLevels) {
  for (int level : {4, 8, 12, 16, 24, 28, 32, 44})
    EXPECT_TRUE(WinMenuManager::OffersFreeCoins(level, 4)) << level;
  // 20 and 40 are multiples of 4 and still refused, so the spacing alone does not decide.
  for (int level : {5, 15, 20, 30, 40, 50, 70, 90, 910, 100000}) EXPECT_FALSE(WinMenuManager::OffersFreeCoins(level, 4)) << level;
  // Thirteen divides them: never, whatever the spacing.
  for (int every : {1, 2, 4, 13, 26})
    for (int level : {13, 26}) EXPECT_FALSE(WinMenuManager::OffersFreeCoins(level, every)) << level << " " << every;
  EXPECT_EQ(WinMenuManager::FaslGift(1), 20);
  EXPECT_EQ(WinMenuManager::FaslGift(2), 25);
  EXPECT_EQ(WinMenuManager::FaslGift(47), 250);
}

TEST_F(WinPanel, NewestLevelFourPaysItsRewardThenOffersFreeCoins) {
  auto w = play(4, 4, 1);
  WinMenuManager* m = w->win;
  CoinManager* wallet = CoinManager::instance;
  EXPECT_EQ(Prefs::get(keys::IncraceScoreInFasl), 6);
  // Three of chapter 1's five levels are solved before level 4 is won; the bar moves to 4 only
  // later in the sequence.
  EXPECT_FLOAT_EQ(m->SliderWinPanel->value(), 3);
  m->ShowWinPanel();
  EXPECT_EQ(Prefs::get(keys::LastLevelName), 5);
  EXPECT_EQ(Prefs::get(keys::Coin), 206);  // stored with the win, before anything flies
  EXPECT_EQ(Prefs::get(keys::NumCoinResave), 206);
  // The window list holds the parent of winPanel, not winPanel itself.
  EXPECT_TRUE(DialogController::instance->IsOpen(m->winPanel->parent()));
  w->run(0.75f);
  EXPECT_FALSE(popped(m->winPanel));
  w->run(0.1f);
  EXPECT_TRUE(popped(m->winPanel));
  w->run(1.15f);  // t = 2.0: the reward row is popping
  EXPECT_TRUE(World::on(m->ScoreLevel));
  EXPECT_FALSE(popped(m->ScoreLevel));
  EXPECT_FALSE(World::on(m->ScoreKalamat));
  w->run(0.2f);
  EXPECT_TRUE(popped(m->ScoreLevel));
  // The balance on screen still lags behind the stored 206 and catches up once the coins have
  // landed.
  EXPECT_EQ(wallet->ShownCoins(), 200);
  w->run(0.9f);  // t = 3.1: the coins fly
  EXPECT_EQ(m->txtScoreLevel->text, "+6");
  w->run(1.5f);
  EXPECT_EQ(wallet->ShownCoins(), 206);
  // At t = 4.6 the button may already be active, but it must not be at full size yet.
  EXPECT_FALSE(World::on(obj(m->btn50SekeyeRayegan)) && popped(obj(m->btn50SekeyeRayegan)));
  w->run(0.9f);  // t = 5.5
  EXPECT_TRUE(popped(obj(m->btn50SekeyeRayegan)));
  w->run(0.7f);  // t = 6.2
  EXPECT_FLOAT_EQ(m->SliderWinPanel->value(), 4);
  EXPECT_EQ(m->SliderWinPanel->gameObject()->find("Tedad")->get<eng::Text>()->text, "4/5");
  w->run(0.5f);
  EXPECT_TRUE(popped(obj(m->btnNexeLevel)));
  EXPECT_TRUE(popped(obj(m->btnGoToMain)));
  EXPECT_FALSE(World::on(obj(m->btnResumGameRozane)));
  EXPECT_FALSE(World::on(m->PayaneMojaddad));
  EXPECT_EQ(wallet->Coins(), 206);
}

TEST_F(WinPanel, FreeCoinsNotOfferedOnceTodaysAdvertsAreUsed) {
  // Level 4 would otherwise offer free coins, so only the used-up count can hide the button here.
  Prefs::set(keys::RewardedInterstitialCount, 10);
  auto w = play(4, 4, 1);
  w->win->ShowWinPanel();
  // Well past t = 5.5, when the button is at full size in the test above, so its absence is not
  // mere lateness.
  w->run(8);
  EXPECT_FALSE(World::on(obj(w->win->btn50SekeyeRayegan)));
  EXPECT_TRUE(popped(obj(w->win->btnNexeLevel)));
}

TEST_F(WinPanel, ChapterEndOpensTheGiftBoxAndOffersOnlyContinue) {
  auto w = play(5, 5, 1);
  WinMenuManager* m = w->win;
  m->ShowWinPanel();
  EXPECT_TRUE(Prefs::get(keys::EndFasl));
  // Level 5 is the last of chapter 1, so the frontier moves to level 6 and the chapter with it.
  EXPECT_EQ(Prefs::get(keys::Fasl), 2);
  EXPECT_TRUE(World::on(m->GiftBox));
  w->run(6.5f);
  EXPECT_FALSE(World::on(obj(m->btn50SekeyeRayegan)));
  EXPECT_EQ(m->SliderWinPanel->gameObject()->find("Tedad")->get<eng::Text>()->text, "5/5");
  w->run(7.5f);
  EXPECT_EQ(m->GiftBox->find("Coin/txtScoreFasl")->get<eng::Text>()->text, "+20");
  // The starting 200, the level's reward of 6 and chapter 1's gift of 20.
  EXPECT_EQ(CoinManager::instance->Coins(), 200 + 6 + 20);
  EXPECT_TRUE(popped(obj(m->btnResumGameRozane)));
  EXPECT_FALSE(World::on(obj(m->btnNexeLevel)));
  EXPECT_FALSE(World::on(obj(m->btnGoToMain)));
}

// Next-level presses from chapter 1's list reach chapter 2's end: the gift is the gift of the
// chapter whose list was opened (chapter 1's 20), and a stored chapter out of range pays no
// more than the chapters there are.
TEST_F(WinPanel, GiftIsTheChapterWhoseListWasOpened) {
  struct Case {
    int frontier, faslStarted, gift;
  };
  const Case cases[] = {{15, 1, 20}, {15, 2, 25}, {890, 44, 235}, {890, 45, 240}, {15, 0, 20}, {15, -7, 20},
                        {15, 2147483647, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frontier) + " from " + std::to_string(c.faslStarted));
    Prefs::useInMemory();
    auto w = play(c.frontier, c.frontier, c.faslStarted);
    w->win->ShowWinPanel();
    EXPECT_EQ(Prefs::get(keys::Coin), 200 + ScrollMenu::LevelReward(c.frontier) + c.gift);
    w->run(14);
    EXPECT_EQ(w->win->GiftBox->find("Coin/txtScoreFasl")->get<eng::Text>()->text, "+" + std::to_string(c.gift));
  }
}

// A replay started from the list and carried on with the next-level button to the newest
// level pays that level the reward of the frontier, not of the level first started.
TEST_F(WinPanel, RewardOfTheFrontierAfterReplaysFromTheList) {
  auto w = play(171, 170, 9);
  // Moves on from level 170 to 171, which the two assertions below confirm before the win counts.
  w->gm->SetDefault(true);
  w->run(0.7f);
  ASSERT_EQ(w->gm->LevelName, 171);
  ASSERT_EQ(w->gm->LastLevelName, 171);
  w->win->ShowWinPanel();
  w->run(9);
  EXPECT_TRUE(popped(obj(w->win->btnNexeLevel)));
  EXPECT_EQ(Prefs::get(keys::Coin), 200 + ScrollMenu::LevelReward(171));
  // Pins the figure itself, since the line above takes its expected value from the same function.
  EXPECT_EQ(ScrollMenu::LevelReward(171), 8);
}

TEST_F(WinPanel, ReplayWithExtraWordsPaysThemAndShowsTheReplayLabel) {
  auto w = play(10, 7, 2);
  WinMenuManager* m = w->win;
  // The wheel of level 7 (بستنی) gives two extra words here: بستن and سیب.
  w->gm->numKalamateInLevel = 2;
  // The level is already loaded, so the words go both into the running game and into the store
  // under level 7.
  w->gm->KalamatInLevel = "بستن, سیب";
  Prefs::set(keys::numKalamateInLevel, 7, 2);
  Prefs::set(keys::KalamatInLevel, 7, std::string("بستن, سیب"));
  m->ShowWinPanel();
  EXPECT_EQ(Prefs::get(keys::LastLevelName), 10);
  // One coin for each of the two words and no level reward, because the frontier stays at 10.
  EXPECT_EQ(Prefs::get(keys::Coin), 202);
  // The stored count is cleared in the same call that stores the coins, so the same words cannot
  // be paid again from it.
  EXPECT_EQ(Prefs::get(keys::numKalamateInLevel, 7), 0);
  EXPECT_FALSE(World::on(m->SliderWinPanel->gameObject()));
  w->run(2.3f);
  EXPECT_TRUE(popped(m->ScoreKalamat));
  w->run(0.8f);  // t = 3.1
  EXPECT_EQ(m->txtScoreKalamat->text, "+2");
  EXPECT_EQ(w->gm->numKalamateInLevel, 0);
  EXPECT_EQ(Prefs::get(keys::numKalamateInLevel, 7), 0);
  EXPECT_EQ(Prefs::get(keys::KalamatInLevel, 7), "");
  w->run(2.5f);  // t = 5.6: the label has popped, the buttons wait 0.5 s
  EXPECT_EQ(CoinManager::instance->ShownCoins(), 202);
  EXPECT_TRUE(popped(m->PayaneMojaddad));
  EXPECT_FALSE(popped(obj(m->btnNexeLevel)));
  w->run(1);
  EXPECT_TRUE(popped(obj(m->btnNexeLevel)));
  EXPECT_TRUE(popped(obj(m->btnGoToMain)));
  EXPECT_FALSE(World::on(m->ScoreLevel));
}

TEST_F(WinPanel, ReplayWithoutExtraWords) {
  struct Case {
    int level;
    // Level 15 ends chapter 2, so even its replay offers only the continue button; level 12 lies
    // inside the chapter and offers the next level.
    bool continueOnly;
  } cases[] = {{15, true}, {12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Prefs::useInMemory();
    auto w = play(20, c.level, 2);
    WinMenuManager* m = w->win;
    m->ShowWinPanel();
    EXPECT_FALSE(Prefs::get(keys::EndFasl));
    // Still the chapter of frontier 20: replaying a chapter's last level neither advances it nor
    // sets EndFasl.
    EXPECT_EQ(Prefs::get(keys::Fasl), 3);
    w->run(2.3f);
    EXPECT_TRUE(popped(m->PayaneMojaddad));
    w->run(0.8f);
    EXPECT_EQ(popped(obj(m->btnResumGameRozane)), c.continueOnly);
    EXPECT_EQ(popped(obj(m->btnNexeLevel)), !c.continueOnly);
    EXPECT_EQ(CoinManager::instance->Coins(), 200);
  }
}

// The next-level button, then a second win: every part starts again from its reset.
TEST_F(WinPanel, NextLevelResetsThePanel) {
  auto w = play(2, 2, 1);
  WinMenuManager* m = w->win;
  m->ShowWinPanel();
  w->run(7);
  ASSERT_TRUE(popped(obj(m->btnNexeLevel)));
  m->btnNexeLevel->onClick.invoke();
  w->run(0.7f);
  EXPECT_FALSE(World::on(m->winPanel->parent()));
  EXPECT_EQ(w->gm->LevelName, 3);
  // Levels 1 and 2 are now solved, so the bar for level 3 starts at 2.
  EXPECT_FLOAT_EQ(m->SliderWinPanel->value(), 2);
  m->ShowWinPanel();
  // Checked before any time passes, when parts left on by the first win would still show.
  EXPECT_FALSE(World::on(m->ScoreLevel));
  EXPECT_FALSE(World::on(obj(m->btnNexeLevel)));
  w->run(7);
  // Two wins at 6 coins each on top of 200.
  EXPECT_EQ(CoinManager::instance->Coins(), 212);
  EXPECT_EQ(Prefs::get(keys::LastLevelName), 4);
}

// A stored count is paid only up to what the level can give; counts and balances near the
// top of int stop there instead of wrapping.
TEST_F(WinPanel, PaysNoMoreThanTheLevelCanGiveAndNeverWraps) {
  struct Case {
    // Level 7 yields two words here, so a count of 1000000 pays 2 and a negative one pays nothing.
    // In the last row only one of the two coins fits below the top of int.
    int storedCount, coins, expectCoins;
  } cases[] = {
      {1000000, 200, 202},
      {-5, 200, 200},
      {2, 2147483646, 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedCount);
    Prefs::useInMemory();
    Prefs::set(keys::Coin, c.coins);
    Prefs::set(keys::NumCoinResave, c.coins);
    Prefs::set(keys::numKalamateInLevel, 7, c.storedCount);
    auto w = play(10, 7, 2);
    // The stored count is loaded unchanged, so the limit has to be applied when the win is paid.
    EXPECT_EQ(w->gm->numKalamateInLevel, c.storedCount);
    w->win->ShowWinPanel();
    EXPECT_EQ(Prefs::get(keys::Coin), c.expectCoins);
    EXPECT_EQ(Prefs::get(keys::NumCoinResave), c.expectCoins);
    w->run(8);
    EXPECT_EQ(CoinManager::instance->ShownCoins(), c.expectCoins);
  }
}

}  // namespace
