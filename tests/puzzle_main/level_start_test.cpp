// Level table and dictionary loading, the set-up of a level and its saved answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "ads/AdsManager.h"
#include "puzzle/GmMaker.h"
#include "puzzle/WinMenuManager.h"
#include "tests/puzzle_main/GameFixture.h"

using fixture::Game;
using fixture::Resources;

namespace {


std::vector<std::string> KeyLetters(const Game& g) {
  std::vector<std::string> out;
  for (auto* k : g.keys()) out.push_back(k->find("Text")->get<eng::Text>()->text);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> Letters(const std::string& w) {
  std::vector<std::string> out;
  for (char32_t c : GetAllWord::Decode(w)) out.push_back(GetAllWord::Encode(std::u32string(1, c)));
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(LevelTable, ShippedTableAndDictionaryLoad) {
  Prefs::useInMemory();
  eng::Paths::setResourceFolder({});
  GameManager gm;
  gm.SetAllAnswer();
  ASSERT_EQ(gm.AllAnswer.size(), 910u);
  EXPECT_EQ(gm.AllAnswer[0], "اب,بس,اسب");
  EXPECT_TRUE(gm.LoadKalamat());
  EXPECT_EQ(gm.KalamatEzafi.size(), gm.KalamatEzafiShow.size());
  EXPECT_GE(gm.KalameIndex("اسب"), 0);
}

TEST(LevelTable, DictionaryKeepsEveryLineAndShowsAWordByItsFirstLine) {
  Resources r(false);
  fixture::WriteFile(r.dir / "Kalamat/Words.txt", "اب\r\n  سیب \n\nسیب\n");
  fixture::WriteFile(r.dir / "Kalamat/WordsShow.txt", "آب\r\nسیب\n\nسیب دوم\n");
  eng::Paths::setResourceFolder(r.dir);
  GameManager gm;
  EXPECT_TRUE(gm.LoadKalamat());
  EXPECT_EQ(gm.KalamatEzafi, (std::vector<std::string>{"اب", "سیب", "", "سیب", ""}));
  EXPECT_EQ(gm.KalameShow("سیب"), "سیب");
  EXPECT_EQ(gm.KalameShow("اب"), "آب");
  EXPECT_EQ(gm.KalameShow("کتاب"), "کتاب");  // not a dictionary word: shown as it is
  eng::Paths::setResourceFolder({});
}

// Broken data never crashes the game: the fault goes to the log and a red message box says
// that the game's data could not be read.
TEST(LevelTable, UnreadableDataIsReportedNotFatal) {
  struct Case {
    const char* name;
    const char* levels;  // nullptr: no file
    const char* words;
    const char* shown;
  };
  const Case cases[] = {
      {"no level table", nullptr, "اب\n", "آب\n"},
      {"short level table", "اب,بس,اسب\n", "اب\n", "آب\n"},
      {"no matching list", "-", nullptr, "آب\n"},
      {"no display list", "-", "اب\n", nullptr},
      {"lists of different lengths", "-", "اب\nبس\n", "آب\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::useInMemory();
    Resources r(false);
    std::string table;
    for (int k = 0; k < 910; ++k) table += "اب,بس,اسب\n";
    if (c.levels) fixture::WriteFile(r.dir / "levels.txt", std::string(c.levels) == "-" ? table : c.levels);
    if (c.words) fixture::WriteFile(r.dir / "Kalamat/Words.txt", c.words);
    if (c.shown) fixture::WriteFile(r.dir / "Kalamat/WordsShow.txt", c.shown);
    const std::size_t logged = eng::recentLogLines().size();
    Game g(r.dir);
    g.run(0.6f);
    const auto& lines = eng::recentLogLines();
    EXPECT_TRUE(std::any_of(lines.begin() + std::min(logged, lines.size()), lines.end(),
                            [](const std::string& l) { return l.rfind("game data:", 0) == 0; }));
    MessageBox* box = MessageBox::Instance;
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->rectTransformBackMessageBox->showing());
    EXPECT_EQ(box->Header(), "کوروان");
    EXPECT_EQ(box->Message(), "اطلاعات بازی خوانده نشد");
    EXPECT_EQ(box->centerBtn->target()->sprite, box->redSprite);

    // A level start without a table sets nothing up and makes no keys.
    if (!c.levels || std::string(c.levels) != "-") {
      g.start(1);
      EXPECT_TRUE(g.gm->Answer.empty());
      EXPECT_TRUE(g.keys().empty());
    }
  }
}

// Every line is checked when the table is read; one bad line anywhere makes the whole table
// count as missing: the fault logged with its line, the red message, nothing to play.
TEST(LevelTable, BadLinesAreRefusedLikeAMissingTable) {
  std::string manyAnswers;
  for (int i = 0; i < 2000; ++i) manyAnswers += "اب,";
  manyAnswers += "اسب";
  struct Case {
    const char* name;
    std::string line;
  };
  const Case cases[] = {
      {"an answer the wheel cannot spell", "اب,سیب,اسب"},
      {"a letter more often than on the wheel", "اب,بسب,اسب"},
      {"a duplicate answer", "اب,بس,اب,اسب"},
      {"an extra field", "اب,بس,اسب\t12"},
      {"a separator at the end", "اب,بس,اسب,"},
      {"an empty answer", "اب,,اسب"},
      {"an empty wheel word", "اب,بس,"},
      {"invalid UTF-8", "اب,بس\xff,اسب"},
      {"a cut-off letter", "اب,بس,اس\xd8"},
      {"a NUL byte", std::string("اب,ب\0س,اسب", sizeof("اب,ب\0س,اسب") - 1)},
      {"2,000 answers", manyAnswers},
      {"two answers", "بس,اسب"},
      {"sixteen answers", "اب,اد,ار,از,بد,بر,بز,دز,رز,دب,با,دا,را,زا,رب,ابدرز"},
      {"a one-letter answer", "ا,بس,اسب"},
      {"an eight-letter wheel", "اب,تب,ابتثجحخد"},
      {"the last answer not the longest", "اب,اسب,بس"},
      {"Arabic yeh", "اب,بي,ابي"},
      {"alef with madda", "آب,بس,آسب"},
      {"Arabic kaf", "كف,شك,كفش"},
      {"a blank inside", "اب,بس,اس ب"},
      {"a zero-width non-joiner", "اب,بس,اس\u200cب"},
      {"an empty line", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::useInMemory();
    Resources r(false);
    std::string table;
    for (int k = 1; k <= GameManager::kLevelCount; ++k) table += (k == 17 ? c.line : "ابی,سیب,اسیب") + "\n";
    fixture::WriteFile(r.dir / "levels.txt", table);
    fixture::WriteFile(r.dir / "Kalamat/Words.txt", "اب\n");
    fixture::WriteFile(r.dir / "Kalamat/WordsShow.txt", "آب\n");
    const std::size_t logged = eng::recentLogLines().size();
    Game g(r.dir);
    g.run(0.6f);
    const auto& lines = eng::recentLogLines();
    EXPECT_TRUE(std::any_of(lines.begin() + std::min(logged, lines.size()), lines.end(), [](const std::string& l) {
      return l.rfind("game data: level table", 0) == 0;
    }));
    EXPECT_TRUE(g.gm->AllAnswer.empty());
    MessageBox* box = MessageBox::Instance;
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->rectTransformBackMessageBox->showing());
    EXPECT_EQ(box->Message(), "اطلاعات بازی خوانده نشد");
    EXPECT_EQ(box->centerBtn->target()->sprite, box->redSprite);
    for (int level : {1, 17}) {
      g.start(level);
      EXPECT_TRUE(g.gm->Answer.empty()) << level;
      EXPECT_TRUE(g.keys().empty()) << level;
    }
  }
}

// Slots lie counter-clockwise from the top, every 360/n degrees, 170 from the wheel's centre
// in its own space; one key per letter of the last answer, each tilted a whole number of
// degrees in -10..9.
TEST(LevelStart, WheelSlotsAndKeys) {
  for (int level : {1, 538}) {
    SCOPED_TRACE(level);
    Prefs::useInMemory();
    Resources r;
    Game g(r.dir);
    g.start(level);
    const std::string wheel = g.gm->Answer.back();
    const int n = int(GetAllWord::Decode(wheel).size());
    ASSERT_EQ(int(g.gm->KeyboardKeyLocalPositions.size()), n);
    for (int i = 0; i < n; ++i) {
      const float a = (90 + i * 360.f / n) * 3.1415927f / 180;
      EXPECT_NEAR(g.gm->KeyboardKeyLocalPositions[i].x, 170 * std::cos(a), 1e-3);
      EXPECT_NEAR(g.gm->KeyboardKeyLocalPositions[i].y, 170 * std::sin(a), 1e-3);
      eng::Vec3 world = g.gm->KeyboardPanel->transformPoint(g.gm->KeyboardKeyLocalPositions[i]);
      EXPECT_NEAR(eng::Vec3::distance(world, LineDrawer::instance->letterPositions[i]), 0, 1e-4);
    }
    EXPECT_EQ(KeyLetters(g), Letters(wheel));
    for (auto* k : g.keys()) {
      EXPECT_EQ(k->parent(), g.gm->KeyboardPanel);
      float tilt = k->localEulerAngles().z;
      EXPECT_EQ(tilt, std::round(tilt));
      EXPECT_GE(tilt, -10);
      EXPECT_LE(tilt, 9);
    }
    EXPECT_EQ(ChangeKeyboardPlace::instance->KeyboardKeys.size(), std::size_t(n));

    // Once the keys have arrived (level 1 flies in, others are shuffled out), key i sits on
    // slot i and carries letter i of the wheel word, before and after the first answer's
    // refresh of the counts.
    auto keysMatchSlots = [&] {
      auto& kk = ChangeKeyboardPlace::instance->KeyboardKeys;
      const std::u32string word = GetAllWord::Decode(TextPreview::instance->word);
      ASSERT_EQ(kk.size(), word.size());
      for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(kk[i]);
        EXPECT_LT(eng::Vec3::distance(kk[i]->position(), LineDrawer::instance->letterPositions[i]), 1e-3f);
        EXPECT_EQ(kk[i]->find("Text")->get<eng::Text>()->text, GetAllWord::Encode(word.substr(i, 1)));
      }
    };
    keysMatchSlots();
    if (level == 1) {
      EXPECT_EQ(TextPreview::instance->word, wheel) << "level 1's keys keep their letter order";
      EXPECT_FALSE(ChangeKeyboardPlace::instance->changeStart);
    }
    ASSERT_TRUE(g.drag(g.gm->Answer.front()));
    g.run(0.6f);
    keysMatchSlots();
  }
}

TEST(LevelStart, HeaderAndChapterBar) {
  struct Case {
    int level;
    std::string tedad;
    float max, value;
  };
  const Case cases[] = {{1, "0/5", 5, 0},     {5, "4/5", 5, 4},     {15, "9/10", 10, 9},
                        {16, "0/15", 15, 0},  {31, "0/20", 20, 0},  {50, "19/20", 20, 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Prefs::useInMemory();
    Resources r;
    Game g(r.dir);
    g.start(c.level);
    EXPECT_EQ(g.gm->LevelNameText->text, " مرحله " + std::to_string(c.level));
    eng::Slider* bar = g.gm->winMenuManager->SliderWinPanel;
    EXPECT_EQ(bar->gameObject()->find("Tedad")->get<eng::Text>()->text, c.tedad);
    EXPECT_EQ(bar->maxValue, c.max);
    EXPECT_EQ(bar->value(), c.value);
    EXPECT_EQ(g.gm->SliderWinMenuValue, int(c.value));
  }
}

// The doubled-reward button: shown on a multiple of 5 while the rewarded-interstitial
// allowance remains and it was not watched on this level; hidden on other levels; left as it
// is when either condition fails.
TEST(LevelStart, DoubledRewardButton) {
  struct Case {
    int level;
    int watchedOn;      // stored "LevelVideo2x3x"
    int videosToday;    // stored count against the cap of 10
    bool shownBefore;
    bool shownAfter;
  };
  const Case cases[] = {
      {10, 0, 0, false, true}, {11, 0, 0, true, false}, {10, 10, 0, false, false}, {10, 0, 10, false, false},
      {11, 0, 10, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Prefs::useInMemory();
    Prefs::set(keys::LevelVideo2x3x, c.watchedOn);
    Prefs::set(keys::RewardedInterstitialCount, c.videosToday);
    Resources r;
    Game g(r.dir);
    auto* ads = g.managers->addChild("Ads")->add<AdsManager>();
    ads->V2xKey = g.screen->addChild("V2xKey");
    ads->V2xKey->setActive(c.shownBefore);
    g.start(c.level);
    EXPECT_EQ(ads->V2xKey->activeSelf(), c.shownAfter);
  }
}

// A stored level number outside the table plays the frontier, within the table.
TEST(LevelStart, StoredLevelOutsideTheTablePlaysTheFrontier) {
  struct Case {
    int stored, frontier, played;
  };
  const Case cases[] = {{0, 7, 7}, {-3, 7, 7}, {911, 7, 7}, {100000, 12, 12}, {5, 7, 5}, {911, 911, 910}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs::useInMemory();
    Prefs::set(keys::LastLevelName, c.frontier);
    Resources r;
    Game g(r.dir);
    g.start(c.stored);
    EXPECT_EQ(g.gm->LevelName, c.played);
    EXPECT_FALSE(g.gm->Answer.empty());
  }
}

// Saved answers: one field per slot. They come back solved and without stars, and the
// stored value is left as it is; a value that does not fit the level is dropped, and so are
// the letters bought in it (the level has 2 stored).
TEST(SavedAnswers, RestoreOrDiscard) {
  struct Case {
    const char* name;
    const char* stored;  // nullptr: absent
    std::vector<bool> solved;
    std::string storedAfter;
    bool mismatch;
    int boughtAfter;
  };
  const Case cases[] = {
      {"second and fourth", ",سیب,,اسیب", {false, true, false, true}, ",سیب,,اسیب", false, 2},
      {"first only", "ابی,,,", {true, false, false, false}, "ابی,,,", false, 2},
      {"three fields for four answers", "ابی,سیب,یاس", {false, false, false, false}, "", true, 0},
      {"an answer in another answer's slot", "سیب,,,", {false, false, false, false}, "", true, 0},
      {"words that are no answer", "ابی,xx,یاس,", {false, false, false, false}, "", true, 0},
      {"empty", "", {false, false, false, false}, "", false, 2},
      {"absent", nullptr, {false, false, false, false}, "", false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::useInMemory();
    if (c.stored) Prefs::set(keys::Javabha, 6, std::string(c.stored));
    Prefs::set(keys::BuyChar, 6, 2);
    Prefs::set(keys::BuyChar, 12, 1);
    Resources r;
    Game g(r.dir);
    g.start(6);
    EXPECT_EQ(g.gm->Array_Gm, c.solved);
    EXPECT_EQ(Prefs::get(keys::Javabha, 6), c.storedAfter);
    EXPECT_EQ(g.gm->ChengeLevelAnswer, c.mismatch);
    EXPECT_EQ(Prefs::get(keys::BuyChar, 6), c.boughtAfter);
    for (std::size_t i = 0; i < c.solved.size(); ++i) {
      GmMaker* row = g.gm->Array_GmMaker[i]->get<GmMaker>();
      if (c.solved[i]) { EXPECT_FALSE(row->ShowParticle) << i; }
    }

    // The mismatch belongs to that start only: the next level keeps its bought letters.
    g.start(12);
    EXPECT_FALSE(g.gm->ChengeLevelAnswer);
    EXPECT_EQ(Prefs::get(keys::BuyChar, 12), 1);
  }
}

// Every row stored as found (the game closed between the last answer and the win): the
// level is won as it opens instead of waiting for an answer that is already in.
TEST(SavedAnswers, FullySolvedLevelIsWonWhenItOpens) {
  Prefs::useInMemory();
  Prefs::set(keys::Javabha, 6, std::string("ابی,سیب,یاس,اسیب"));
  Resources r;
  Game g(r.dir);
  g.start(6);
  EXPECT_EQ(g.gm->Array_Gm, (std::vector<bool>{true, true, true, true}));
  g.run(0.05f);
  EXPECT_TRUE(g.gm->Win);
}

TEST(SavedAnswers, NewAnswerIsStoredAtOnceInSlotOrder) {
  Prefs::useInMemory();
  Resources r;
  Game g(r.dir);
  g.start(6);
  ASSERT_TRUE(g.drag("اسیب"));
  EXPECT_EQ(Prefs::get(keys::Javabha, 6), ",,,اسیب");
  ASSERT_TRUE(g.drag("سیب"));
  EXPECT_EQ(Prefs::get(keys::Javabha, 6), ",سیب,,اسیب");
  EXPECT_EQ(g.gm->Array_Gm, (std::vector<bool>{false, true, false, true}));
}

// Leaving a level marks its keys for destruction; level 1 started before the frame ends
// must build its wheel from its own keys only.
TEST(LevelStart, KeysOfTheLevelJustLeftAreNotTaken) {
  Prefs::useInMemory();
  Resources r;
  Game g(r.dir);
  g.start(2);
  ASSERT_EQ(g.keys().size(), 3u);
  for (eng::GameObject* key : g.s.findAllWithTag("Keys")) key->destroy();
  Prefs::set(keys::LevelNameStarted, 1);
  g.gm->SetDefault(false);  // same frame: the old keys still stand
  g.run(1.5f);
  EXPECT_EQ(KeyLetters(g), Letters("اسب"));
  EXPECT_EQ(ChangeKeyboardPlace::instance->KeyboardKeys.size(), 3u);
  EXPECT_EQ(GetAllWord::Decode(TextPreview::instance->word).size(), 3u);
  ASSERT_TRUE(g.drag("اسب"));
  EXPECT_EQ(g.gm->AnswerEnter.back(), "اسب");
}
