// The first-run guide's pages and its drag demonstration, the first-time guides of the game
// screen (missions, shuffle, hints, extra words) and the level-21 note, for a new player.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "menu/Mamoriyatha.h"
#include "puzzle/KalamatEzafePanel.h"
#include "puzzle/LineDrawerForRahnama.h"
#include "shell/HandsAnimation.h"
#include "tests/puzzle_main/GameFixture.h"

using eng::GameObject;
using fixture::Game;
using fixture::Resources;

namespace {

// One player and one scene. Cases that need a different stored state build a new World, since the
// store is emptied in the constructor; tests about a later level start call begin() again on the
// same World.
struct World {
  Resources res;
  std::unique_ptr<Game> g;
  // store: what the test wants stored before the scene is made (a fresh store otherwise).
  explicit World(const std::function<void()>& store = {}) {
    // The order matters: empty the store, let the test fill it, and only then build the scene, so
    // that whatever reads the store while being set up finds the test's values.
    Prefs::useInMemory();
    if (store) store();
    g = std::make_unique<Game>(res.dir, true, /*guides=*/true);
    // The window list and the panel animations, as the main scene has them.
    if (!DialogController::instance) g->managers->addChild("Dialogs")->add<DialogController>();
    if (!PanelShowAndHideAnimation::instance) g->managers->addChild("Panels")->add<PanelShowAndHideAnimation>();
    // The backend client, whose suggestion panel ends the hint guide.
    if (!SaveInDb::instance) g->managers->addChild("Db")->add<SaveInDb>();
    g->step();
  }
  GameManager* gm() const { return g->gm; }
  RbtnsHmCk* guide() const { return RbtnsHmCk::instance; }
  DialogController* dialogs() const { return DialogController::instance; }
  GameObject* back() const { return gm()->Rahnama->find("BackRahnama"); }

  // As the menu starts a level, without letting time pass.
  void begin(int level) {
    // The level is stored before the screen wakes and SetDefault runs, so both find the level
    // asked for. No step is taken here, so the delays the tests measure count from this call.
    Prefs::set(keys::LevelNameStarted, level);
    g->screen->setActive(true);
    gm()->SetDefault(false);
  }
  void run(float s) { g->run(s); }

  // A press where a finger would: false when something else lies on top of the object.
  bool press(GameObject* o) {
    // A hidden or missing object cannot be tapped, so this is false rather than a crash in the
    // lookup below.
    if (!o || !o->showing()) return false;
    const eng::Vec2 p = eng::InputSystem::canvasPointOf(*o);
    // The raycast gives the topmost object at the point, often a child such as an icon or label.
    // Climbing its parents reaches `o` if the hit belongs to it; running out of parents means
    // something else covers it.
    for (GameObject* hit = eng::InputSystem::raycast(g->s, p);; hit = hit->parent()) {
      if (!hit) return false;
      if (hit == o) break;
    }
    // Press and release are fed in separate steps, so the scene sees a whole tap. True tells only
    // that the tap landed on `o`, not that its button acted on it.
    g->s.input().feed(p, true);
    g->step();
    g->s.input().feed(p, false);
    g->step();
    return true;
  }

  // Counts the answers filled in. A drag can succeed as a gesture while the word is ignored, so
  // the tests read this to tell whether the wheel was held.
  int found() const {
    return int(std::count_if(gm()->AnswerEnter.begin(), gm()->AnswerEnter.end(),
                             [](const std::string& a) { return !a.empty(); }));
  }
  std::string price(GameObject* item) const { return RbtnsHmCk::Price(item)->text; }
  static bool interactable(GameObject* o) { return o->get<eng::Button>()->interactable; }
};

// The hand glides between the target's own ends.
void ExpectPointsAt(GameObject* hand, GameObject* target) {
  // A failed ASSERT in a helper leaves only the helper: it prevents the null access below, but the
  // calling test runs on.
  ASSERT_NE(hand, nullptr);
  EXPECT_TRUE(hand->showing());
  auto* anim = hand->get<HandsAnimation>();
  EXPECT_EQ(anim->StartPos, target->find("StartPos"));
  EXPECT_EQ(anim->EndPos, target->find("EndPos"));
}

// Compares x and y only; a difference in depth between the copy and the real button is accepted.
void ExpectOver(GameObject* copy, GameObject* real) {
  EXPECT_NEAR(copy->position().x, real->position().x, 1e-4f);
  EXPECT_NEAR(copy->position().y, real->position().y, 1e-4f);
}

// False means the guide was closed. Leaving the key out would not do, because an absent key counts
// as a new player and opens the guide.
void SkipFirstRun() { Prefs::set(keys::FirstStart, false); }

}  // namespace

