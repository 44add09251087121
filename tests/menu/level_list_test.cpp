/*
 * Runs the list of a chapter's levels inside a composed menu: a chapter slot opens the list, the
 * list slides in and makes one button for each level, and a button starts its level. What a button
 * or a slot may do follows from the stored frontier level and chapter, so the tests write those
 * preferences before they build the World. The slides take scene time, so each test lets the scene
 * run before it looks at the result. Pure functions such as the title line and the reward are also
 * checked on their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/menu/MenuWorld.h"

using menutest::World;

namespace {

// Resets the preferences before each test, so one that stores no frontier starts from the
// defaults.
struct LevelList : ::testing::Test {
  menutest::Resources res;
  void SetUp() override { Prefs::useInMemory(); }
};

// Whether a finger at the object's centre lands on it (or on something inside it).
bool Reaches(World& w, eng::GameObject* o) {
  // The ray may hit a child, such as a label on a button, so the search climbs through the
  // parents. It ends at the object itself or at null, when something else or nothing was hit.
  eng::GameObject* hit = eng::InputSystem::raycast(w.s, eng::InputSystem::canvasPointOf(*o));
  while (hit && hit != o) hit = hit->parent();
  return hit == o;
}

// Opens a chapter's list from its slot on the page shown and waits for the buttons.
void openList(World& w, int slotIndex) {
  // Calls the slot's handler directly, so it works even where a tap would be blocked. The index is
  // the place on the current page, not the chapter number.
  w.menu->BtnFasl[slotIndex]->get<BtnFasl>()->GetFaslLevelList();
  w.run(0.2f + 0.6f + 0.1f);
}

TEST_F(LevelList, ButtonsSitFourToARow) {
  Prefs::set(keys::LastLevelName, 200);
  Prefs::set(keys::Fasl, 5);
  World w(res.dir);
  // Chapter 1 has levels 1 to 5, chapter 2 has 6 to 15 and chapter 4 has 31 to 50. The rows are
  // the count divided by four, rounded up: 10 buttons take 3 rows.
  struct Case {
    int slot, first, count, rows;
  } cases[] = {{0, 1, 5, 2}, {1, 6, 10, 3}, {3, 31, 20, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE("chapter " + std::to_string(c.slot + 1));
    openList(w, c.slot);
    auto buttons = w.levelButtons();
    ASSERT_EQ(int(buttons.size()), c.count);
    std::set<float> ys;
    for (int i = 0; i < c.count; ++i) {
      eng::GameObject* o = buttons[i]->gameObject();
      EXPECT_EQ(buttons[i]->Id, c.first + i);
      EXPECT_EQ(o->child(3)->get<eng::Text>()->text, std::to_string(c.first + i));
      // Columns and rows are 130 apart: button 5 is in column 1 of row 1, at x = -190 + 130 = -60
      // and y = 216 - 130 = 86.
      EXPECT_FLOAT_EQ(o->localPosition().x, -190.f + 130 * (i % 4));
      EXPECT_FLOAT_EQ(o->localPosition().y, 216.f - 130 * (i / 4));
      EXPECT_FLOAT_EQ(o->localEulerAngles().z, -0.5f);
      ys.insert(o->localPosition().y);
    }
    EXPECT_EQ(int(ys.size()), c.rows);
    EXPECT_EQ(Prefs::get(keys::FaslNameStarted), c.slot + 1);
    // The next chapter can open only after this list has slid out and its buttons are gone.
    w.menu->levelsList->get<MarahelAnim>()->AnimateOut();
    w.run(1.4f);
    EXPECT_FALSE(World::on(w.menu->levelsList));
    EXPECT_TRUE(w.levelButtons().empty());
  }
}

TEST_F(LevelList, FrontierInsideTheChapterMarksSolvedNewestAndLocked) {
  Prefs::set(keys::LastLevelName, 23);
  Prefs::set(keys::Fasl, 3);
  World w(res.dir);
  openList(w, 2);
  auto buttons = w.levelButtons();
  ASSERT_EQ(buttons.size(), 15u);
  for (BtnLevel* b : buttons) {
    SCOPED_TRACE("level " + std::to_string(b->Id));
    // Chapter 3 covers levels 16 to 30, so the frontier 23 leaves solved levels below it and
    // locked ones above it in the same list.
    const bool solved = b->Id < 23, newest = b->Id == 23;
    EXPECT_EQ(b->Opened(), solved);
    EXPECT_EQ(b->Last(), newest);
    EXPECT_EQ(b->Locked(), b->Id > 23);
    EXPECT_EQ(World::on(b->levelName), solved || newest);
    EXPECT_EQ(World::on(b->count), solved || newest);
  }
  // The newest pulses, one swell every 2.4 s; the others stay at rest once popped in.
  eng::GameObject* newest = buttons[23 - 16]->gameObject();
  eng::GameObject* solved = buttons[0]->gameObject();
  w.run(0.6f);  // every button has popped in
  // Keeps the smallest scale seen, since a single look could catch the pulse near its full size.
  float low = 1;
  for (int i = 0; i < 60 * 3; ++i) {
    w.step();
    low = std::min(low, newest->localScale().x);
    EXPECT_NEAR(solved->localScale().x, 1, 1e-4);
  }
  EXPECT_LT(low, 0.85f);
}

TEST(LevelListTitle, TitleFromTheLongestAnswers) {
  // How many levels have a longest answer of three, four, five, six and seven letters, in this
  // order. Only the lowest and highest lengths in use shape the title: one level of three and one
  // of seven give "3 to 7" although nothing lies between. A single length gets the other wording.
  struct Case {
    int se, ch, pa, sh, ha;
    std::string title;
  } cases[] = {
      {0, 0, 5, 0, 0, " این فصل صرفا شامل مراحل 5 حرفی می باشد."},
      {0, 3, 4, 2, 0, " این فصل ترکیبی از مراحل 4 تا 6 حرفی می باشد."},
      {1, 0, 0, 0, 1, " این فصل ترکیبی از مراحل 3 تا 7 حرفی می باشد."},
      {0, 0, 0, 0, 4, " این فصل صرفا شامل مراحل 7 حرفی می باشد."},
  };
  for (const Case& c : cases) EXPECT_EQ(ScrollMenu::TitleLine(c.se, c.ch, c.pa, c.sh, c.ha), c.title);
}

TEST_F(LevelList, TitleAndCountsFromTheLevelTable) {
  Prefs::set(keys::LastLevelName, 31);
  Prefs::set(keys::Fasl, 4);
  Prefs::set(keys::StartGame, true);
  World w(res.dir);
  openList(w, 1);  // chapter 2: every longest answer has five letters
  EXPECT_EQ(w.listTitle(), " این فصل صرفا شامل مراحل 5 حرفی می باشد.");
  EXPECT_EQ(w.levelButtons()[0]->count->get<eng::Text>()->text, Fa::faConvert("حرفی") + " 5");
  w.menu->levelsList->get<MarahelAnim>()->AnimateOut();
  w.run(1.4f);
  openList(w, 2);  // chapter 3: four, five and six letters
  const std::string title = w.listTitle();
  EXPECT_EQ(title, " این فصل ترکیبی از مراحل 4 تا 6 حرفی می باشد.");

  // Back from a level of the list: the list reopens with the same title.
  w.startLevel(16);
  ASSERT_TRUE(World::on(w.screen));
  w.gm->GoToMainMenu();
  w.run(0.2f + 0.6f + 0.2f);
  ASSERT_TRUE(World::on(w.menu->levelsList));
  EXPECT_EQ(w.listTitle(), title);
  EXPECT_EQ(w.levelButtons().size(), 15u);
}

TEST_F(LevelList, SecondChapterClickWhileSlidingInIsIgnored) {
  Prefs::set(keys::LastLevelName, 40);
  Prefs::set(keys::Fasl, 4);
  World w(res.dir);
  w.menu->BtnFasl[1]->get<BtnFasl>()->GetFaslLevelList();
  w.run(0.3f);
  // The first list is still sliding in at 0.3 s. Chapter 3 would bring 15 buttons, so the 10 found
  // below belong to chapter 2, and the late click has not replaced the stored chapter either.
  w.menu->BtnFasl[2]->get<BtnFasl>()->GetFaslLevelList();
  w.run(0.7f);
  EXPECT_EQ(w.levelButtons().size(), 10u);
  EXPECT_EQ(Prefs::get(keys::FaslNameStarted), 2);
  EXPECT_EQ(w.menu->levelsList->get<MarahelAnim>()->faslName, 2);
}

TEST_F(LevelList, LockedChapterOpensNothing) {
  Prefs::set(keys::LastLevelName, 7);
  Prefs::set(keys::Fasl, 2);
  World w(res.dir);
  // Slot index 2 is chapter 3, one beyond the frontier chapter.
  w.menu->BtnFasl[2]->get<BtnFasl>()->GetFaslLevelList();
  w.run(1);
  EXPECT_FALSE(World::on(w.menu->levelsList));
  EXPECT_FALSE(Prefs::has(keys::FaslNameStarted));
}

TEST_F(LevelList, ListSlidesInFromAboveAndOut) {
  Prefs::set(keys::LastLevelName, 3);
  World w(res.dir);
  eng::GameObject* panel = w.menu->levelsList->find("BackMarahel");
  w.menu->BtnFasl[0]->get<BtnFasl>()->GetFaslLevelList();
  ASSERT_TRUE(DialogController::instance->IsOpen(w.menu->levelsList));
  w.step();
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0);  // above the screen
  EXPECT_TRUE(w.levelButtons().empty());
  w.run(0.85f);
  // At rest the panel's centre lies half its own height plus half the 1920 screen below the start
  // position; a panel 1000 high would end at -1460.
  EXPECT_NEAR(panel->anchoredPosition().y, -(panel->height() / 2 + 1920 / 2), 0.01);
  EXPECT_EQ(w.levelButtons().size(), 5u);
  for (eng::GameObject* slot : w.menu->bttn) EXPECT_FALSE(slot->get<eng::Button>()->interactable);

  w.menu->levelsList->get<MarahelAnim>()->AnimateOut();
  // The list leaves the window list at once, while the object itself stays active until the slide
  // ends.
  EXPECT_FALSE(DialogController::instance->IsOpen(w.menu->levelsList));
  w.run(0.85f);
  EXPECT_FALSE(World::on(w.menu->levelsList));
  for (eng::GameObject* slot : w.menu->bttn) EXPECT_TRUE(slot->get<eng::Button>()->interactable);
}

// The list's close button blocks the menu while the list slides out and frees it after.
TEST_F(LevelList, CloseButtonBlocksTheMenuUntilTheListIsGone) {
  Prefs::set(keys::LastLevelName, 20);
  Prefs::set(keys::Fasl, 3);
  World w(res.dir);
  w.menu->StartGame();  // past the title page
  w.run(0.5f);
  openList(w, 1);
  ASSERT_EQ(w.levelButtons().size(), 10u);
  eng::GameObject* blocker = w.menu->NoSelect;
  ASSERT_TRUE(blocker);
  eng::GameObject* close = w.menu->levelsList->find("BackMarahel/BtnClose");
  // Makes sure that the tap below lands on the close button and not on something in front of it.
  ASSERT_TRUE(Reaches(w, close));
  w.tap(close);
  EXPECT_TRUE(World::shows(blocker));
  EXPECT_FALSE(Reaches(w, w.menu->BtnFasl[2]));
  w.run(0.6f + 0.5f + 0.2f);
  EXPECT_FALSE(World::on(w.menu->levelsList));
  EXPECT_FALSE(World::shows(blocker));
  // A chapter takes a press again.
  ASSERT_TRUE(Reaches(w, w.menu->BtnFasl[2]));
  w.tap(w.menu->BtnFasl[2]);
  w.run(0.9f);
  EXPECT_TRUE(World::on(w.menu->levelsList));
  EXPECT_EQ(Prefs::get(keys::FaslNameStarted), 3);
}

// The level reward is fixed by the frontier when a level starts from the list.
TEST_F(LevelList, RewardTiersByFrontier) {
  struct Case {
    int frontier, coins;
  } cases[] = {{1, 6}, {70, 6}, {71, 7}, {170, 7}, {171, 8}, {270, 8}, {271, 9}, {370, 9}, {371, 10}, {911, 10}};
  for (const Case& c : cases) EXPECT_EQ(ScrollMenu::LevelReward(c.frontier), c.coins) << c.frontier;

  Prefs::set(keys::LastLevelName, 70);
  Prefs::set(keys::Fasl, 4);
  World w(res.dir);
  w.startLevel(70);
  EXPECT_EQ(Prefs::get(keys::IncraceScoreInFasl), 6);
  EXPECT_EQ(w.gm->LevelName, 70);
  // On to 71 with the next-level button: the amount stays.
  w.gm->SetDefault(true);
  // A frontier of 71 would give 7, but the next-level button carries on with the 6 fixed when
  // level 70 was started.
  w.run(0.7f);
  EXPECT_EQ(w.gm->LevelName, 71);
  EXPECT_EQ(w.gm->IncraceScoreInFasl, 6);
}

TEST_F(LevelList, StartingALevelFromTheList) {
  Prefs::set(keys::LastLevelName, 3);
  Prefs::set(keys::StartGame, true);
  // The flags are stored as true first, so finding them false below shows that starting a level
  // lowered them.
  Prefs::set(keys::SolveLevelAndReturn, true);
  Prefs::set(keys::ReturnFromeSceneGame, true);
  Prefs::set(keys::StartGameRozane, true);  // the daily game was played last
  Prefs::set(keys::SceneMainNowQ, true);
  World w(res.dir);
  w.run(1);  // the list of chapter 1 reopened
  ASSERT_EQ(w.levelButtons().size(), 5u);
  w.levelButtons()[1]->GoToLevel();
  EXPECT_TRUE(World::on(w.screen));
  EXPECT_EQ(Prefs::get(keys::LevelNameStarted), 2);
  EXPECT_FALSE(Prefs::get(keys::StartGameRozane));
  EXPECT_FALSE(Prefs::get(keys::SceneMainNowQ));
  EXPECT_FALSE(Prefs::get(keys::SolveLevelAndReturn));
  EXPECT_FALSE(Prefs::get(keys::ReturnFromeSceneGame));
  EXPECT_EQ(Prefs::get(keys::StageNumber), 0);
  // The controller takes over the chosen level a moment after the press, so its own fields are
  // read only now.
  w.run(0.1f);
  EXPECT_EQ(w.gm->LevelName, 2);
  EXPECT_FALSE(w.gm->StartGameRozane);
  w.run(1);
  EXPECT_FALSE(World::on(w.menu->levelsList));
}

TEST_F(LevelList, LockedLevelWritesTheFlagsAndStartsNothing) {
  Prefs::set(keys::LastLevelName, 3);
  World w(res.dir);
  openList(w, 0);
  // Raised after the list is open, so only the press on the button can lower it. Index 4 is level
  // 5, beyond the frontier 3: the flags and the reward are written even so, but no started level
  // is stored and the list stays open.
  Prefs::set(keys::SolveLevelAndReturn, true);
  w.levelButtons()[4]->GoToLevel();
  EXPECT_FALSE(World::on(w.screen));
  EXPECT_FALSE(Prefs::get(keys::SolveLevelAndReturn));
  EXPECT_EQ(Prefs::get(keys::IncraceScoreInFasl), 6);
  EXPECT_FALSE(Prefs::has(keys::LevelNameStarted));
  EXPECT_TRUE(World::on(w.menu->levelsList));
}

}  // namespace
