// Playing levels on the real game screen: level 1 from a fresh store to its win and on to
// level 2; then leaving a level with two answers found and finding them again.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "engine/Input.h"
#include "menu/ScrollMenu.h"
#include "puzzle/GameManager.h"
#include "puzzle/GetAllWord.h"
#include "puzzle/LineDrawer.h"
#include "puzzle/TextPreview.h"
#include "shell/Prefs.h"
#include "tests/e2e/Harness.h"

namespace {

constexpr const char* kScreen = "Canvas/GameScene";
constexpr const char* kNextLevel = "Canvas/GameScene/WinMenu/WinPanel/BtnNextLevel";

GameManager& Gm() { return *GameManager::instance; }

// The letters a row shows, in the order its cells were revealed, and its stars.
std::string RowLetters(int slot, int* stars = nullptr) {
  std::string out;
  if (stars) *stars = 0;
  eng::GameObject* row = Gm().Array_GmMaker[slot].get();
  if (!row) return out;
  eng::GameObject* cells = row->child(0);
  for (int i = 0; i < cells->childCount(); ++i) {
    eng::GameObject* c = cells->child(i);
    if (c->name == "Show") out += c->find("Text")->get<eng::Text>()->text;
    if (stars && c->name == "ParticleStar") ++*stars;
  }
  return out;
}

// What a found answer's row spells: its display form without blanks.
std::string Shown(const std::string& answer) {
  std::string s = Gm().KalameShow(answer);
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

std::vector<std::string> KeyLetters(e2e::Harness& h) {
  std::vector<std::string> out;
  for (auto* k : h.wheelKeys()) out.push_back(h.keyLetter(k));
  return Sorted(out);
}

std::vector<std::string> LettersOf(const std::string& w) {
  std::vector<std::string> out;
  for (char32_t c : GetAllWord::Decode(w)) out.push_back(GetAllWord::Encode(std::u32string(1, c)));
  return Sorted(out);
}

}  // namespace

TEST(PlayLevel, LevelOneToItsWinAndOnToLevelTwo) {
  e2e::Harness h;
  ASSERT_TRUE(h.start());
  EXPECT_FALSE(Prefs::has(keys::Javabha, 1));
  h.startLevel(1);
  h.run(1);
  ASSERT_TRUE(h.showing(kScreen));
  EXPECT_EQ(h.text("Canvas/GameScene/TopBar/LevelBar"), " مرحله 1");
  const std::vector<std::string> answers = Gm().Answer;
  ASSERT_EQ(answers, (std::vector<std::string>{"اب", "بس", "اسب"}));
  EXPECT_EQ(KeyLetters(h), LettersOf("اسب"));

  double lastRelease = 0;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    SCOPED_TRACE(answers[i]);
    h.soundsPlayed();
    ASSERT_TRUE(h.dragWord(answers[i]));
    lastRelease = h.time();
    std::vector<std::string> played = h.soundsPlayed();
    EXPECT_NE(std::find(played.begin(), played.end(), "corect_word"), played.end());
    if (i + 1 == answers.size()) break;
    h.run(0.6f);
    int stars = 0;
    EXPECT_EQ(RowLetters(int(i), &stars), Shown(answers[i]));
    EXPECT_EQ(stars, int(GetAllWord::Decode(Shown(answers[i])).size()));
    EXPECT_FALSE(Gm().Win);
  }

  // The win: 0.01 s after the last release the level is won and its progress and rewards are
  // stored; 0.5 s later the win sound plays, the keys go and the win panel shows.
  auto until = [&](double t) {
    while (h.time() < lastRelease + t - 1e-9) h.step(0.002f);
  };
  until(0.008);
  EXPECT_FALSE(Gm().Win);
  EXPECT_EQ(Prefs::get(keys::LastLevelName), 1);
  until(0.014);
  EXPECT_TRUE(Gm().Win);
  EXPECT_EQ(Prefs::get(keys::LastLevelName), 2);
  EXPECT_FALSE(Prefs::has(keys::Javabha, 1));
  until(0.5);
  EXPECT_EQ(h.wheelKeys().size(), 3u);
  until(0.53);
  std::vector<std::string> played = h.soundsPlayed();
  EXPECT_EQ(std::count(played.begin(), played.end(), "win_sound"), 1);
  EXPECT_TRUE(h.wheelKeys().empty());
  EXPECT_EQ(Prefs::get(keys::LastLevelName), 2);
  EXPECT_FALSE(Prefs::has(keys::Javabha, 1));
  EXPECT_EQ(RowLetters(2), Shown(answers[2]));