// ------------------------------------------------------------------ first-run guide

TEST(FirstRunGuide, PopsInAndShowsItsFirstPageAtEveryLevelStartUntilClosed) {
  struct Case {
    const char* name;
    int stored;  // -1: absent, 0: false, 1: true
    bool opens;
  } cases[] = {{"a new player", -1, true}, {"not closed yet", 1, true}, {"closed before", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w([&] {
      // With -1 nothing is written, which is how a new player differs from one whose flag is
      // stored as true.
      if (c.stored >= 0) Prefs::set(keys::FirstStart, c.stored == 1);
    });
    w.begin(1);
    // Holds for the new player too: nothing was stored, yet after the level start the flag reads
    // true.
    EXPECT_EQ(Prefs::get(keys::FirstStart), c.opens);
    w.run(0.3f);
    EXPECT_EQ(w.back()->showing(), c.opens);
    if (!c.opens) {
      // A further second, past both the 0.4 s page delay and the 0.6 s pop-in, would catch a guide
      // that opens late.
      w.run(1);
      EXPECT_FALSE(w.gm()->Rahnama->showing());
      EXPECT_FALSE(w.dialogs()->windowShow);
      continue;
    }
    EXPECT_TRUE(w.dialogs()->IsOpen(w.back()));
    // An overshooting "out back" ease gives this at half time: 1 - 2.70158 / 8 + 1.70158 / 4 =
    // 1.0877.
    EXPECT_NEAR(w.back()->localScale().x, 1.088f, 0.03f) << "half way, overshooting";
    EXPECT_FALSE(w.gm()->RahnamaS1->activeSelf()) << "no page before 0.4 s";
    // 0.3 + 0.12 = 0.42 s, just past the 0.4 s at which the page appears; the 0.2 s further on
    // makes 0.62 s, past the end of the pop-in.
    w.run(0.12f);
    EXPECT_TRUE(w.gm()->RahnamaS1->showing());
    EXPECT_FALSE(w.gm()->RahnamaS2->activeSelf());
    EXPECT_FALSE(w.gm()->RahnamaS3->activeSelf());
    EXPECT_TRUE(w.dialogs()->windowShow) << "no words from the wheel under the guide";
    w.run(0.2f);
    EXPECT_NEAR(w.back()->localScale().x, 1, 1e-4f) << "popped in over 0.6 s";

    // Not closed with its button: the next level start opens it again.
    w.begin(2);
    w.run(0.3f);
    // The page that was showing is hidden again by the new start and waits out its 0.4 s once
    // more.
    EXPECT_FALSE(w.gm()->RahnamaS1->activeSelf());
    w.run(0.12f);
    EXPECT_TRUE(w.gm()->RahnamaS1->showing());
  }
}

TEST(FirstRunGuide, PagesTurnAndTheCloseButtonEndsItForGood) {
  World w;
  w.begin(1);
  w.run(1);
  GameManager* gm = w.gm();
  GameObject* pages[3] = {gm->RahnamaS1, gm->RahnamaS2, gm->RahnamaS3};
  // Checks all three pages, so a turn that shows the new page but forgets to hide the old one
  // fails too.
  auto only = [&](int k) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pages[i]->activeSelf(), i == k) << "page " << i + 1;
  };
  // A finger's pace: a second tap at the same place right after a page turn is dropped.
  auto turn = [&](GameObject* page, const char* button) {
    EXPECT_TRUE(w.press(page->find(button)));
    w.run(0.35f);
  };
  // Walks 1, 2, 3, 2, 1. Each tap also proves its page is in front, because press() refuses a
  // button that is hidden or covered.
  turn(gm->RahnamaS1, "BtnNext");
  only(1);
  turn(gm->RahnamaS2, "BtnNext");
  only(2);
  turn(gm->RahnamaS3, "BtnBack");
  only(1);
  turn(gm->RahnamaS2, "BtnBack");
  only(0);
  EXPECT_EQ(w.found(), 0);
  // The gesture itself must succeed; otherwise a count of 0 would say nothing about the guide.
  ASSERT_TRUE(w.g->drag("اب"));
  EXPECT_EQ(w.found(), 0) << "the guide holds the wheel";

  GameObject* close = w.back()->find("BtnClose");
  // Throws away the sounds made by the page turns, so the check below hears only the two taps on
  // the close button.
  w.g->sounds();
  ASSERT_TRUE(w.press(close));
  EXPECT_FALSE(Prefs::get(keys::FirstStart));
  EXPECT_FALSE(w.dialogs()->IsOpen(w.back()));
  EXPECT_FALSE(w.dialogs()->windowShow);
  // The result is left unchecked on purpose: what counts is that two taps make one click sound.
  w.press(close);
  EXPECT_EQ(w.g->sounds(), std::vector<std::string>{"button_click_sound"}) << "closing: takes no second press";
  w.run(0.3f);
  EXPECT_TRUE(w.back()->showing()) << "closing over 0.6 s";
  w.run(0.4f);
  EXPECT_FALSE(w.gm()->Rahnama->activeSelf());
  // The same word that was ignored under the guide now counts, so it was the guide that held the
  // wheel and not a wrong word.
  ASSERT_TRUE(w.g->drag("اب"));
  EXPECT_EQ(w.found(), 1);

  w.begin(2);
  w.run(1);
  // Looks at the first-run guide alone; level 2 has a missions overlay of its own, which may be
  // open by now.
  EXPECT_FALSE(w.gm()->Rahnama->activeSelf()) << "closed for good";
}

