/*
 * Drives the chapter map through a whole composed scene and checks its pages, locks, focus,
 * prompts and title page, after a plain table test of the chapter arithmetic. State enters through
 * Prefs: a test stores what a returning player would have, then makes a World, whose constructor
 * builds the scene and runs the first frame, so values the menu reads on entry must be stored
 * before that. From there tests step time, call the menu or feed pointer input, and read back
 * objects and Prefs. Chapters and focused slots count from 1, pages from 0, with five chapters to
 * a page.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "menu/FaslMath.h"
#include "tests/menu/MenuWorld.h"

using menutest::World;

namespace {

// The resource folder lasts as long as the fixture, so it outlives the World local to a test.
// SetUp runs once per test, which is why loops that make a new World empty the Prefs again
// themselves.
struct ChapterMap : ::testing::Test {
  menutest::Resources res;
  void SetUp() override { Prefs::useInMemory(); }
};

// Chapters hold 5, 10 and 15 levels, then 20 each from the fourth on: 30 + 44 * 20 = 910.
TEST(FaslMathTest, ChaptersAndTheirLevels) {
  struct Case {
    int fasl, first, last;
  } cases[] = {{1, 1, 5}, {2, 6, 15}, {3, 16, 30}, {4, 31, 50}, {5, 51, 70}, {46, 871, 890}, {47, 891, 910}};
  for (const Case& c : cases) {
    EXPECT_EQ(FaslMath::FirstLevel(c.fasl), c.first) << c.fasl;
    EXPECT_EQ(FaslMath::LastLevel(c.fasl), c.last) << c.fasl;
    EXPECT_EQ(FaslMath::OfLevel(c.first), c.fasl);
    EXPECT_EQ(FaslMath::OfLevel(c.last), c.fasl);
    EXPECT_TRUE(FaslMath::IsLastLevel(c.last));
    EXPECT_FALSE(FaslMath::IsLastLevel(c.last - 1));
  }
  int total = 0;
  for (int f = 1; f <= 47; ++f) total += FaslMath::LevelCount(f);
  EXPECT_EQ(total, 910);
}

// Every stored chapter count from a fresh one to all 47 finished ("Fasl" 48): the page shown,
// its slots, page buttons, locks and wave mark, and the chapter focused.
TEST_F(ChapterMap, LayoutAndPagesForEveryChapterCount) {
  World w(res.dir);
  ScrollMenu* m = w.menu;
  // One past the last of the 910 levels, stored while the world is made.
  EXPECT_EQ(Prefs::get(keys::LastLevelGame), 911);
  for (int fasl = 1; fasl <= 48; ++fasl) {
    SCOPED_TRACE("Fasl " + std::to_string(fasl));
    Prefs::set(keys::Fasl, fasl);
    // Enters the menu again in the same scene, so this also checks that nothing from the previous
    // count's layout is left behind.
    m->Start1();
    w.step();
    const int focus = std::min(fasl, 47);
    // Chapter 47 falls on page 46 / 5 = 9, which has just chapters 46 and 47, and its slot is 47 -
    // 45 = 2. A count of 48 is focused like 47.
    const int page = (focus - 1) / 5;
    const int slots = page == 9 ? 2 : 5;
    EXPECT_EQ(m->LastStage, page);
    EXPECT_EQ(m->StageNumber, page);
    EXPECT_EQ(int(m->distance.size()), slots);
    // The panel is one slot wider than its chapters: 6480 for five, 3240 for two.
    EXPECT_FLOAT_EQ(m->Panel->width(), 1080.f * (slots == 5 ? 6 : slots + 1));
    EXPECT_EQ(m->minButtonNum, focus - 5 * page);
    EXPECT_EQ(World::on(m->BackBtn), page != 0);
    EXPECT_EQ(World::on(m->NextBtn), page != 9);
    // The page shown holds the newest chapter, so the page after it is still closed. The last page
    // has no next button to lock.
    if (page != 9) {
      EXPECT_TRUE(World::on(World::child(m->NextBtn, "Locked")));
    }
    for (int i = 0; i < 5; ++i) {
      const int chapter = 5 * page + i + 1;
      EXPECT_EQ(World::on(w.slot(i)), i < slots);
      if (i >= slots) continue;
      EXPECT_EQ(m->BtnFasl[i]->get<BtnFasl>()->Id, chapter - 1);
      EXPECT_EQ(m->BtnFaslLocked[i], chapter > fasl);
      EXPECT_EQ(World::on(World::child(w.slot(i), "Locked")), chapter > fasl);
      // At a count of 48 no chapter matches, so none carries the wave.
      EXPECT_EQ(World::on(World::child(w.slot(i), "MovjEffect")), chapter == fasl);
      EXPECT_EQ(m->TextGhabha[i]->text, faslNames()[chapter - 1]);
      EXPECT_EQ(m->ImageGhabha[i]->sprite, "Manategh/" + std::to_string(chapter));
    }
  }
}

TEST_F(ChapterMap, FirstLaunchShowsTitlePageFirstChapterAndInvitePanel) {
  World w(res.dir);
  ScrollMenu* m = w.menu;
  EXPECT_EQ(Prefs::get(keys::LastLevelName), 1);
  EXPECT_EQ(Prefs::get(keys::Fasl), 1);
  EXPECT_TRUE(World::on(m->MainPage));
  EXPECT_FALSE(Prefs::get(keys::StartGame));
  EXPECT_FALSE(World::on(World::child(w.slot(0), "Locked")));
  for (int i = 1; i < 5; ++i) EXPECT_TRUE(World::on(World::child(w.slot(i), "Locked")));
  EXPECT_TRUE(World::on(World::child(w.slot(0), "MovjEffect")));
  EXPECT_FALSE(World::on(m->BackBtn));
  EXPECT_TRUE(World::on(w.invitePanel));
  // Showing the panel does not count as answering it: the key stays unset.
  EXPECT_FALSE(Prefs::has(keys::InsertInviteCode));
}

TEST_F(ChapterMap, PlayerPastLevelOneSkipsTheInvitePanel) {
  Prefs::set(keys::LastLevelName, 2);
  World w(res.dir);
  EXPECT_EQ(Prefs::get(keys::InsertInviteCode), "Insert");
  EXPECT_FALSE(World::on(w.invitePanel));
}

TEST_F(ChapterMap, NoInvitePanelInTheSceneGoesOn) {
  World w(res.dir, {.ads = true, .invitePanel = false});
  // With no panel to show, the key is left unset too, unlike for a player past level one.
  EXPECT_FALSE(Prefs::has(keys::InsertInviteCode));
  EXPECT_TRUE(World::on(w.menu->MainPage));
}

// The stored return flags decide how the menu is entered.
TEST_F(ChapterMap, ReturnFlagsChooseTitlePageFocusAndList) {
  // ret, solve and endFasl are the stored flags; titlePage and listOpens are what they should lead
  // to. Chapter 8 is slot 3 of page 1 and chapter 3 is slot 3 of page 0, so the page, not the
  // slot, tells whether the newest chapter or the one last played was chosen.
  struct Case {
    const char* what;
    bool ret, solve, endFasl;
    bool titlePage, listOpens;
    int fasl, stage, faslStarted, focusSlot;
  } cases[] = {
      {"entered afresh", false, false, false, true, false, 8, 0, 3, 3},
      {"left a level", true, false, false, false, true, 8, 0, 3, 3},
      {"won a level", true, true, false, false, true, 8, 0, 3, 3},
      {"won a chapter's last level", true, false, true, false, false, 8, 0, 7, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::useInMemory();
    Prefs::set(keys::LastLevelName, 100);
    Prefs::set(keys::Fasl, c.fasl);
    Prefs::set(keys::StartGame, true);
    Prefs::set(keys::ReturnFromeSceneGame, c.ret);
    Prefs::set(keys::SolveLevelAndReturn, c.solve);
    Prefs::set(keys::EndFasl, c.endFasl);
    Prefs::set(keys::StageNumber, c.stage);
    Prefs::set(keys::FaslNameStarted, c.faslStarted);
    // Marks the daily challenge notice as shown, so it stays out of these cases.
    Prefs::set(keys::ShowPmStartGamerozane, true);
    World w(res.dir);
    ScrollMenu* m = w.menu;
    EXPECT_EQ(World::on(m->MainPage), c.titlePage);
    EXPECT_EQ(Prefs::get(keys::StartGame), !c.titlePage);
    EXPECT_FALSE(Prefs::get(keys::ReturnFromeSceneGame));  // cleared as soon as read
    EXPECT_FALSE(Prefs::get(keys::EndFasl));
    if (c.titlePage) {
      EXPECT_TRUE(Prefs::get(keys::OneShowNewVersion));
    }
    // When the list opens the stored page is kept; otherwise the page comes from the newest
    // chapter, (8 - 1) / 5 = 1.
    const int page = c.listOpens ? c.stage : (c.fasl - 1) / 5;
    EXPECT_EQ(m->StageNumber, page);
    EXPECT_EQ(m->minButtonNum, c.focusSlot);
    EXPECT_FALSE(World::on(m->levelsList));  // not before 0.2 s
    w.run(0.25f);
    EXPECT_EQ(World::on(m->levelsList), c.listOpens);
    if (c.listOpens) {
      EXPECT_EQ(m->levelsList->get<MarahelAnim>()->faslName, c.faslStarted);
      EXPECT_FALSE(Prefs::get(keys::SolveLevelAndReturn));
    }
  }
}

TEST_F(ChapterMap, FinishedChapterBreaksTheNewLock) {
  // Chapter 5's last level was the newest: chapter 6 opens on page 1.
  Prefs::set(keys::LastLevelName, 71);
  Prefs::set(keys::Fasl, 6);
  Prefs::set(keys::EndFasl, true);
  Prefs::set(keys::ReturnFromeSceneGame, true);
  // The player left from page 0, but the new chapter is the first of page 1, so the menu has to
  // turn the page and store it.
  Prefs::set(keys::StageNumber, 0);
  Prefs::set(keys::FaslNameStarted, 5);
  Prefs::set(keys::StartGame, true);
  World w(res.dir);
  const double t0 = w.s.time() - 1 / 60.0;  // the menu's first frame
  // Steps whole frames up to the first one at or past t, so the checks below leave a margin around
  // each expected moment.
  auto until = [&](double t) {
    while (w.s.time() < t0 + t) w.step();
  };
  ScrollMenu* m = w.menu;
  EXPECT_EQ(m->StageNumber, 1);
  EXPECT_EQ(Prefs::get(keys::StageNumber), 1);
  eng::GameObject* slot = w.slot(0);
  eng::GameObject* lock = World::child(slot, "Locked");
  eng::Button* button = slot->get<eng::Button>();
  EXPECT_TRUE(World::on(lock));  // left for the break
  EXPECT_TRUE(button->interactable);
  // Empties the record, so that later checks hear just the clips played from here on.
  w.sounds();
  until(0.22);
  // The chapter already counts as open while its button is held back until the animation ends.
  EXPECT_FALSE(button->interactable);
  EXPECT_FALSE(m->BtnFaslLocked[0]);
  // Eight swells of 0.18 s: count the times the lock turns back toward rest.
  int swells = 0;
  float prev = lock->localScale().x;
  bool growing = true;
  // The swells start at about 0.2 s and take 8 * 0.18 = 1.44 s, ending near 1.64. The loop stops
  // at 1.6, when the eighth has turned back but the lock is still there, and 1.7 is past the
  // break.
  while (w.s.time() < t0 + 1.6) {
    w.step();
    const float x = lock->localScale().x;
    // A peak is counted once, at the first smaller value after growth; the flag then stays false
    // until the scale stops shrinking.
    if (growing && x < prev) ++swells;
    growing = x >= prev;
    prev = x;
    EXPECT_LE(x, 1.1f + 1e-4f);
  }
  EXPECT_EQ(swells, 8);
  EXPECT_TRUE(World::on(lock));
  EXPECT_FALSE(menutest::Contains(w.sounds(), "break_lock_fasl"));
  until(1.7);
  EXPECT_FALSE(World::on(lock));
  EXPECT_TRUE(World::on(World::child(slot, "LockBreak")));
  EXPECT_TRUE(World::on(World::child(slot, "MovjEffect")));
  EXPECT_TRUE(menutest::Contains(w.sounds(), "break_lock_fasl"));
  // The button comes back about 3 s after the break, near 4.64, so these two checks stand on
  // either side of it.
  until(4.6);
  EXPECT_FALSE(button->interactable);
  until(4.7);
  EXPECT_TRUE(button->interactable);
  EXPECT_FALSE(World::on(World::child(slot, "LockBreak")));
}

TEST_F(ChapterMap, RatingPromptAfterTheBreakUnlessRatedOrDeclined) {
  struct Case {
    bool rated, declined, prompt;
  } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    Prefs::useInMemory();
    Prefs::set(keys::LastLevelName, 71);
    Prefs::set(keys::Fasl, 6);
    Prefs::set(keys::EndFasl, true);
    Prefs::set(keys::SabtNazar, c.rated);
    Prefs::set(keys::SabtNazarPm, c.declined);
    World w(res.dir);
    // The prompt is handed to the menu after its first frame but well before the break ends. Its
    // inner panel starts inactive, so finding it active means the menu opened it.
    eng::GameObject* prompt = w.canvas->addChild("SabtNazarPm");
    prompt->addChild("BackSabteNazarEndFasl")->setActive(false);
    prompt->setActive(false);
    w.menu->SabtNazarPmPanel = prompt;
    // The delay before the break, the eight swells, and a little over the 3 s that follow.
    w.run(0.2f + 1.44f + 3.1f);
    EXPECT_EQ(World::on(World::child(prompt, "BackSabteNazarEndFasl")), c.prompt);
  }
}

TEST_F(ChapterMap, AllChaptersFinishedFocusesTheLastWithoutABreak) {
  Prefs::set(keys::LastLevelName, 911);
  Prefs::set(keys::Fasl, 47);
  Prefs::set(keys::StartGame, true);
  World w(res.dir);
  w.run(1);
  // Level 910 won as the newest: the level controller stores "Fasl" 48 and "EndFasl".
  Prefs::set(keys::Fasl, 48);
  Prefs::set(keys::EndFasl, true);
  Prefs::set(keys::ReturnFromeSceneGame, true);
  // The same menu is entered a second time with the flags of a finished chapter, though no chapter
  // 48 exists to unlock.
  w.menu->Start1();
  // A running break would still hold the button back at 2 s, so an interactable button here shows
  // that none was started.
  w.run(2);
  EXPECT_EQ(w.menu->StageNumber, 9);
  EXPECT_EQ(w.menu->minButtonNum, 2);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(w.slot(i)->get<eng::Button>()->interactable);
  EXPECT_FALSE(World::on(World::child(w.slot(1), "Locked")));
}

TEST_F(ChapterMap, DailyChallengeNoticeOnceThePlayerPassesLevelTwenty) {
  for (bool shownBefore : {false, true}) {
    SCOPED_TRACE(shownBefore ? "shown before" : "first time");
    Prefs::useInMemory();
    Prefs::set(keys::LastLevelName, 21);
    Prefs::set(keys::Fasl, 3);
    Prefs::set(keys::StartGame, true);
    Prefs::set(keys::ReturnFromeSceneGame, true);
    Prefs::set(keys::SolveLevelAndReturn, true);
    Prefs::set(keys::FaslNameStarted, 3);
    Prefs::set(keys::ShowPmStartGamerozane, shownBefore);
    World w(res.dir);
    MessageBox* box = MessageBox::Instance;
    ASSERT_NE(box, nullptr);
    eng::GameObject* frame = box->rectTransformBackMessageBox;
    // The waits add up to 1.45 s and then 1.55 s, so the notice has to appear between the two.
    w.run(0.2f + 0.8f + 0.45f);
    EXPECT_FALSE(World::shows(frame));
    w.run(0.1f);
    EXPECT_EQ(World::shows(frame), !shownBefore);
    // The flag ends up true in both runs: set with the notice in the first, kept in the second.
    EXPECT_TRUE(Prefs::get(keys::ShowPmStartGamerozane));
    if (!shownBefore) {
      EXPECT_EQ(box->Header(), "چالش روزانه");
      EXPECT_EQ(box->Message(), "شما از مرحله 20 عبور کردید\nچالش روزانه برای شما باز شد");
    }
  }
}

TEST_F(ChapterMap, NextPageOnTheNewestPageOnlyShowsItsLock) {
  Prefs::set(keys::LastLevelName, 40);
  Prefs::set(keys::Fasl, 7);
  World w(res.dir);
  ScrollMenu* m = w.menu;
  // From page 1, which holds chapter 7, back to page 0, whose next page is already open and so
  // shows no lock.
  m->BackStage();
  EXPECT_EQ(m->StageNumber, 0);
  EXPECT_FALSE(World::on(World::child(m->NextBtn, "Locked")));
  m->NextStage();
  EXPECT_EQ(m->StageNumber, 1);
  // Turning a page forward focuses its first slot, not the newest chapter, which is in slot 2.
  EXPECT_EQ(m->minButtonNum, 1);
  EXPECT_TRUE(World::on(World::child(m->NextBtn, "Locked")));
  // Page 2 is still closed, so this call leaves the page and its names as they are; the first name
  // is still chapter 6.
  m->NextStage();
  EXPECT_EQ(m->StageNumber, 1);
  EXPECT_EQ(m->TextGhabha[0]->text, faslNames()[5]);
  EXPECT_TRUE(World::on(m->NextBtn));
}

TEST_F(ChapterMap, PagerTargetsTheNearestSlotTiesToTheLater) {
  World w(res.dir);
  ScrollMenu* m = w.menu;
  w.run(1);
  // The panel is placed by hand during a drag, so that the pager picks a target without gliding to
  // it yet.
  m->StartDrag();
  m->Panel->setAnchoredPosition({-1.5f * 1080, 0});  // centre halfway between slots 1 and 2
  w.step();
  EXPECT_EQ(m->minButtonNum, 2);
  // Slot k is centred when the panel is at -k * 1080, so -3.2 is nearest to 3, and after the drag
  // the panel settles at -3240.
  m->Panel->setAnchoredPosition({-3.2f * 1080, 0});
  w.step();
  EXPECT_EQ(m->minButtonNum, 3);
  m->EndDrag();
  w.run(1.5f);
  EXPECT_FLOAT_EQ(m->Panel->anchoredPosition().x, -3 * 1080.f);
}

TEST_F(ChapterMap, DraggingThePagerGlidesToTheNearestChapter) {
  World w(res.dir);
  ScrollMenu* m = w.menu;
  // Leaves the title page, then gives the pager time to settle on slot 1 before the drag is
  // measured from there.
  m->StartGame();
  w.run(1.5f);
  ASSERT_FLOAT_EQ(m->Panel->anchoredPosition().x, -1080.f);
  // A drag of 700 units to the left, a frame a step.
  eng::Vec2 p{300, 0};
  w.s.input().feed(p, true);
  w.step();
  // Each position needs its own step to be seen as movement. In all 700 units pass, more than half
  // a slot (540), so from -1080 the panel ends near -1780, closer to slot 2 at -2160 than to slot
  // 1.
  for (int i = 1; i <= 7; ++i) {
    w.s.input().feed({p.x - 100.f * i, p.y}, true);
    w.step();
  }
  EXPECT_TRUE(m->dragging);
  w.s.input().feed({p.x - 700, p.y}, false);
  w.step();
  EXPECT_FALSE(m->dragging);
  w.run(1.5f);
  EXPECT_EQ(m->minButtonNum, 2);
  EXPECT_FLOAT_EQ(m->Panel->anchoredPosition().x, -2160.f);
}

}  // namespace

namespace {

TEST_F(ChapterMap, TitlePageStartBackAndQuit) {
  World w(res.dir);
  ScrollMenu* m = w.menu;
  RbtnsHGG* guide = RbtnsHGG::instance;
  ASSERT_TRUE(guide);
  w.step();
  // Set beforehand so that the check below can see the start button clear it.
  Prefs::set(keys::StartGameRozane, true);
  w.tap(m->MainPage->find("BtnStartGame"));
  EXPECT_FALSE(World::on(m->MainPage));
  EXPECT_TRUE(m->StartGamePlay);
  EXPECT_TRUE(Prefs::get(keys::StartGame));
  EXPECT_FALSE(Prefs::get(keys::StartGameRozane));
  // The guide took the arming at once and read the frontier.
  EXPECT_FALSE(guide->ShowGhPanel);
  // The frontier is level 1 because nothing was stored before the world was made.
  EXPECT_EQ(guide->LevelName, 1);

  w.tap(w.find("Canvas/Menu/MenuTopBar/BtnBackToMain"));
  EXPECT_TRUE(World::on(m->MainPage));
  EXPECT_FALSE(Prefs::get(keys::StartGame));

  w.tap(m->MainPage->find("BtnExitGame"));
  eng::GameObject* frame = m->ExitGame->find("Back");
  // The dialog counts as open right after the tap; whether its frame shows is checked once the
  // opening has had 0.7 s.
  EXPECT_TRUE(DialogController::instance->IsOpen(frame));
  w.run(0.7f);
  EXPECT_TRUE(World::shows(frame));
  w.tap(frame->find("BtnNo"));
  // Closing takes time as well, so the panel is checked after the same wait.
  w.run(0.7f);
  EXPECT_FALSE(World::on(m->ExitGame));
  EXPECT_FALSE(DialogController::instance->IsOpen(frame));
}

}  // namespace
