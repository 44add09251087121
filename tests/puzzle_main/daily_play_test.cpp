// Daily play on the game screen: the sub-level table, scoring and its clamp at the target, the
// grid of found words, the daily hint and its restore, and the win stored the moment it
// happens.
#include <gtest/gtest.h>

#include "puzzle/GmMaker.h"
#include "puzzle/WinMenuManager.h"
#include "tests/puzzle_main/GameFixture.h"

using fixture::Game;
using fixture::Resources;

namespace {

// The fixture dictionary spells these from "اسیب" (2 letters and up), in its order:
// اب بس اسب ابی سیب یاس اسیب بیا سبا (and "سیب" a second time).
constexpr const char* kSource = "اسیب";

void StoreDay(int subLevel, int score = 0, const std::string& stars = "") {
  Prefs::set(keys::StartGameRozane, true);
  Prefs::set(keys::RozaneLevels, std::string("اسیب/اسیب/اسیب/اسیب/اسیب"));
  Prefs::set(keys::LevelRozaneName, subLevel);
  Prefs::set(keys::Emteyaz, score);
  Prefs::set(keys::Day, 5);
  Prefs::set(keys::starCount, stars.empty() ? std::string("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0")
                                            : stars);
}

// The words that have a row, in row order, as their rows show them (every cell made).
std::vector<std::string> Rows(GameManager* gm) {
  std::vector<std::string> out;
  for (auto& r : gm->Array_GmMaker)
    if (r) out.push_back(r->get<GmMaker>()->Answer);
  return out;
}

std::string Shown(GameManager* gm, int row) {
  std::string out;
  eng::GameObject* cells = gm->Array_GmMaker[row]->child(0);
  for (int i = 0; i < cells->childCount(); ++i)
    if (cells->child(i)->name == "Show") out += cells->child(i)->find("Text")->get<eng::Text>()->text;
  return out;
}

std::string Tedad(GameManager* gm) {
  return gm->SliderRozane->gameObject()->find("Tedad")->get<eng::Text>()->text;
}

struct Daily {
  Resources res;
  std::unique_ptr<Game> g;
  explicit Daily(int subLevel, int score = 0, const std::string& stars = "") {
    Prefs::useInMemory();
    StoreDay(subLevel, score, stars);
    g = std::make_unique<Game>(res.dir);
    g->start(keys::kDailyLevel);
  }
  GameManager* gm() { return g->gm; }
};

}  // namespace

