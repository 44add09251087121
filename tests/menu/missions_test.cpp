#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "menu/Mamoriyatha.h"
#include "tests/menu/MenuWorld.h"

namespace {

using missions::Kind;

// What each row shows for a stage and a total, through the goal tables.
TEST(Missions, RowsFollowTheGoalTables) {
  struct Case {
    const char* name;
    Kind kind;
    int stage, total;
    bool claimable, complete;
    int goal, shown;
    std::string goalText, progress, stageText;
  };
  const Case cases[] = {
      {"fresh extra words", missions::Kalamat, 1, 0, false, false, 40, 0, "40 کلمه اضافه پیدا کن", "0/40", "مرحله 1"},
      {"95 words, stage 1", missions::Kalamat, 1, 95, true, false, 40, 40, "40 کلمه اضافه پیدا کن", "95/40", "مرحله 1"},
      {"95 words, stage 2", missions::Kalamat, 2, 95, true, false, 90, 90, "90 کلمه اضافه پیدا کن", "95/90", "مرحله 2"},
      {"95 words, stage 3", missions::Kalamat, 3, 95, false, false, 150, 95, "150 کلمه اضافه پیدا کن", "95/150", "مرحله 3"},
      {"last word goal unformatted", missions::Kalamat, 12, 0, false, false, 1140, 0, "1140 کلمه اضافه پیدا کن", "0/1140", "مرحله 12"},
      {"30 levels solved", missions::Marahel, 1, 30, true, false, 30, 30, "30 مرحله را حل کن", "30/30", "مرحله 1"},
      {"29 levels solved", missions::Marahel, 1, 29, false, false, 30, 29, "30 مرحله را حل کن", "29/30", "مرحله 1"},
      {"exactly 5000 coins", missions::Coins, 5, 5000, true, false, 5000, 5000, "5000 سکه جمع آوری کن", "5000/5000", "مرحله 5"},
      {"4999 coins", missions::Coins, 5, 4999, false, false, 5000, 4999, "5000 سکه جمع آوری کن", "4999/5000", "مرحله 5"},
      {"coins unstored", missions::Coins, 1, -1, false, false, 800, 0, "800 سکه جمع آوری کن", "0/800", "مرحله 1"},
      {"after the eighth invitation", missions::Invite, 9, 200, false, true, 180, 180,
       "180 نفر با کد دعوت شما به بازی بپیوندند", "200/180", "پایان مرحله"},
      {"stage zero counts as one", missions::Invite, 0, 5, true, false, 5, 5,
       "5 نفر با کد دعوت شما به بازی بپیوندند", "5/5", "مرحله 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const missions::Row r = missions::Evaluate(c.kind, c.stage, c.total);
    EXPECT_EQ(r.claimable, c.claimable);
    EXPECT_EQ(r.complete, c.complete);
    EXPECT_EQ(r.goal, c.goal);
    EXPECT_EQ(r.shown, c.shown);
    EXPECT_EQ(r.goalText, c.goalText);
    EXPECT_EQ(r.progressText, c.progress);
    EXPECT_EQ(r.stageText, c.stageText);
  }
}

// n extra words found: the count and the list it counts.
void FoundWords(int n) {
  std::string list;
  for (int i = 0; i < n; ++i) list += (i ? "," : "") + std::string("w") + std::to_string(i);
  Prefs::set(keys::numKalame1, n);
  Prefs::set(keys::FindsKalamatEzafi, list);
}

struct MissionsWorld : ::testing::Test {
  menutest::Resources res;
  std::unique_ptr<menutest::World> w;
  Mamoriyatha* m = nullptr;

  void make() {
    w = std::make_unique<menutest::World>(res.dir);
    m = w->s.findComponent<Mamoriyatha>(true);
    ASSERT_NE(m, nullptr);
  }
  void SetUp() override { Prefs::useInMemory(); }
  eng::Button* claim(Kind k) { return m->rows[k].btn; }
  // Claims and lets the coins land.
  void claimAndLand(Kind k) {
    m->Reward(k);
    w->run(2.5f);
  }
};

// 95 extra words at stage 1 pay two claims, 20 coins each, stored before the coins fly.
TEST_F(MissionsWorld, ExtraWordsPayTwoClaimsStoredAtOnce) {
  FoundWords(95);
  make();
  w->startLevel(1);
  const int coins = CoinManager::instance->Coins();
  ASSERT_TRUE(m->rows[missions::Kalamat].claimable);

  m->Reward(missions::Kalamat);
  // Stored in the same step as the press: a process killed now has the stage and its coins.
  EXPECT_EQ(Prefs::get(keys::LevelKalamat), 2);
  EXPECT_EQ(Prefs::get(keys::Coin), coins + 20);
  EXPECT_FALSE(claim(missions::Kalamat)->interactable);
  m->Reward(missions::Kalamat);  // during the flight: nothing
  EXPECT_EQ(Prefs::get(keys::LevelKalamat), 2);
  w->run(2.5f);
  EXPECT_EQ(CoinManager::instance->Coins(), coins + 20);
  EXPECT_TRUE(m->rows[missions::Kalamat].claimable);
  EXPECT_TRUE(claim(missions::Kalamat)->interactable);

  claimAndLand(missions::Kalamat);
  EXPECT_EQ(Prefs::get(keys::LevelKalamat), 3);
  EXPECT_FALSE(m->rows[missions::Kalamat].claimable);
  m->Reward(missions::Kalamat);  // not reached: nothing
  w->run(2.5f);
  EXPECT_EQ(Prefs::get(keys::LevelKalamat), 3);
  EXPECT_EQ(CoinManager::instance->Coins(), coins + 40);
}

// The last invitation stage claimed: the row says so and its button stays off for good.
TEST_F(MissionsWorld, EighthInvitationCompletesTheMission) {
  Prefs::set(keys::LevelInvite, 8);
  Prefs::set(keys::CounterCod, 180);
  make();
  w->startLevel(1);
  ASSERT_TRUE(m->rows[missions::Invite].claimable);
  claimAndLand(missions::Invite);
  EXPECT_EQ(Prefs::get(keys::LevelInvite), 9);
  EXPECT_FALSE(m->rows[missions::Invite].claimable);
  EXPECT_FALSE(claim(missions::Invite)->interactable);
  EXPECT_EQ(m->rows[missions::Invite].txtLevel->text, "پایان مرحله");
  EXPECT_EQ(m->rows[missions::Invite].txtSlid->text, "180/180");
  // Opening the panel again does not bring it back.
  m->ShowMamoriyatPanel();
  w->run(1);
  EXPECT_FALSE(claim(missions::Invite)->interactable);
}

// Credited coins count towards the coins mission at once.
TEST_F(MissionsWorld, ClaimedCoinsReachTheCoinsMission) {
  FoundWords(40);
  Prefs::set(keys::Coin, 100);
  Prefs::set(keys::NumCoinResave, 790);
  make();
  w->startLevel(1);
  ASSERT_FALSE(m->rows[missions::Coins].claimable);
  m->Reward(missions::Kalamat);
  EXPECT_TRUE(m->rows[missions::Coins].claimable);
}

// Both ways out leave the flag, the window list and its flag agreeing; the particle follows
// the claims only while the game screen shows.
TEST_F(MissionsWorld, PanelWaysOutAndParticle) {
  FoundWords(45);
  make();
  w->startLevel(1);
  w->run(0.2f);
  EXPECT_TRUE(m->ParticleBtnMamoriyat->activeSelf());
  for (bool viaBack : {true, false}) {
    SCOPED_TRACE(viaBack ? "back to game" : "close");
    m->ShowMamoriyatPanel();
    w->run(1);
    EXPECT_TRUE(m->ShowMamoriyat);
    EXPECT_TRUE(DialogController::instance->IsOpen(m->MamoriyatPanel));
    if (viaBack) m->BackToGame();
    else m->CloseMamoriyatPanel();
    w->step();
    EXPECT_FALSE(m->ShowMamoriyat);
    EXPECT_FALSE(DialogController::instance->IsOpen(m->MamoriyatPanel));
    EXPECT_FALSE(DialogController::instance->windowShow);
    EXPECT_FALSE(m->MamoriyatPanel->activeSelf());
  }
  claimAndLand(missions::Kalamat);
  EXPECT_FALSE(m->ParticleBtnMamoriyat->activeSelf());
  // On the menu it keeps its last state.
  FoundWords(95);
  m->CheckAll();
  ScrollMenu::instance->GameScene->setActive(false);
  w->run(0.2f);
  EXPECT_FALSE(m->ParticleBtnMamoriyat->activeSelf());
}

// A claimable row pulses while the panel shows; closing mid-pulse leaves it at rest size,
// and the next pulse ends there too.
TEST_F(MissionsWorld, PulseReturnsToRestScale) {
  FoundWords(45);
  make();
  w->startLevel(1);
  eng::GameObject* b = claim(missions::Kalamat)->gameObject();
  m->ShowMamoriyatPanel();
  w->run(0.9f);  // rows in, pulse under way
  EXPECT_GT(b->localScale().x, 1.0001f);
  m->BackToGame();
  w->step();
  EXPECT_FLOAT_EQ(b->localScale().x, 1);
  m->ShowMamoriyatPanel();
  w->run(0.9f);
  claimAndLand(missions::Kalamat);
  EXPECT_FLOAT_EQ(b->localScale().x, 1);
}

// In daily play the check leaves the button and the stored stages alone.
TEST_F(MissionsWorld, DailyPlayChangesNothing) {
  make();
  m->BtnMamoriyat->setActive(false);
  Prefs::remove(keys::LevelKalamat);
  Prefs::set(keys::StartGameRozane, true);
  m->ForCheckOnOffAnimationFullBtnMamoriyat();
  EXPECT_FALSE(m->BtnMamoriyat->activeSelf());
  EXPECT_FALSE(Prefs::has(keys::LevelKalamat));
  Prefs::set(keys::StartGameRozane, false);
  m->ForCheckOnOffAnimationFullBtnMamoriyat();
  EXPECT_TRUE(m->BtnMamoriyat->activeSelf());
  EXPECT_EQ(Prefs::get(keys::LevelKalamat), 1);
}

// Stored stages and totals brought into range where they are read: a claim pays the stage the
// row shows and stores the next one, once; a total cannot exceed what it counts.
TEST_F(MissionsWorld, StoredStagesAndTotalsAreBroughtIntoRange) {
  constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
  struct Case {
    const char* name;
    std::function<void()> store;
    Kind kind;
    int claims;       // claims that pay
    int storedStage;  // after them
  };
  const Case cases[] = {
      {"words stage 0", [] { Prefs::set(keys::LevelKalamat, 0); FoundWords(45); }, missions::Kalamat, 1, 2},
      {"words stage -5", [] { Prefs::set(keys::LevelKalamat, -5); FoundWords(45); }, missions::Kalamat, 1, 2},
      {"words stage INT_MIN", [] { Prefs::set(keys::LevelKalamat, kMin); FoundWords(45); }, missions::Kalamat, 1, 2},
      {"words stage huge", [] { Prefs::set(keys::LevelKalamat, kMax); FoundWords(2000); }, missions::Kalamat, 0, 13},
      {"words stage as text", [] { Prefs::store().setString("LevelKalamat", "x"); FoundWords(45); }, missions::Kalamat, 1, 2},
      {"words count INT_MAX, three found",
       [] {
         FoundWords(3);
         Prefs::set(keys::numKalame1, kMax);
       },
       missions::Kalamat, 0, 1},
      {"levels: 31 is 30 solved", [] { Prefs::set(keys::LastLevelName, 31); }, missions::Marahel, 1, 2},
      {"levels: 30 is 29 solved", [] { Prefs::set(keys::LastLevelName, 30); }, missions::Marahel, 0, 1},
      {"levels: huge frontier", [] { Prefs::set(keys::LastLevelName, kMax); }, missions::Marahel, 7, 8},
      {"coins negative", [] { Prefs::set(keys::NumCoinResave, -900); }, missions::Coins, 0, 1},
      {"invites stage 0", [] { Prefs::set(keys::LevelInvite, 0); Prefs::set(keys::CounterCod, 5); }, missions::Invite, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::useInMemory();
    c.store();
    make();
    w->startLevel(1);
    const int coins = CoinManager::instance->Coins();
    for (int i = 0; i < 10; ++i) claimAndLand(c.kind);
    EXPECT_EQ(Prefs::get(missions::StageKey(c.kind)), c.storedStage);
    EXPECT_EQ(CoinManager::instance->Coins() - coins, 20 * c.claims);
    w.reset();
  }
}

// The missions button's glow laps its rim while the button shows and rests at the first
// point when it hides.
TEST_F(MissionsWorld, HighlightRunsWhileTheButtonShows) {
  make();
  w->startLevel(1);
  MamoriyatBtnAnim* anim = MamoriyatBtnAnim::Instance;
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->pathSystem, eng::PathType::CatmullRom);
  ASSERT_NE(m->BtnMamoriyat->get<MamoriyatBtn>(), nullptr);
  ASSERT_FALSE(anim->effectPatchs.empty());
  const eng::Vec3 first = anim->effectPatchs.front();
  auto away = [&] {
    const eng::Vec3 p = anim->target->position();
    return std::abs(p.x - first.x) + std::abs(p.y - first.y) > 1e-3f;
  };
  w->run(0.5f);
  EXPECT_TRUE(away());
  m->BtnMamoriyat->setActive(false);
  w->step();
  EXPECT_FALSE(away());
  w->run(0.5f);
  EXPECT_FALSE(away());  // stopped
  m->BtnMamoriyat->setActive(true);
  w->run(0.5f);
  EXPECT_TRUE(away());
}

}  // namespace
