// The word check, the win and the way on: outcomes in their order, toasts, progress at the
// win, the next level, the rating and channel rewards, and objects that are gone.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Log.h"
#include "platform/Platform.h"
#include "ads/AdsManager.h"
#include "menu/FaslMath.h"
#include "online/SaveInDb.h"
#include "puzzle/GmMaker.h"
#include "puzzle/GmMakerAnim.h"
#include "puzzle/WinMenuManager.h"
#include "tests/puzzle_main/GameFixture.h"

using fixture::Game;
using fixture::Resources;

namespace {

// The letters revealed in a row, in the order made, and the stars made with them.
std::string RowLetters(GameManager* gm, int slot, int* stars = nullptr) {
  std::string out;
  eng::GameObject* cells = gm->Array_GmMaker[slot]->child(0);
  if (stars) *stars = 0;
  for (int i = 0; i < cells->childCount(); ++i) {
    eng::GameObject* c = cells->child(i);
    if (c->name == "Show") out += c->find("Text")->get<eng::Text>()->text;
    if (stars && c->name == "ParticleStar") ++*stars;
  }
  return out;
}

int LogCount(const std::string& line) {
  const auto& lines = eng::recentLogLines();
  return int(std::count(lines.begin(), lines.end(), line));
}

constexpr const char* kInterstitial = "ads: interstitial requested";
constexpr const char* kInterstitialShown = "ads: interstitial show asked";

}  // namespace