TEST(DailyPlay, SubLevelTableAndPoints) {
  struct Case {
    int k, minLetters, target;
    const char* toast;
    const char* star;
  };
  const Case cases[] = {
      {1, 2, 40, nullptr, "1"},
      {2, 3, 50, "کلمه 3 و 4 حرفی بسازید", nullptr},
      {3, 3, 70, "کلمه 3 تا 5 حرفی بسازید", "2"},
      {4, 4, 100, "کلمه 4 تا 6 حرفی بسازید", nullptr},
      {5, 4, 140, "کلمه 4 تا 7 حرفی بسازید", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    const auto& s = GameManager::SubLevelRozane(c.k);
    EXPECT_EQ(s.minLetters, c.minLetters);
    EXPECT_EQ(s.target, c.target);
    EXPECT_STREQ(s.toast ? s.toast : "", c.toast ? c.toast : "");
    EXPECT_STREQ(s.star ? s.star : "", c.star ? c.star : "");
  }
  const int points[][2] = {{1, 0}, {2, 10}, {3, 15}, {4, 20}, {5, 25}, {6, 30}, {7, 35}, {8, 0}};
  for (auto [letters, p] : points) EXPECT_EQ(GameManager::PointsRozane(letters), p) << letters;
}

TEST(DailyPlay, SubLevelStartsFromItsSourceWordWithAnEmptyGrid) {
  Daily d(1);
  GameManager* gm = d.gm();
  EXPECT_TRUE(gm->StartGameRozane);
  EXPECT_EQ(gm->AllAnswerRozane, std::vector<std::string>(5, kSource));
  // Shortest first, dictionary order among equals, "سیب" once although listed twice.
  EXPECT_EQ(gm->Answer, (std::vector<std::string>{"اب", "بس", "اسب", "ابی", "سیب", "یاس", "بیا", "سبا", "اسیب"}));
  EXPECT_EQ(gm->MaxEmteyaz, 40);
  EXPECT_TRUE(gm->SliderRozane->gameObject()->activeSelf());
  EXPECT_EQ(Tedad(gm), "0/40");
  EXPECT_TRUE(gm->Array_GmMaker.empty());
  EXPECT_EQ(d.g->keys().size(), 4u);
}

TEST(DailyPlay, WordsScoreByLengthAndShowInTheGridInSlotOrder) {
  Daily d(1);
  GameManager* gm = d.gm();
  ASSERT_TRUE(d.g->drag("اسب"));
  d.g->run(0.6f);
  EXPECT_EQ(gm->Emteyaz, 15);
  EXPECT_EQ(Prefs::get(keys::Emteyaz), 15);
  EXPECT_EQ(Tedad(gm), "15/40");
  ASSERT_TRUE(d.g->drag("اب"));
  d.g->run(0.6f);
  EXPECT_EQ(gm->Emteyaz, 25);
  EXPECT_EQ(Rows(gm), (std::vector<std::string>{"آب", "اسب"}));
  EXPECT_EQ(Shown(gm, 0), "آب");
  EXPECT_EQ(Shown(gm, 1), "اسب");
  EXPECT_EQ(Prefs::get(keys::Javabha, keys::kDailyLevel), "اب,,اسب,,,,,,");

  // A repeated word scores nothing; a dictionary word that is no answer is simply wrong.
  d.g->sounds();
  d.g->judge("اب");
  EXPECT_EQ(gm->Emteyaz, 25);
  EXPECT_EQ(d.g->sounds(), std::vector<std::string>{"word_tekrari"});
}

TEST(DailyPlay, ShortWordsInLaterSubLevelsOnlyToast) {
  Daily d(2);
  GameManager* gm = d.gm();
  d.g->sounds();
  d.g->judge("اب");
  EXPECT_EQ(gm->Emteyaz, 0);
  EXPECT_TRUE(d.g->sounds().empty());
  ASSERT_TRUE(gm->Msg);
  EXPECT_EQ(gm->Msg->text, "کلمه 3 و 4 حرفی بسازید");
}

// Sub-level 1 has no short-word toast: a word of one letter is simply wrong (miss sound,
// wrong colour, the streak reset), where sub-level 2's short word only toasts.
TEST(DailyPlay, OneLetterWordInSubLevelOneIsWrong) {
  Daily d(1);
  GameManager* gm = d.gm();
  gm->CountForTashvigh = 2;
  d.g->sounds();
  d.g->judge("ا");
  EXPECT_EQ(d.g->sounds(), std::vector<std::string>{"miss_word"});
  EXPECT_EQ(d.g->bubbleColor(), TextPreview::instance->wrongColorBackText);
  EXPECT_EQ(gm->CountForTashvigh, 0);
  EXPECT_EQ(gm->Emteyaz, 0);
}

// The letter-count hint bought for a sub-level is that sub-level's: its key goes with the win.
TEST(DailyPlay, LetterCountHintEndsWithItsSubLevel) {
  Prefs::useInMemory();
  Daily d(1, 35);
  Prefs::set(keys::ShowNumberChar, keys::kDailyLevel, true);
  d.g->judge("اسیب");
  ASSERT_TRUE(d.gm()->WinGMR);
  EXPECT_FALSE(Prefs::has(keys::ShowNumberChar, keys::kDailyLevel));
}

// A stored score at or past the target (or below 0) is read below it: no word wins the
// sub-level without scoring.
TEST(DailyPlay, StoredScoreIsReadBelowTheTarget) {
  struct Case {
    int stored, read;
  };
  for (const Case c : {Case{50, 49}, Case{2000000000, 49}, Case{-30, 0}, Case{20, 20}}) {
    SCOPED_TRACE(c.stored);
    Daily d(2, c.stored);
    EXPECT_EQ(d.gm()->Emteyaz, c.read);
    EXPECT_EQ(Tedad(d.gm()), std::to_string(c.read) + "/50");
    EXPECT_FALSE(d.gm()->WinGMR);
  }
}

TEST(DailyPlay, ScoreStopsAtTheTargetAndTheWinIsStoredAtOnce) {
  // Sub-level 3 with 60 points: a 4-letter word makes 80, kept at 70, and wins.
  Daily d(3, 60, "0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  GameManager* gm = d.gm();
  const int coins = CoinManager::instance->Coins();
  d.g->judge("اسیب");
  EXPECT_EQ(gm->Emteyaz, 70);
  EXPECT_EQ(gm->ValueIncrace, 10);
  EXPECT_TRUE(gm->WinGMR);
  // Before any panel or flight: the day's stars, the next sub-level, the coins.
  EXPECT_EQ(Prefs::get(keys::starCount), "0,0,0,0,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(Prefs::get(keys::LevelRozaneName), 4);
  EXPECT_EQ(Prefs::get(keys::Emteyaz), 0);
  EXPECT_FALSE(Prefs::has(keys::Javabha, keys::kDailyLevel));
  EXPECT_EQ(CoinManager::instance->Coins(), coins + 8);
  EXPECT_EQ(CoinManager::instance->ShownCoins(), coins);  // the coins show when they land

  d.g->run(1);
  EXPECT_TRUE(gm->winMenuManager->winPanel->showing());
  EXPECT_EQ(gm->LevelRozaneName, 4);
  d.g->run(6);
  EXPECT_EQ(CoinManager::instance->ShownCoins(), coins + 8);
  EXPECT_EQ(CoinManager::instance->Coins(), coins + 8);  // paid once
}

TEST(DailyPlay, WinOfEachSubLevelWritesItsStar) {
  const char* before = "0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  struct Case {
    int k;
    const char* entry;  // day 5's stars after the win
  };
  const Case cases[] = {{1, "1"}, {2, "1"}, {4, "1"}, {5, "3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    Daily d(c.k, GameManager::SubLevelRozane(c.k).target - 5, before);
    d.g->judge("اسیب");
    std::string want = before;
    want[8] = c.entry[0];
    EXPECT_EQ(Prefs::get(keys::starCount), want);
    EXPECT_EQ(Prefs::get(keys::LevelRozaneName), c.k + 1);
  }
}

TEST(DailyPlay, HintBuysLettersOneAPressAndTheLastEntersTheWord) {
  Daily d(1);
  GameManager* gm = d.gm();
  CoinManager::instance->Coins(200);
  gm->GetHelp();  // the shortest unfound answer: "اب"
  d.g->run(0.3f);
  EXPECT_EQ(CoinManager::instance->Coins(), 155);
  EXPECT_EQ(Prefs::get(keys::HelpAnswerSelected), "آب");
  EXPECT_EQ(Prefs::get(keys::HelpAnswerSelectedShow), 1);
  ASSERT_EQ(Rows(gm), std::vector<std::string>{"آب"});
  EXPECT_EQ(Shown(gm, 0), "آ");
  EXPECT_EQ(gm->Emteyaz, 0);

  gm->GetHelp();
  d.g->run(0.3f);
  EXPECT_EQ(CoinManager::instance->Coins(), 110);
  EXPECT_FALSE(Prefs::has(keys::HelpAnswerSelected));
  EXPECT_EQ(gm->Emteyaz, 10);
  EXPECT_EQ(Shown(gm, 0), "آب");
  // Typing it now is a repeated word.
  d.g->judge("اب");
  EXPECT_EQ(gm->Emteyaz, 10);

  // Exactly the price buys a letter; one coin fewer gets a toast and nothing.
  CoinManager::instance->Coins(45);
  gm->GetHelp();
  d.g->run(0.3f);
  EXPECT_EQ(CoinManager::instance->Coins(), 0);
  EXPECT_EQ(Prefs::get(keys::HelpAnswerSelectedShow), 1);
  EXPECT_TRUE(Prefs::has(keys::HelpAnswerSelected));
  Prefs::remove(keys::HelpAnswerSelected);
  Prefs::set(keys::HelpAnswerSelectedShow, 0);
  CoinManager::instance->Coins(44);
  gm->GetHelp();
  EXPECT_EQ(CoinManager::instance->Coins(), 44);
  EXPECT_EQ(gm->Msg->text, "تعداد سکه هاي شما کافي نيست");
  EXPECT_FALSE(Prefs::has(keys::HelpAnswerSelected));
}

TEST(DailyPlay, PendingHintSurvivesLeavingAndTypingItScoresIt) {
  Resources res;
  Prefs::useInMemory();
  StoreDay(1);
  {
    Game g(res.dir);
    g.start(keys::kDailyLevel);
    CoinManager::instance->Coins(200);
    g.gm->GetHelp();
    g.run(0.3f);
    ASSERT_TRUE(g.drag("اسب"));
    g.run(0.5f);
    EXPECT_EQ(Prefs::get(keys::HelpAnswerSelectedShow), 1);
  }
  Game g(res.dir);
  g.start(keys::kDailyLevel);
  g.run(0.3f);
  GameManager* gm = g.gm;
  EXPECT_EQ(gm->Emteyaz, 15);
  ASSERT_EQ(Rows(gm), (std::vector<std::string>{"آب", "اسب"}));
  EXPECT_EQ(Shown(gm, 0), "آ");  // the bought letter only
  EXPECT_EQ(Shown(gm, 1), "اسب");
  g.judge("اب");
  EXPECT_EQ(gm->Emteyaz, 25);
  EXPECT_FALSE(Prefs::has(keys::HelpAnswerSelected));
  EXPECT_EQ(Prefs::get(keys::HelpAnswerSelectedShow), 0);
}

TEST(DailyPlay, HintRowIsFoundByItsSlotWhatEverItsDisplaySpelling) {
  // The fixture's second line for "سیب" shows as "سیب دوم": a pending word shown with a blank
  // leads to the slot of its matching word; its row (drawn "سیب") shows the bought letters
  // only, not the whole word.
  Resources res;
  Prefs::useInMemory();
  StoreDay(1);
  Prefs::set(keys::HelpAnswerSelected, std::string("سیب دوم"));
  Prefs::set(keys::HelpAnswerSelectedShow, 2);
  Game g(res.dir);
  g.start(keys::kDailyLevel);
  g.run(0.3f);
  EXPECT_EQ(g.gm->HelpSlotRozane, 4);
  ASSERT_EQ(Rows(g.gm), std::vector<std::string>{"سیب"});
  EXPECT_EQ(Shown(g.gm, 0), "سی");

  // A pending word that is no answer of the sub-level is ignored and charges nothing.
  Prefs::set(keys::HelpAnswerSelected, std::string("کشف"));
  CoinManager::instance->Coins(100);
  g.gm->GetHelp();
  EXPECT_EQ(CoinManager::instance->Coins(), 100);
}

TEST(DailyPlay, HintWithEveryAnswerInTheGridDoesNothing) {
  Daily d(1);
  GameManager* gm = d.gm();
  for (std::size_t i = 0; i < gm->AnswerEnter.size(); ++i) gm->AnswerEnter[i] = gm->Answer[i];
  CoinManager::instance->Coins(100);
  gm->GetHelp();
  EXPECT_EQ(CoinManager::instance->Coins(), 100);
  EXPECT_FALSE(Prefs::has(keys::HelpAnswerSelected));
}

TEST(DailyPlay, SavedWordsOfAnotherListAreDropped) {
  Resources res;
  Prefs::useInMemory();
  StoreDay(1, 10);
  Prefs::set(keys::Javabha, keys::kDailyLevel, std::string("اب,,"));
  Game g(res.dir);
  g.start(keys::kDailyLevel);
  EXPECT_TRUE(g.gm->AnswerEnterRozane.empty());
  EXPECT_EQ(Prefs::get(keys::Javabha, keys::kDailyLevel), "");
}

TEST(DailyPlay, DamagedStarRecordOrDayIsNoReadOutOfRange) {
  const char* records[] = {"", "1,2", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9"};
  for (const char* r : records) {
    SCOPED_TRACE(r);
    Resources res;
    Prefs::useInMemory();
    StoreDay(1, 35);
    Prefs::set(keys::starCount, std::string(r));
    Prefs::set(keys::Day, 40);
    Game g(res.dir);
    g.start(keys::kDailyLevel);
    g.judge("اسب");
    EXPECT_TRUE(g.gm->WinGMR);
    EXPECT_EQ(Prefs::get(keys::starCount), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  }
}

TEST(DailyPlay, MedalsArePaidWhenTheMonthReachesSixTwentySixFiftyAndSeventyEight) {
  struct Case {
    int before;  // the month's stars before the win
    int k;       // the sub-level won
    int coins;   // what the win pays
    const char* goal;  // the goal text at the end, "" none
    int medals;        // medals standing at the end
    bool medalPanel;
  };
  const Case cases[] = {
      {5, 1, 6 + 30, "6/26", 1, true},     {6, 1, 6, "7/26", 1, false},   {25, 5, 10 + 40, "26/50", 2, true},
      {30, 3, 8, "31/50", 2, false},       {49, 3, 8 + 60, "50/78", 3, true}, {77, 5, 10 + 100, "", 4, true},
      {78, 1, 6, "", 4, false},            {4, 2, 7, "4/6", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " stars, sub-level " + std::to_string(c.k));
    // Day 5 holds what the day had before this win; the other days make up the total.
    const int today = c.k == 1 ? 0 : c.k <= 3 ? 1 : 2;
    std::vector<int> stars(31, 0);
    stars[4] = today;
    int rest = c.before - today;
    for (int d = 0; d < 31 && rest > 0; ++d)
      if (d != 4) {
        stars[std::size_t(d)] = std::min(3, rest);
        rest -= stars[std::size_t(d)];
      }
    std::string rec;
    for (int s : stars) rec += (rec.empty() ? "" : ",") + std::to_string(s);
    Daily d(c.k, GameManager::SubLevelRozane(c.k).target - 5, rec);
    GameManager* gm = d.gm();
    ASSERT_EQ(gm->winMenuManager->SumStar, c.before);
    const int coins = CoinManager::instance->Coins();
    d.g->judge("اسیب");
    EXPECT_EQ(CoinManager::instance->Coins(), coins + c.coins);  // stored at the win
    bool medalPanel = false;
    for (int i = 0; i < 12 * 60; ++i) {
      d.g->step();
      medalPanel = medalPanel || gm->winMenuManager->MedalRewardPanel->activeSelf();
    }
    EXPECT_EQ(medalPanel, c.medalPanel);
    EXPECT_EQ(CoinManager::instance->ShownCoins(), coins + c.coins);
    WinMenuManager* w = gm->winMenuManager;
    int medals = 0;
    for (eng::GameObject* m : w->Medal) medals += m->activeSelf() && m->localScale().y > 1.3f;
    EXPECT_EQ(medals, c.medals);
    std::string goal;
    for (eng::GameObject* t : w->txtGole)
      if (t->activeSelf()) goal = t->get<eng::Text>()->text;
    EXPECT_EQ(goal, c.goal);
    EXPECT_TRUE(w->btnResumGameRozane->gameObject()->activeSelf());
  }
}
