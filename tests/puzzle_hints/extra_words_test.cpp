// Extra words (stored list, counts, the flying word and its counter, the panel) and the
// encouragement badge for streaks of answers.
#include <gtest/gtest.h>

#include "HintsWorld.h"

using hints::World;

namespace {

int ChildCount(eng::GameObject* o) { return o->childCount(); }

}  // namespace

TEST(ExtraWords, FirstOnAFreshInstallIsStoredCountedAndFlownToItsButton) {
  hints::Data d;
  World w(d);
  RbtnsHmCk* guide = w.managers->add<RbtnsHmCk>();
  guide->enabled = false;  // its own step would take the raised flag at once
  w.start(3);
  EXPECT_TRUE(Prefs::has(keys::numKalame1));
  EXPECT_EQ(Prefs::get(keys::KalamatInLevel, 3), " ");
  EXPECT_EQ(w.counter(), "0");
  w.sounds();

  w.judge("اب");
  EXPECT_EQ(w.sounds(), std::vector<std::string>{"kalame_ezafe"});
  EXPECT_EQ(TextPreview::instance->GetText(), "آب");
  EXPECT_EQ(w.bubbleColor(), TextPreview::instance->validColorBackText);
  EXPECT_EQ(Prefs::get(keys::FindsKalamatEzafi), "اب");
  EXPECT_EQ(w.gm->FindsKalamatEzafi, std::vector<std::string>{"اب"});
  EXPECT_EQ(Prefs::get(keys::numKalame1), 1);
  EXPECT_EQ(Prefs::get(keys::numKalamateInLevel, 3), 1);
  EXPECT_EQ(Prefs::get(keys::KalamatInLevel, 3), "آب");

  eng::GameObject* flying = w.at("TextAnimParent");
  ASSERT_EQ(ChildCount(flying), 1);
  eng::GameObject* word = flying->child(0);
  EXPECT_EQ(word->get<eng::Text>()->text, "آب");
  w.run(1.1f);
  const eng::Vec3 at = word->position(), button = w.at("LeftButton")->position();
  EXPECT_NEAR(at.x, button.x, 0.01f);
  EXPECT_NEAR(at.y, button.y, 0.01f);
  EXPECT_EQ(w.counter(), "0") << "the counter waits for the word";
  EXPECT_FALSE(guide->FindKalame);
  w.run(0.4f);
  EXPECT_EQ(w.counter(), "1");
  EXPECT_TRUE(guide->FindKalame) << "the first extra word ever has landed";
  EXPECT_EQ(ChildCount(flying), 0);

  // A second one joins the list; it is not the first, so no guide.
  guide->FindKalame = false;
  w.judge("تاک");
  w.run(1.6f);
  EXPECT_EQ(Prefs::get(keys::FindsKalamatEzafi), "اب,تاک");
  EXPECT_EQ(Prefs::get(keys::KalamatInLevel, 3), "آب, تاک");
  EXPECT_EQ(Prefs::get(keys::numKalamateInLevel, 3), 2);
  EXPECT_EQ(w.counter(), "2");
  EXPECT_FALSE(guide->FindKalame);

  // Found before, in another level: only reported.
  w.start(4);
  w.sounds();
  w.judge("تاک");
  EXPECT_EQ(w.toast(), "کلمه تاک قبلا پيدا شده");
  EXPECT_TRUE(w.sounds().empty());
  EXPECT_EQ(w.bubbleColor(), TextPreview::instance->existColorBackText);
  EXPECT_EQ(Prefs::get(keys::numKalamateInLevel, 4), 0);
  EXPECT_EQ(Prefs::get(keys::numKalame1), 2);
  w.run(1.6f);
  EXPECT_EQ(w.counter(), "0");
}