  ASSERT_TRUE(h.runUntil([&] { return h.showing(kNextLevel); }, 15));
  h.run(0.5f);  // the button pops in
  ASSERT_TRUE(h.press(kNextLevel));
  h.run(1);
  EXPECT_FALSE(h.showing("Canvas/GameScene/WinMenu"));
  EXPECT_EQ(Gm().LevelName, 2);
  EXPECT_EQ(Prefs::get(keys::LevelNameStarted), 2);
  EXPECT_EQ(h.text("Canvas/GameScene/TopBar/LevelBar"), " مرحله 2");
  EXPECT_EQ(KeyLetters(h), LettersOf(Gm().Answer.back()));
  EXPECT_EQ(std::count(Gm().Array_Gm.begin(), Gm().Array_Gm.end(), true), 0);

  // The new level takes words again.
  ASSERT_TRUE(h.dragWord(Gm().Answer[0]));
  h.run(0.3f);
  EXPECT_TRUE(Gm().Array_Gm[0]);
}

TEST(PlayLevel, LeftLevelComesBackWithItsAnswers) {
  e2e::Harness h;
  ASSERT_TRUE(h.start());
  h.startLevel(2);
  h.run(1);
  const std::vector<std::string> answers = Gm().Answer;
  ASSERT_GE(answers.size(), 4u);
  ASSERT_TRUE(h.dragWord(answers[1]));
  h.run(0.3f);
  ASSERT_TRUE(h.dragWord(answers[3]));
  h.run(0.6f);
  std::vector<std::string> fields(answers.size());
  fields[1] = answers[1];
  fields[3] = answers[3];
  std::string stored;
  for (std::size_t i = 0; i < fields.size(); ++i) stored += (i ? "," : "") + fields[i];
  EXPECT_EQ(Prefs::get(keys::Javabha, 2), stored);

  // Leave through the back button and its confirmation.
  ASSERT_TRUE(h.press("Canvas/GameScene/TopBar/BtnBack"));
  h.run(0.7f);
  ASSERT_TRUE(h.press("Canvas/GameScene/ExitLevel/Back/BtnYes"));
  EXPECT_TRUE(h.wheelKeys().empty());
  ASSERT_TRUE(h.runUntil([&] { return !ScrollMenu::InGame(); }, 2));

  h.startLevel(2);
  h.run(1);
  ASSERT_TRUE(ScrollMenu::InGame());
  EXPECT_EQ(Gm().Array_Gm, (std::vector<bool>{false, true, false, true, false, false}));
  for (int slot : {1, 3}) {
    int stars = -1;
    EXPECT_EQ(RowLetters(slot, &stars), Shown(answers[slot]));
    EXPECT_EQ(stars, 0);  // restored rows come back without stars
  }
  EXPECT_EQ(RowLetters(0), "");
  EXPECT_EQ(Prefs::get(keys::Javabha, 2), stored);
  EXPECT_EQ(h.wheelKeys().size(), 3u);
}

// From the win to the win panel the wheel takes no finger: the last word's picks, line and
// bubble stay as they were.
TEST(PlayLevel, TheWheelIsLockedOnceTheLevelIsWon) {
  e2e::Harness h;
  ASSERT_TRUE(h.start());
  h.startLevel(1);
  h.run(1);
  for (const std::string& a : std::vector<std::string>(Gm().Answer)) ASSERT_TRUE(h.dragWord(a)) << a;
  h.run(0.1f);
  ASSERT_TRUE(Gm().Win);
  std::vector<eng::GameObject*> keys = h.wheelKeys();
  ASSERT_EQ(keys.size(), 3u);
  LineDrawer& wheel = *LineDrawer::instance;
  const std::vector<int> picks = wheel.currentIndexes;
  const std::size_t linePoints = wheel.lineRenderer->points.size();
  const std::string word = TextPreview::instance->userInputWord;
  ASSERT_EQ(picks.size(), 3u);
  auto& in = h.scene().input();
  for (eng::GameObject* key : {keys[0], keys[1]}) {
    in.feed(eng::InputSystem::canvasPointOf(*key), true);
    h.step();
  }
  EXPECT_EQ(wheel.currentIndexes, picks);
  EXPECT_EQ(wheel.lineRenderer->points.size(), linePoints);
  EXPECT_EQ(TextPreview::instance->userInputWord, word);
  in.feed(eng::InputSystem::canvasPointOf(*keys[1]), false);
  h.step();
}