// Each released word takes the first outcome that fits, in this order: too short, new
// answer, repeated answer, known extra word, new extra word, wrong word.
TEST(WordCheck, Outcomes) {
  enum Colour { Answer, Exist, Valid, Wrong };
  struct Case {
    const char* name;
    int level;
    std::vector<std::string> before;  // words judged first
    std::string knownExtra;           // stored "FindsKalamatEzafi"
    std::string word;
    std::string sound;  // the clip of the judged word, "" for none
    Colour colour;
    std::string bubble;  // the bubble's text after the verdict ("" = unchanged)
  };
  const TextPreview* tp = nullptr;
  const Case cases[] = {
      {"two letters from level 6 on", 6, {}, "", "اب", "miss_word", Wrong, ""},
      {"two-letter answer before level 6", 5, {}, "", "رم", "corect_word", Answer, "رم"},
      {"new answer, shown in its display spelling", 1, {}, "", "اب", "corect_word", Answer, "آب"},
      {"repeated answer", 1, {"اب"}, "", "اب", "word_tekrari", Exist, "آب"},
      {"extra word found before", 6, {}, "بیا", "بیا", "", Exist, "بیا"},
      {"new extra word", 6, {}, "", "بیا", "kalame_ezafe", Valid, "بیا"},
      {"no word", 6, {}, "", "یسب", "miss_word", Wrong, ""},
      {"nothing picked", 1, {}, "", "", "", Wrong, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::useInMemory();
    if (!c.knownExtra.empty()) Prefs::set(keys::FindsKalamatEzafi, c.knownExtra);
    Resources r;
    Game g(r.dir);
    g.start(c.level);
    tp = TextPreview::instance;
    for (const auto& w : c.before) g.judge(w);
    const std::string storedBefore = Prefs::get(keys::Javabha, c.level);
    g.gm->CountForTashvigh = 3;
    g.sounds();
    TextPreview::instance->text->text = "";
    g.judge(c.word);

    std::vector<std::string> played = g.sounds();
    EXPECT_EQ(played.empty() ? "" : played.back(), c.sound);
    const eng::Color expected[] = {tp->answerColorBackText, tp->existColorBackText, tp->validColorBackText,
                                   tp->wrongColorBackText};
    EXPECT_EQ(g.bubbleColor(), expected[c.colour]);
    if (!c.bubble.empty()) { EXPECT_EQ(tp->text->text, c.bubble); }
    if (c.colour == Wrong) { EXPECT_EQ(g.gm->CountForTashvigh, 0); }
    if (c.colour == Wrong) { EXPECT_EQ(Prefs::get(keys::FindsKalamatEzafi), c.knownExtra); }
    if (c.colour == Answer) { EXPECT_EQ(g.gm->AnswerEnter[g.gm->AnswerIndex], c.word); }
    if (c.colour == Exist && c.before.size()) {
      EXPECT_TRUE(g.gm->GmMakerAnim && g.gm->GmMakerAnim->startAnim);  // the row shakes next frame
      EXPECT_EQ(Prefs::get(keys::Javabha, c.level), storedBefore);
    }
    if (c.colour == Exist && c.before.empty()) {
      ASSERT_TRUE(g.gm->Msg);
      EXPECT_EQ(g.gm->Msg->text, "کلمه بیا قبلا پيدا شده");
      EXPECT_EQ(Prefs::get(keys::FindsKalamatEzafi), "بیا");
    }
    if (c.colour == Valid) { EXPECT_EQ(Prefs::get(keys::FindsKalamatEzafi), "بیا"); }
  }
}

// Dragged answers fill their rows letter by letter with stars; the last one wins 0.01 s after
// the release, and 0.5 s after that the win sound plays and the keys are gone.
TEST(Win, LastAnswerWinsAfterItsDelays) {
  Prefs::useInMemory();
  Resources r;
  Game g(r.dir);
  g.start(1);
  ASSERT_TRUE(g.drag("اب"));
  ASSERT_TRUE(g.drag("بس"));
  g.run(0.3f);
  int stars = 0;
  EXPECT_EQ(RowLetters(g.gm, 0, &stars), "آب");
  EXPECT_EQ(stars, 2);
  EXPECT_EQ(RowLetters(g.gm, 1), "بس");
  EXPECT_FALSE(g.gm->Win);

  g.sounds();
  ASSERT_TRUE(g.drag("اسب"));
  const double released = g.s.time();
  auto until = [&](double t) {
    while (g.s.time() < released + t - 1e-9) g.step(0.001f);
  };
  until(0.009);
  EXPECT_FALSE(g.gm->Win);
  until(0.012);
  EXPECT_TRUE(g.gm->Win);
  until(0.505);
  std::vector<std::string> played = g.sounds();
  EXPECT_EQ(std::count(played.begin(), played.end(), "win_sound"), 0);
  EXPECT_EQ(g.keys().size(), 3u);
  until(0.515);
  played = g.sounds();
  EXPECT_EQ(std::count(played.begin(), played.end(), "win_sound"), 1);
  EXPECT_TRUE(g.keys().empty());
  EXPECT_EQ(Prefs::get(keys::LastLevelName), 2);
  EXPECT_FALSE(Prefs::has(keys::Javabha, 1));
}

// Every release and every letter hint starts a win check: only the first one may win.
TEST(Win, SecondPendingCheckDoesNothing) {
  Prefs::useInMemory();
  Resources r;
  Game g(r.dir);
  g.managers->addChild("Ads")->add<AdsManager>();
  g.start(1);
  g.judge("اب");
  g.judge("بس");
  g.judge("اسب");
  g.gm->Array_Gm.assign(3, true);
  const int before = LogCount(kInterstitial);
  g.sounds();
  LineDrawer::instance->startRoutine(g.gm->CheckWin());
  LineDrawer::instance->startRoutine(g.gm->CheckWin());
  g.step(0.005f);
  LineDrawer::instance->startRoutine(g.gm->CheckWin());
  g.run(1.5f);
  std::vector<std::string> played = g.sounds();
  EXPECT_EQ(std::count(played.begin(), played.end(), "win_sound"), 1);
  EXPECT_EQ(LogCount(kInterstitial) - before, 1);
}

// Progress at the win: the frontier moves on only when the newest level was won; chapter
// ends count the chapter instead of asking for an interstitial.
TEST(Win, EndLevelStoresProgress) {
  struct Case {
    int level;
    int frontier;  // stored "LastLevelName" at the level's start; 0: absent
    int lastAfter;
    int faslAfter;
    bool endFasl;
    bool interstitial;
  };
  const Case cases[] = {
      {12, 12, 13, 3, false, true}, {12, 20, 20, 3, false, true}, {15, 15, 16, 4, true, false},
      {15, 20, 20, 3, false, false}, {910, 910, 911, 4, true, false}, {7, 0, 8, 3, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Prefs::useInMemory();
    Prefs::set(keys::Fasl, 3);
    if (c.frontier) Prefs::set(keys::LastLevelName, c.frontier);
    Prefs::set(keys::BuyChar, c.level, 2);
    Prefs::set(keys::Javabha, c.level, std::string("x"));
    Prefs::set(keys::ShowNumberChar, c.level, true);
    Resources r;
    Game g(r.dir);
    g.managers->addChild("Ads")->add<AdsManager>();
    g.start(c.level);
    if (!c.frontier) Prefs::remove(keys::LastLevelName);
    const int before = LogCount(kInterstitial);
    g.gm->EndLevel(g.gm->LevelName);
    EXPECT_EQ(Prefs::get(keys::LastLevelName), c.lastAfter);
    EXPECT_EQ(Prefs::get(keys::Fasl), c.faslAfter);
    EXPECT_EQ(Prefs::get(keys::EndFasl), c.endFasl);
    EXPECT_EQ(LogCount(kInterstitial) - before, c.interstitial ? 1 : 0);
    EXPECT_FALSE(Prefs::has(keys::BuyChar, c.level));
    EXPECT_FALSE(Prefs::has(keys::Javabha, c.level));
    EXPECT_FALSE(Prefs::has(keys::ShowNumberChar, c.level));
  }
}

// The next-level button starts the following level; after the table's last level it goes
// back to the menu instead, as the menu button does.
TEST(Win, NextLevelAndTheLastLevel) {
  Prefs::useInMemory();
  Prefs::set(keys::LastLevelName, 913);
  Resources r;
  Game g(r.dir);
  g.managers->addChild("Ads")->add<AdsManager>();
  g.start(12);
  int shown = LogCount(kInterstitialShown);
  g.gm->SetDefault(true);
  EXPECT_EQ(g.gm->LevelName, 13);
  EXPECT_EQ(Prefs::get(keys::LevelNameStarted), 13);
  EXPECT_FALSE(Prefs::get(keys::SolveLevelAndReturn));
  EXPECT_TRUE(ScrollMenu::InGame());
  EXPECT_EQ(LogCount(kInterstitialShown) - shown, 1) << "the interstitial the win asked for";

  g.start(910);
  shown = LogCount(kInterstitialShown);
  g.gm->SetDefault(true);
  EXPECT_FALSE(ScrollMenu::InGame());
  EXPECT_EQ(g.gm->LevelName, 910);
  EXPECT_EQ(Prefs::get(keys::LevelNameStarted), 910);
  EXPECT_EQ(LogCount(kInterstitialShown) - shown, 0);
}

// Chapter ends come from the chapter table alone: 1-5, 6-15, 16-30, then twenty levels a
// chapter up to the 47th, which ends at 910.
TEST(Win, EveryChapterEndAndNoOtherLevel) {
  std::vector<int> ends = {5, 15, 30};
  for (int chapter = 4; chapter <= 47; ++chapter) ends.push_back(20 * chapter - 30);
  ASSERT_EQ(ends.back(), GameManager::kLevelCount);
  for (int level = 1; level <= GameManager::kLevelCount; ++level) {
    const bool end = std::find(ends.begin(), ends.end(), level) != ends.end();
    EXPECT_EQ(GameManager::IsChapterEnd(level), end) << level;
    EXPECT_EQ(FaslMath::IsLastLevel(level), end) << level;
  }
  EXPECT_FALSE(GameManager::IsChapterEnd(keys::kDailyLevel));
}

// The e-mail panel of the game's end opens only when level 910 is won with every level solved.
TEST(Win, EndOfGamePanelOnlyAfterTheLastLevelWithEverythingSolved) {
  struct Case {
    int frontier, lastGame, started;
    bool opens;
  } cases[] = {
      {911, 911, 910, true},   // the last level won as the newest
      {911, 911, 909, false},  // a replay of an earlier level once everything is solved
      {910, 911, 909, false},  // the level before the last won
      {911, 0, 910, false},    // the menu has not counted the levels yet
      {12, 911, 11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.started);
    Prefs::useInMemory();
    Resources r;
    Game g(r.dir);
    SaveInDb* db = g.managers->addChild("Db")->add<SaveInDb>();
    db->EmailPanel = g.s.create("EmailPanel");
    db->EmailPanel->setActive(false);
    g.step();
    Prefs::set(keys::LastLevelName, c.frontier);
    Prefs::set(keys::LastLevelGame, c.lastGame);
    Prefs::set(keys::LevelNameStarted, c.started);
    g.gm->ShowEndGamePm();
    EXPECT_EQ(db->EmailPanel->activeSelf(), c.opens);
  }
}

// A toast replaces the one still showing, lives in the grid's parent and ends by itself.
TEST(Toast, ReplacesTheLastAndEnds) {
  Prefs::useInMemory();
  Resources r;
  Game g(r.dir);
  g.start(1);
  auto toasts = [&] {
    int n = 0;
    for (int i = 0; i < g.screen->childCount(); ++i) n += g.screen->child(i)->name == "Toast";
    return n;
  };
  g.gm->CreateMsgBox("یک");
  eng::GameObject* first = g.gm->GmMsgbox.get();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->parent(), g.gm->GameManagerGm->parent());
  g.run(1);
  g.gm->CreateMsgBox("دو");
  EXPECT_EQ(toasts(), 2);
  g.run(0.05f);
  EXPECT_EQ(toasts(), 1);
  EXPECT_EQ(g.gm->Msg->text, "دو");
  g.run(3.3f);
  EXPECT_EQ(toasts(), 0);
  EXPECT_FALSE(g.gm->GmMsgbox);
  g.gm->CreateMsgBox("سه");  // the last toast is gone: nothing stale is touched
  EXPECT_EQ(toasts(), 1);
}

// A rating or channel visit pays 90 coins once per install, on the first frame the network
// is reachable while the game screen shows, stored in the same write as its flag.
TEST(Rating, RewardWaitsForTheNetworkAndIsPaidOnce) {
  struct Case {
    const char* name;
    void (GameManager::*press)();
    keys::Key<bool> stored;
    bool rewarded;
  };
  const Case cases[] = {
      {"rating", &GameManager::SabtNazarDarBazar, keys::SabtNazar, true},
      {"channel", &GameManager::OzviyatTelegram, keys::Telegram, true},
      {"channel at the game's end", &GameManager::OzviyatTelegramForEndGame, keys::Telegram, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::useInMemory();
    Resources r;
    Game g(r.dir);
    g.start(1);
    auto& p = plat::Platform::get();
    p.intents.setLaunching(false);
    const std::size_t intents = p.intents.started().size();
    const int coins = CoinManager::instance->Coins();
    p.reachability.force(false);
    (g.gm->*c.press)();
    EXPECT_EQ(p.intents.started().size(), intents + 1);
    g.run(3);
    EXPECT_EQ(CoinManager::instance->Coins(), coins);
    p.reachability.force(true);
    g.step();
    // Stored with its flag on that frame; the coins fly in a second later.
    EXPECT_EQ(Prefs::get(keys::Coin), coins + (c.rewarded ? 90 : 0));
    EXPECT_EQ(Prefs::get(c.stored), c.rewarded);
    g.run(4);
    EXPECT_EQ(CoinManager::instance->Coins(), coins + (c.rewarded ? 90 : 0));
    EXPECT_EQ(CoinManager::instance->ShownCoins(), coins + (c.rewarded ? 90 : 0));
    EXPECT_EQ(Prefs::get(c.stored), c.rewarded);
    (g.gm->*c.press)();
    g.run(4);
    EXPECT_EQ(CoinManager::instance->Coins(), coins + (c.rewarded ? 90 : 0));
    p.reachability.unforce();
  }
}

// Rows, toasts and keys are reached through handles: once destroyed they are left alone.
TEST(Handles, DestroyedObjectsAreNeverTouched) {
  Prefs::useInMemory();
  Resources r;
  Game g(r.dir);
  g.start(1);
  g.judge("اب");
  g.gm->Array_GmMaker[0]->destroy();
  g.step();
  EXPECT_FALSE(g.gm->Array_GmMaker[0]);
  g.judge("اب");  // a repeat whose row is gone: no shake to start
  EXPECT_FALSE(g.gm->GmMakerAnim);
  g.judge("بس");
  g.judge("اسب");
  LineDrawer::instance->startRoutine(g.gm->CheckWin());
  g.run(0.6f);
  ASSERT_TRUE(g.gm->Win);
  EXPECT_TRUE(g.keys().empty());
  for (auto& k : ChangeKeyboardPlace::instance->KeyboardKeys) EXPECT_FALSE(k);
  ChangeKeyboardPlace::instance->ChangeKeyboardPlaced(true);  // the shuffle finds no key
  g.run(1);
}