TEST(FirstRunGuide, TakesTheOptionsPanelOffTheWindowList) {
  World w([] { SkipFirstRun(); });
  w.begin(1);
  w.run(0.7f);
  SoundSet* sound = SoundSet::instance;
  sound->SetOption();
  w.run(0.7f);
  GameObject* frame = sound->OptionPanelG->find("BackSettingMenu");
  ASSERT_TRUE(w.dialogs()->IsOpen(frame));
  // Turns the guide back on while the options are open, so the next level start has two windows
  // competing.
  Prefs::set(keys::FirstStart, true);
  w.begin(3);
  // Checked without running any time: the options must be gone at the level start itself, not
  // after a closing animation.
  EXPECT_FALSE(w.dialogs()->IsOpen(frame));
  EXPECT_FALSE(sound->OptionPanelG->activeSelf());
  EXPECT_TRUE(w.dialogs()->IsOpen(w.back()));
}

// Level 2 before the guide was ever closed: the overlay opens behind the guide's pages, and
// closing the pages leaves the wheel held until the overlay's copy is tapped.
TEST(FirstRunGuide, StaysInFrontOfAnOverlayThatStillHoldsTheWheelAfterIt) {
  World w;
  w.begin(2);
  w.run(1);
  RbtnsHmCk* g = w.guide();
  // Both are open now: neither the first-run flag nor the missions flag was stored, and 1 s is
  // past the delays of both.
  ASSERT_TRUE(g->RHelpShow);
  EXPECT_TRUE(w.back()->showing());
  EXPECT_FALSE(w.press(g->MamoriyatBtn)) << "under the guide's pages";
  ASSERT_TRUE(w.press(w.back()->find("BtnClose")));
  // Two windows were open and one has closed, so the shared flag must stay set for the other.
  EXPECT_TRUE(w.dialogs()->windowShow) << "the overlay still shows";
  w.run(0.7f);
  ASSERT_TRUE(w.g->drag("کف"));
  EXPECT_EQ(w.found(), 0);
  // The same button that was refused above can be reached now that the pages are gone.
  ASSERT_TRUE(w.press(g->MamoriyatBtn));
  EXPECT_TRUE(Prefs::get(keys::ShowedRM));
}