TEST(ExtraWords, AWordLandingAfterTheNextLevelStartLeavesItsCounterAlone) {
  struct Case {
    const char* name;
    int next;
    const char* counter;  // the stored count of the level started
  } cases[] = {{"another level", 4, "0"}, {"the same level again", 3, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hints::Data d;
    World w(d);
    w.start(3);
    w.judge("اب");
    w.screen->setActive(false);  // left
    w.start(c.next);             // 0.6 s: still flying
    EXPECT_EQ(w.counter(), c.counter);
    w.run(1);
    EXPECT_EQ(w.counter(), c.counter);
    EXPECT_EQ(ChildCount(w.at("TextAnimParent")), 0);
  }
}

TEST(ExtraWords, TwoWordsInFlightOnAFreshInstallStillRaiseTheFirstWordGuide) {
  hints::Data d;
  World w(d);
  RbtnsHmCk* guide = w.managers->add<RbtnsHmCk>();
  guide->enabled = false;  // its own step would take the raised flag at once
  w.start(3);
  w.judge("اب");
  w.run(0.1f);
  w.judge("تاک");
  w.run(1.45f);
  EXPECT_EQ(w.counter(), "1");
  EXPECT_TRUE(guide->FindKalame);
}

TEST(ExtraWordsPanel, ShowsTheLevelsListAsAWindowAndClosesIntoItsButton) {
  hints::Data d;
  World w(d);
  RbtnsHmCk* guide = w.managers->add<RbtnsHmCk>();
  w.start(3);
  w.judge("اب");
  w.judge("تاک");
  w.menu()->ToggleMenu();
  guide->RHelpShow = true;  // opened from the extra-words guide

  eng::GameObject* frame = w.at("KalamatEzafe/KalamatEzafehPanle");
  auto* panel = w.at("LeftButton")->get<KalamatEzafePanel>();
  panel->ShowKalamatPanelInLevel();
  EXPECT_TRUE(Prefs::get(keys::ShowedRK));
  EXPECT_TRUE(DialogController::instance->windowShow) << "no words from the wheel meanwhile";
  EXPECT_TRUE(DialogController::instance->IsOpen(frame));
  EXPECT_FALSE(w.menu()->isExpanded);
  w.run(0.7f);
  EXPECT_TRUE(frame->showing());
  EXPECT_EQ(panel->txtKalamateInLevel->text, "آب, تاک");

  panel->ExitKalamatEzafe();
  EXPECT_FALSE(DialogController::instance->windowShow);
  w.run(0.7f);
  EXPECT_FALSE(frame->showing());
  EXPECT_FALSE(w.at("KalamatEzafe")->activeSelf());
}

TEST(Encouragement, ABadgeOnlyForStreaksWithAText) {
  hints::Data d;
  World w(d);
  w.start(3);
  const std::pair<int, const char*> cases[] = {
      {1, ""}, {2, "آفرین!!!"}, {3, "عالیه !!!"}, {5, "فوق العاده س!!!"}, {14, "گل کاشتی !!!"}, {15, ""}};
  for (auto [streak, text] : cases) {
    SCOPED_TRACE(streak);
    Tashvigh::Instance->txtTashvigh->text = "";
    Tashvigh::Instance->ShowTashvigh(streak);
    EXPECT_EQ(w.badge()->activeSelf(), *text != 0);
    EXPECT_EQ(w.badgeText(), text);
    w.run(1.7f);
    EXPECT_FALSE(w.badge()->activeSelf());
  }
}

TEST(Encouragement, StreaksOfNewAnswersAndWhatResetsThem) {
  hints::Data d;
  World w(d);
  w.start(8);
  auto answer = [&](const char* word) {
    w.judge(word);
    w.run(0.25f);  // the streak counts 0.2 s after the word
  };

  answer("سیب");
  EXPECT_FALSE(w.badge()->activeSelf());
  answer("یاس");
  ASSERT_TRUE(w.badge()->activeSelf());
  EXPECT_EQ(w.badgeText(), "آفرین!!!");
  answer("بیا");
  EXPECT_EQ(w.gm->CountForTashvigh, 3);
  EXPECT_EQ(w.badgeText(), "آفرین!!!") << "a badge on screen is not replaced";
  w.run(1.2f);  // 1.5 s since the badge showed, 0.2 s after the second answer
  EXPECT_TRUE(w.badge()->activeSelf());
  w.run(0.15f);
  EXPECT_FALSE(w.badge()->activeSelf());

  answer("سبی");  // an extra word
  answer("سیب");  // an answer again
  EXPECT_EQ(w.gm->CountForTashvigh, 3);
  answer("ببب");  // wrong
  EXPECT_EQ(w.gm->CountForTashvigh, 0);
  answer("ابی");
  EXPECT_FALSE(w.badge()->activeSelf());
  answer("سبا");
  EXPECT_EQ(w.badgeText(), "آفرین!!!");
  w.run(1.7f);
  answer("بسی");
  EXPECT_EQ(w.badgeText(), "عالیه !!!");
  w.run(1.7f);

  // The last answer wins 0.01 s after its release, before its streak counts.
  w.judge("اسیب");
  w.gm->startRoutine(w.gm->CheckWin());
  w.run(0.25f);
  EXPECT_TRUE(w.gm->Win);
  EXPECT_EQ(w.gm->CountForTashvigh, 4);
  EXPECT_FALSE(w.badge()->activeSelf());
}

// A streak ends with its level: the next level's first answer is the first of a new one.
TEST(Encouragement, TheNextLevelStartsANewStreak) {
  hints::Data d;
  World w(d);
  w.start(8);
  for (const char* word : {"سیب", "یاس"}) {
    w.judge(word);
    w.run(0.25f);
  }
  ASSERT_EQ(w.gm->CountForTashvigh, 2);
  w.run(1.7f);  // the badge is gone
  ASSERT_FALSE(w.badge()->activeSelf());
  w.gm->SetDefault(true);  // the next-level button
  w.run(0.6f);
  ASSERT_EQ(w.gm->LevelName, 9);
  w.judge("تاب");
  w.run(0.25f);
  EXPECT_EQ(w.gm->CountForTashvigh, 1);
  EXPECT_FALSE(w.badge()->activeSelf());
}

TEST(Encouragement, ABadgeCutShortByLeavingDoesNotComeBackWithTheNextLevel) {
  hints::Data d;
  World w(d);
  w.start(8);
  Tashvigh::Instance->ShowTashvigh(2);
  w.run(0.5f);
  w.screen->setActive(false);
  w.start(8);
  EXPECT_FALSE(w.badge()->activeSelf());
  Tashvigh::Instance->ShowTashvigh(3);
  EXPECT_EQ(w.badgeText(), "عالیه !!!");
  EXPECT_TRUE(w.badge()->activeSelf());
}