// The hand drags across the three keys from 1 s on and loops for as long as the page shows.
TEST(FirstRunGuide, TheDemonstrationDragsAWordAcrossItsKeysOnALoop) {
  World w;
  w.begin(1);
  // Steps until the condition holds and returns the scene's time. It gives up after 600 steps
  // without failing, so a missed event shows up in the time checks that follow.
  auto stepUntil = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 600 && !done(); ++i) w.g->step();
    return w.g->s.time();
  };
  double mark = stepUntil([&] { return w.gm()->RahnamaS1->activeSelf(); });  // the page shows
  auto* demo = w.gm()->RahnamaS1->getInChildren<LineDrawerForRahnama>();
  ASSERT_NE(demo, nullptr);
  ASSERT_EQ(demo->Keys.size(), 3u);
  GameObject* hand = demo->Hand;
  // The hand's home, in local coordinates; leaving it and returning to it mark the ends of a loop.
  const eng::Vec3 start = hand->localPosition();
  EXPECT_EQ(demo->word, "اسب");

  auto handAt = [&](GameObject* key) { return eng::Vec3::distance(hand->position(), key->position()) < 1e-3f; };
  for (int loop = 0; loop < 2; ++loop) {
    SCOPED_TRACE(loop == 0 ? "first loop" : "second loop");
    // One loop, counted from `mark`: 1 s pause, 0.6 s glide to the first key, 1.2 s for two glides
    // across the others, then 1 s pause and 0.6 s home, 4.4 s in all. `mark` is then set to the
    // return, so the second round is measured the same way.
    const double leaves = stepUntil([&] { return hand->localPosition() != start; });
    EXPECT_NEAR(leaves - mark, 1, 0.05) << "a pause of 1 s first";
    EXPECT_FALSE(demo->isDragging);
    const double presses = stepUntil([&] { return demo->isDragging; });
    EXPECT_NEAR(presses - leaves, 0.6, 0.05) << "one glide to the first key";
    EXPECT_TRUE(handAt(demo->Keys[0]));
    EXPECT_TRUE(demo->Keys[0]->find("clickImage")->activeSelf());
    w.run(0.12f);
    EXPECT_FALSE(demo->Keys[0]->find("clickImage")->activeSelf()) << "a 0.1 s flash";
    const double lifts = stepUntil([&] { return !demo->isDragging; });
    EXPECT_NEAR(lifts - presses, 1.2, 0.05) << "across the second key onto the third";
    EXPECT_TRUE(handAt(demo->Keys[2]));
    EXPECT_EQ(demo->currentIndexes, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(demo->txtShow->text, "اسب") << "the letters in pick order";
    EXPECT_TRUE(demo->backgroundRT->activeSelf());
    EXPECT_NEAR(demo->backgroundRT->sizeDelta().x, demo->txtShow->preferredWidth() + 40, 1e-3f);
    // The drawn line has more points than the keys it joins, while `points` must still pass
    // through the keys themselves.
    EXPECT_GT(demo->lineRenderer->points.size(), 8u);
    ASSERT_GE(demo->points.size(), 3u);
    for (int k = 0; k < 3; ++k)
      EXPECT_LT(eng::Vec3::distance(demo->points[k], demo->Keys[k]->position()), 1e-3f) << "through key " << k;
    // 0.95 s and then 0.1 s put the two checks on either side of the 1 s mark.
    w.run(0.95f);
    EXPECT_TRUE(demo->backgroundRT->activeSelf());
    w.run(0.1f);
    EXPECT_FALSE(demo->backgroundRT->activeSelf()) << "cleared 1 s after the last key";
    EXPECT_TRUE(demo->txtShow->text.empty());
    EXPECT_TRUE(demo->currentIndexes.empty());
    EXPECT_TRUE(demo->lineRenderer->points.empty());
    mark = stepUntil([&] { return eng::Vec3::distance(hand->localPosition(), start) < 1e-4f; });
    EXPECT_NEAR(mark - lifts, 1.6, 0.05) << "back where it started after the pause and a glide";
  }

  // Another page: the hand goes home and the loop stops.
  w.run(1.3f);
  // 1.3 s after coming home the hand is past its 1 s pause and about 0.3 s into the next glide, so
  // finding it at `start` proves it was sent back.
  ASSERT_TRUE(w.press(w.gm()->RahnamaS1->find("BtnNext")));
  EXPECT_EQ(hand->localPosition(), start);
  EXPECT_FALSE(demo->HandSequence.isActive());
}

// ------------------------------------------------------------------ first-time guides

TEST(LevelGuides, OverlayOpensHalfASecondAfterTheLevelStartsWithItsCopyAndHand) {
  using Field = GameObject* RbtnsHmCk::*;
  // The buttons are named by member pointers because each case builds its own scene and so its own
  // guide object. A null `copy` means that no overlay is expected.
  struct Case {
    const char* name;
    int level;
    const keys::Key<bool>* done;  // stored true first, or none
    const char* word;             // an answer of the level
    Field copy, real, hand, text;
    const keys::Key<bool>* flag;  // stored by the copy's press; null: pressed elsewhere
  } cases[] = {
      {"level 2: missions", 2, nullptr, "کف", &RbtnsHmCk::MamoriyatBtn, &RbtnsHmCk::MainMamoriyatBtn,
       &RbtnsHmCk::HandUp, &RbtnsHmCk::txtRM, &keys::ShowedRM},
      {"level 2, missions guide done", 2, &keys::ShowedRM, "کف", {}, {}, {}, {}, nullptr},
      {"level 4: shuffle", 4, nullptr, "ابی", &RbtnsHmCk::ChengeBtn, &RbtnsHmCk::MainChengeBtn, &RbtnsHmCk::HandDown,
       &RbtnsHmCk::txtRC, &keys::ShowedRC},
      {"level 4, shuffle guide done", 4, &keys::ShowedRC, "ابی", {}, {}, {}, {}, nullptr},
      {"level 5: hints", 5, nullptr, "رم", &RbtnsHmCk::HelpBtn, &RbtnsHmCk::MainHelpBtn, &RbtnsHmCk::HandDown,
       &RbtnsHmCk::txtRH, nullptr},
      {"level 5, hint guide done", 5, &keys::ShowedRH, "رم", {}, {}, {}, {}, nullptr},
      {"level 3: no guide", 3, nullptr, "ابی", {}, {}, {}, {}, nullptr},
      {"level 1: no guide", 1, nullptr, "اب", {}, {}, {}, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w([&] {
      SkipFirstRun();
      if (c.done) Prefs::set(*c.done, true);
    });
    w.begin(c.level);
    RbtnsHmCk* g = w.guide();
    // Reading a flag with a default would hide a missing one, so this asks whether the key itself
    // is stored.
    for (auto k : {keys::ShowedRM, keys::ShowedRC, keys::ShowedRH, keys::ShowedRK})
      EXPECT_TRUE(Prefs::has(k)) << k.name << " is written at the level start";
    // The checks at 0.45 s and 0.55 s enclose the half-second delay.
    w.run(0.45f);
    EXPECT_FALSE(g->RHelpPanel->activeSelf());
    EXPECT_FALSE(g->RHelpShow);
    w.run(0.1f);
    // No guide here: wait another second for a late one, then show that the wheel takes words.
    if (!c.copy) {
      w.run(1);
      EXPECT_FALSE(g->RHelpPanel->activeSelf());
      EXPECT_FALSE(g->RHelpShow);
      ASSERT_TRUE(w.g->drag(c.word));
      EXPECT_EQ(w.found(), 1);
      continue;
    }
    EXPECT_TRUE(g->RHelpPanel->showing());
    EXPECT_TRUE(g->RHelpShow);
    EXPECT_TRUE(w.dialogs()->IsOpen(g->RHelpPanel));
    GameObject* copy = g->*c.copy;
    EXPECT_TRUE(copy->showing());
    ExpectOver(copy, g->*c.real);
    EXPECT_TRUE((g->*c.text)->showing());
    // The hint copy is a whole menu, and the hand's end points belong to its main button rather
    // than to the copy itself.
    GameObject* target = copy == g->HelpBtn ? copy->find("MainButton") : copy;
    ExpectPointsAt(g->*c.hand, target);
    for (Field other : {&RbtnsHmCk::MamoriyatBtn, &RbtnsHmCk::ChengeBtn, &RbtnsHmCk::KalamatBtn, &RbtnsHmCk::HelpBtn}) {
      if (other != c.copy) {
        EXPECT_FALSE((g->*other)->activeSelf());
      }
    }
    ASSERT_TRUE(w.g->drag(c.word));
    EXPECT_EQ(w.found(), 0) << "the overlay holds the wheel";
    // The hint guide goes on over several taps and stores its flag later, which its own test
    // follows.
    if (!c.flag) continue;

    EXPECT_FALSE(Prefs::get(*c.flag));
    ASSERT_TRUE(w.press(copy));
    EXPECT_TRUE(Prefs::get(*c.flag));
    EXPECT_FALSE(g->RHelpShow);
    EXPECT_FALSE(g->RHelpPanel->activeSelf());
    EXPECT_FALSE(w.dialogs()->IsOpen(g->RHelpPanel));
    EXPECT_FALSE((g->*c.hand)->activeSelf());
    // The missions copy opens a panel, which is a window too, so the wheel is not tried in this
    // branch. The shuffle copy leaves no window open and the wheel must work again.
    if (c.flag == &keys::ShowedRM) {
      auto* m = w.g->s.findComponent<Mamoriyatha>(true);
      EXPECT_TRUE(m->ShowMamoriyat) << "the missions panel opened";
      EXPECT_TRUE(w.dialogs()->IsOpen(m->MamoriyatPanel));
    } else {
      EXPECT_FALSE(w.dialogs()->windowShow);
      w.run(1);
      ASSERT_TRUE(w.g->drag(c.word));
      EXPECT_EQ(w.found(), 1) << "the wheel is back";
    }

    // Done: the next start of the level shows nothing.
    w.begin(c.level);
    w.run(1);
    EXPECT_FALSE(g->RHelpPanel->activeSelf());
  }
}

// Left within the half second: the menu gets no overlay; the guide waits for the next start.
TEST(LevelGuides, ALevelLeftBeforeItsGuideOpensKeepsTheGuideForItsNextStart) {
  World w([] { SkipFirstRun(); });
  w.begin(2);
  // 0.3 s is inside the half second, so the overlay is still pending when the screen is switched
  // off.
  w.run(0.3f);
  w.g->screen->setActive(false);
  w.run(1);
  EXPECT_FALSE(w.guide()->RHelpShow);
  EXPECT_FALSE(w.dialogs()->IsOpen(w.guide()->RHelpPanel));
  // Leaving early must not mark the guide as done, or the next start would skip it.
  EXPECT_FALSE(Prefs::get(keys::ShowedRM));
  w.begin(2);
  w.run(0.6f);
  EXPECT_TRUE(w.guide()->RHelpPanel->showing());
}

TEST(LevelGuides, TheHintGuideGivesBothHintsFreeThenEndsAtTheSuggestionItem) {
  World w([] {
    SkipFirstRun();
    // 100 coins cover the letter hint at 45 but not the letter count at 120, so an unchanged purse
    // shows that both were free.
    Prefs::set(keys::Coin, 100);
  });
  w.begin(5);
  w.run(0.6f);
  RbtnsHmCk* g = w.guide();
  ASSERT_TRUE(g->RHelpShow);
  GameObject* main = g->HelpBtn->find("MainButton");
  EXPECT_FALSE(g->HelpBtn1->showing()) << "the copy's items open with it";

  ASSERT_TRUE(w.press(main));
  // The real button is hidden while its copy is open, so the player sees one menu and not two; the
  // last step brings it back.
  EXPECT_FALSE(g->MainHelpBtn->activeSelf());
  EXPECT_FALSE(main->find("Icon")->activeSelf());
  EXPECT_FALSE(World::interactable(main));
  EXPECT_TRUE(g->txtRH1->showing());
  EXPECT_FALSE(g->txtRH->activeSelf());
  EXPECT_FALSE(g->HandDown->activeSelf());
  EXPECT_TRUE(g->HelpBtn1->showing());
  w.run(0.33f);
  // Until the hand arrives the item keeps its usual price and cannot be tapped, so no coins can be
  // spent by a quick tap.
  EXPECT_FALSE(World::interactable(g->HelpBtn1)) << "the hand comes 0.4 s after the tap";
  EXPECT_EQ(w.price(g->HelpBtn1), "-45");
  w.run(0.07f);
  EXPECT_EQ(w.price(g->HelpBtn1), "رایگان");
  EXPECT_TRUE(World::interactable(g->HelpBtn1));
  ExpectPointsAt(g->HandRight, g->HelpBtn1);

  // The letter hint, free.
  ASSERT_TRUE(w.press(g->HelpBtn1));
  EXPECT_EQ(CoinManager::instance->Coins(), 100);
  EXPECT_EQ(Prefs::get(keys::Coin), 100);
  EXPECT_EQ(Prefs::get(keys::BuyChar, 5), 1) << "a letter was given";
  // The flag is stored at the first free letter, before the remaining steps have been shown.
  EXPECT_TRUE(Prefs::get(keys::ShowedRH));
  EXPECT_FALSE(g->txtRH1->activeSelf());
  w.run(0.45f);
  EXPECT_FALSE(g->txtRH2->activeSelf());
  w.run(0.1f);
  EXPECT_TRUE(g->txtRH2->showing());
  EXPECT_EQ(w.price(g->HelpBtn2), "رایگان");
  EXPECT_TRUE(World::interactable(g->HelpBtn2));
  // Only the item the hand points at can be tapped, which keeps the steps in order and the free
  // letter to one.
  EXPECT_FALSE(World::interactable(g->HelpBtn1));
  ExpectPointsAt(g->HandRight, g->HelpBtn2);

  // The letter-count hint, free; then both prices are back.
  ASSERT_TRUE(w.press(g->HelpBtn2));
  EXPECT_EQ(CoinManager::instance->Coins(), 100);
  EXPECT_TRUE(Prefs::get(keys::ShowNumberChar, 5));
  EXPECT_TRUE(g->txtRH3->showing());
  EXPECT_FALSE(g->txtRH2->activeSelf());
  EXPECT_EQ(w.price(g->HelpBtn1), "-45");
  EXPECT_EQ(w.price(g->HelpBtn2), "-120");
  // The count hint is used up and the suggestion item is next; the old prices return now although
  // the guide is still open.
  EXPECT_FALSE(World::interactable(g->HelpBtn2));
  EXPECT_TRUE(World::interactable(g->HelpBtn3));
  ExpectPointsAt(g->HandRight, g->HelpBtn3);

  // The suggestion item ends the guide and gives the hint button back.
  ASSERT_TRUE(w.press(g->HelpBtn3));
  EXPECT_FALSE(g->RHelpShow);
  EXPECT_FALSE(g->RHelpPanel->activeSelf());
  EXPECT_TRUE(g->MainHelpBtn->showing());
  EXPECT_FALSE(World::interactable(g->HelpBtn3));

  // From now on the letter hint costs its price.
  w.gm()->GetHelp();
  // 100 - 45 = 55.
  EXPECT_EQ(CoinManager::instance->Coins(), 55);
}

TEST(LevelGuides, ALetterBoughtInAnEarlierLevelLeavesTheHintGuidePending) {
  World w([] {
    SkipFirstRun();
    Prefs::set(keys::Coin, 100);
  });
  w.begin(3);
  w.run(0.7f);
  w.gm()->GetHelp();
  EXPECT_EQ(CoinManager::instance->Coins(), 55);
  // Buying a letter outside the guide takes the same GetHelp path but must not set the flag that
  // the guide's free letter sets.
  EXPECT_FALSE(Prefs::get(keys::ShowedRH));
  w.begin(5);
  w.run(0.6f);
  EXPECT_TRUE(w.guide()->RHelpShow);
  EXPECT_TRUE(w.guide()->HelpBtn->showing());
}

TEST(LevelGuides, TheFirstExtraWordEverOpensTheExtraWordsGuideAfterItLands) {
  for (bool doneBefore : {false, true}) {
    SCOPED_TRACE(doneBefore ? "guide done before" : "a new player");
    World w([&] {
      SkipFirstRun();
      // Here a first extra word is still found and counted, but the guide must stay away.
      if (doneBefore) Prefs::set(keys::ShowedRK, true);
    });
    w.begin(3);
    w.run(0.7f);
    RbtnsHmCk* g = w.guide();
    ASSERT_TRUE(w.g->drag("بیا"));
    EXPECT_EQ(Prefs::get(keys::numKalame1), 1);
    ASSERT_TRUE(w.g->drag("سبا"));  // a second one while the first is flying
    w.run(1.45f);  // the first has landed (1.08 s + 0.4 s)
    // The copy is switched on as the word lands, while the panel around it waits another half
    // second, so the two are checked apart.
    EXPECT_EQ(g->KalamatBtn->activeSelf(), !doneBefore);
    EXPECT_FALSE(g->RHelpPanel->activeSelf());
    w.run(0.45f);
    EXPECT_FALSE(g->RHelpPanel->activeSelf());
    w.run(0.1f);
    EXPECT_EQ(g->RHelpPanel->activeSelf(), !doneBefore);
    if (doneBefore) continue;

    EXPECT_TRUE(g->RHelpShow);
    EXPECT_TRUE(g->txtRK->showing());
    // The first word raised the guide, but the second was found before it opened and is already in
    // the number shown.
    EXPECT_EQ(g->txtBtnKalamat->text, "2") << "the level's count of extra words";
    ExpectOver(g->KalamatBtn, g->MainKalamatBtn);
    ExpectPointsAt(g->HandDown, g->KalamatBtn);
    ASSERT_TRUE(w.press(g->KalamatBtn));
    EXPECT_TRUE(Prefs::get(keys::ShowedRK));
    EXPECT_FALSE(g->RHelpShow);
    EXPECT_FALSE(g->RHelpPanel->activeSelf());
    auto* panel = g->MainKalamatBtn->get<KalamatEzafePanel>();
    EXPECT_TRUE(w.dialogs()->IsOpen(panel->KalamatEzafehPanle)) << "the extra-words panel opened";
  }
}

TEST(LevelGuides, Level21TellsOnceThatTheDailyChallengeIsOpen) {
  World w([] { SkipFirstRun(); });
  MessageBox* box = MessageBox::Instance;
  GameObject* frame = box->rectTransformBackMessageBox;
  // Both visits use one scene and one store, so the second finds the flag left by the first.
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit == 1 ? "first visit" : "next visit");
    w.begin(21);
    // Stored at the level start, before the box appears, so leaving within the half second still
    // uses up the only showing.
    EXPECT_TRUE(Prefs::get(keys::ShowPmStartGamerozane)) << "stored at once";
    w.run(0.45f);
    EXPECT_FALSE(frame->showing());
    w.run(0.1f);
    EXPECT_EQ(frame->showing(), visit == 1);
    EXPECT_FALSE(w.guide()->RHelpPanel->activeSelf()) << "no overlay";
    if (visit == 2) break;
    EXPECT_EQ(box->Header(), "چالش روزانه");
    EXPECT_EQ(box->Message(), "شما از مرحله 20 عبور کردید\nچالش روزانه برای شما باز شد");
    EXPECT_EQ(box->CenterButtonText(), "متوجه شدم");
    EXPECT_EQ(box->centerBtn->gameObject()->get<eng::Image>()->sprite, box->greenSprite);
    EXPECT_EQ(box->scoreCount, 0);
    EXPECT_FALSE(box->showSumCoinScore);
    // Closes the box through its button and gives it 1 s to go, so that the second visit cannot
    // mistake the old box for a new one.
    box->centerBtn->onClick.invoke();
    w.run(1);
  }
}

TEST(LevelGuides, ADailySubLevelNeverShowsAGuide) {
  World w([] {
    SkipFirstRun();
    // The daily flag, its words, the sub-level and the day are stored before the scene, so that
    // the level starts as a daily one.
    Prefs::set(keys::StartGameRozane, true);
    Prefs::set(keys::RozaneLevels, std::string("اسیب/اسیب/اسیب/اسیب/اسیب"));
    Prefs::set(keys::LevelRozaneName, 1);
    Prefs::set(keys::Day, 5);
    Prefs::set(keys::starCount, std::string("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"));
  });
  w.begin(keys::kDailyLevel);
  // Makes sure the guide object knows it is in the daily level; otherwise the silence below could
  // come from a failed start.
  ASSERT_EQ(w.guide()->LevelName, keys::kDailyLevel);
  // Three times the half-second delay, enough for an overlay or the level-21 note to have
  // appeared.
  w.run(1.5f);
  EXPECT_FALSE(w.guide()->RHelpPanel->activeSelf());
  EXPECT_FALSE(w.guide()->RHelpShow);
  EXPECT_FALSE(MessageBox::Instance->rectTransformBackMessageBox->showing());
}
