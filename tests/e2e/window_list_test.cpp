// Every panel that goes on the window list comes off it when the player closes it: after the
// close the list is empty, and the wheel takes words again (or the menu takes presses).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/BtnLevel.h"
#include "menu/ScrollMenu.h"
#include "menu/SpinWheel.h"
#include "online/SaveInDb.h"
#include "online/Soravind.h"
#include "puzzle/GetAllWord.h"
#include "shell/MessageBox.h"
#include "shell/SoundSet.h"
#include "puzzle/GameManager.h"
#include "shell/DialogController.h"
#include "shell/Prefs.h"
#include "tests/e2e/Harness.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/SuggestKeyboard.h"

namespace {

// Base path the rows extend with /WordBox, /BtnSend or /BtnClose; Type also passes it to
// PressSuggestKey.
constexpr const char* kSuggest = "Canvas/SuggestedPanel/Frame";
constexpr const char* kDailyStart = "Canvas/GameRozanePanel/AllObjecteGameRozane/Start/BtnStart";

// The stored words are one comma-separated string per level. Adding a comma at both ends, and
// around the answer, makes only whole words match: with "ab,cd" stored, the search runs over
// ",ab,cd,", where "ab" is found and "b" is not. With nothing stored the text is ",,", which holds
// no non-empty answer.
bool Found(const std::string& answer) {
  const std::string found = "," + Prefs::get(keys::Javabha, GameManager::instance->LevelName) + ",";
  return found.find("," + answer + ",") != std::string::npos;
}

// The wheel takes a word: an answer not found yet is dragged and lands in the store (in
// daily play: scores).
bool WheelTakesAWord(e2e::Harness& h) {
  GameManager& gm = *GameManager::instance;
  // Daily play is judged by a rise in Emteyaz, so this branch never reads the store.
  if (gm.StartGameRozane) {
    const int before = gm.Emteyaz;
    // The loop goes over a copy: h.run lets game code run between words, and a change to Answer
    // would invalidate the iterators of a loop over the vector itself.
    for (const std::string& a : std::vector<std::string>(gm.Answer)) {
      // A word that cannot be dragged is passed over here, while in an ordinary level the first
      // failed drag ends the check.
      if (!h.dragWord(a)) continue;
      h.run(0.3f);
      // The score is compared with the one from before the loop, so a word that earns nothing just
      // leads on to the next.
      if (gm.Emteyaz > before) return true;
    }
    return false;
  }
  for (const std::string& a : std::vector<std::string>(GameManager::instance->Answer)) {
    // A word already in the store would satisfy Found without the wheel doing anything, so it
    // proves nothing and is skipped.
    if (Found(a)) continue;
    if (!h.dragWord(a)) return false;
    h.run(0.3f);
    // The first word not found yet decides the result; later ones are not tried.
    return Found(a);
  }
  // Reached when every answer is already stored or there are none. The check therefore needs a
  // level with at least one word left.
  return false;
}

// A refused press returns false at once, with no time run; otherwise the game runs for settle
// seconds so the panel can finish moving before the next press.
bool Press(e2e::Harness& h, const std::string& path, float settle = 0.8f) {
  if (!h.press(path)) return false;
  h.run(settle);
  return true;
}

// Both signs must agree: no window in the list and windowShow off. Without a controller the answer
// is false, so a scene that lacks one cannot pass as an empty list.
bool ListEmpty() {
  DialogController* dc = DialogController::instance;
  return dc && dc->windowOpend.empty() && !dc->windowShow;
}

}  // namespace

// New players meet it through the level-5 hint guide: the suggestion panel, closed, then any
// other panel opened and closed, and the wheel still took no word.
TEST(WindowList, TheSuggestionPanelsCloseFreesTheWheelForGood) {
  e2e::Harness h;
  ASSERT_TRUE(h.start());
  // Level 1 reaches the suggestion panel straight from the help menu, without guide steps; the
  // guide's own route is the "hint guide at level 5" row further down.
  h.startLevel(1);
  h.run(1);
  ASSERT_TRUE(Press(h, "Canvas/GameScene/HelpMenu/MainButton", 0.5f));
  ASSERT_TRUE(Press(h, "Canvas/GameScene/HelpMenu/BtnSuggest"));
  ASSERT_TRUE(Press(h, "Canvas/NokateSuggestPanel/Frame/BtnOk", 0.3f));
  ASSERT_TRUE(Press(h, std::string(kSuggest) + "/BtnClose", 0.3f));
  EXPECT_FALSE(h.showing("Canvas/SuggestedPanel"));
  EXPECT_TRUE(ListEmpty());
  // The second panel matters: the list must empty again after a later open and close, not just
  // after the suggestion panel's own.
  ASSERT_TRUE(Press(h, "Canvas/GameScene/TopBar/BtnOptions", 1));
  ASSERT_TRUE(Press(h, "Canvas/OptionPanelG/BackSettingMenu/BtnClose", 1));
  EXPECT_TRUE(ListEmpty());
  EXPECT_TRUE(WheelTakesAWord(h));
}

namespace {

// Where a row starts, and by that which check ends it: Game tries the wheel, Title and Map try
// their options button.
enum class Screen { Title, Map, Game };

using Step = std::function<bool(e2e::Harness&)>;

// A press on a button by its path, then the panels settle.
Step P(std::string path, float settle = 1.0f) {
  // Path and settle are captured by value because the step runs long after P has returned.
  return [path, settle](e2e::Harness& h) {
    if (!h.press(path)) {
      // The failure is recorded here, where the path is known; the false result then keeps Play
      // from running the remaining steps.
      ADD_FAILURE() << "cannot press " << path;
      return false;
    }
    h.run(settle);
    return true;
  };
}
// Game code that opens a panel with no button of its own (the game's end, a banner).
Step Do(std::function<void()> f) {
  // The step reports success whatever f did. A panel that did not open shows up in the next press
  // or in Play's check that something was listed.
  return [f](e2e::Harness& h) {
    f();
    h.run(1.0f);
    return true;
  };
}
// The suggestion keyboard: the keys of the word's letters, in order.
Step Type(std::string word) {
  return [word](e2e::Harness& h) {
    // Decode yields whole characters, so the loop goes letter by letter and not byte by byte: a
    // Persian letter takes two bytes in UTF-8. Encode turns each letter back into the string
    // PressSuggestKey looks for.
    for (char32_t c : GetAllWord::Decode(word)) {
      if (!testsupport::PressSuggestKey(h, kSuggest, GetAllWord::Encode(std::u32string(1, c)))) return false;
      h.run(0.1f);
    }
    return true;
  };
}
Step Wait(float seconds) {
  return [seconds](e2e::Harness& h) {
    h.run(seconds);
    return true;
  };
}
Step Until(std::string path, float seconds) {
  return [path, seconds](e2e::Harness& h) {
    // When the path becomes ready in time, the comma expression runs another half second and
    // yields true. On a timeout && stops before it, so the step fails without the extra run.
    return h.runUntil([&] { return h.ready(path); }, seconds) && (h.run(0.5f), true);
  };
}

// The menu takes a press again: its options open, and close.
bool MenuTakesAPress(e2e::Harness& h, Screen at) {
  // Title and Map have different options buttons, but both open the same OptionPanelM.
  const std::string open = at == Screen::Title ? "Canvas/MainPage/BtnOptions" : "Canvas/Menu/MenuTopBar/BtnOptions";
  if (!h.press(open)) return false;
  h.run(1);
  // The panel showing is the proof, since a press could be accepted and still open nothing.
  return h.showing("Canvas/OptionPanelM/BackSettingMenu");
}

// Rows are filled in by position, so the order of the fields matters and the ones with defaults
// stay last. To reach prizeWheel a row must spell out all before it, as the "prize wheel of a new
// day" row does with {}, false, 1, true.
struct Row {
  const char* name;
  Screen at;
  std::function<void()> before;  // stored settings the way there needs (after start)
  // Play demands a listed window between the two, so open must end with a panel on the list, and
  // close must shut every panel that open left behind.
  std::vector<Step> open, close;
  std::optional<Screen> after{};  // where the player is once it is closed; none: where it opened
  bool guides = false;  // the first-time guides show, as for a new player
  int level = 1;        // the level a Game row plays
  bool prizeWheel = false;  // the prize wheel opens by itself, as on a device
};

// With a digest stored, BtnERamz leads to PanelTRamz instead of PanelERamz, which is the
// difference between the "change the password" and "choose a password" rows.
void StorePassword() { Prefs::set(keys::PassHelp, SoundSet::PasswordDigest("1234")); }

// A player at `level` whose first-run guide is done; the first-time guides still to come.
std::function<void()> GuidesFrom(int level) {
  // Play calls this before startLevel, so the settings are in place when the level begins. A row
  // repeats the number in its level field: GuidesFrom(5) goes with level 5.
  return [level] {
    Prefs::set(keys::FirstStart, false);
    Prefs::set(keys::LastLevelName, level);
  };
}

// A player past level 20, where the daily challenge opens.
void PastLevel20() {
  Prefs::set(keys::LastLevelName, 25);
  // The game is already running when Play calls this, so the live objects get the number as well
  // as the store.
  if (GameManager::instance) GameManager::instance->LastLevelName = 25;
  if (ScrollMenu::instance) ScrollMenu::instance->LevelName = 25;
}

void StoreCode() { Prefs::set(keys::InviteCodeDevice, std::string("Quor1234567")); }

}  // namespace

namespace {

// Opens the row's panel, closes it, and looks at the list and the screen under it.
void Play(const Row& r, e2e::HarnessOptions o) {
  // Names the row in every failure below, as all rows share this code.
  SCOPED_TRACE(r.name);
  // The options came in by value, so one row's guides and prizeWheel do not carry over to the
  // next. They must be set before the harness is built from them.
  o.guides = r.guides;
  o.prizeWheel = r.prizeWheel;
  e2e::Harness h(o);
  // A failed ASSERT leaves only this function; the caller's loop still plays the remaining rows.
  ASSERT_TRUE(h.start());
  h.run(1);
  // Most rows give no function, and calling an empty std::function throws.
  if (r.before) r.before();
  if (r.at == Screen::Map) {
    ASSERT_TRUE(P("Canvas/MainPage/BtnStartGame")(h));
  } else if (r.at == Screen::Game) {
    h.startLevel(r.level);
    h.run(1.5f);
  }
  bool ok = true;
  // Once a step fails, && keeps the later ones from running, so the first failure is the one
  // reported.
  for (const Step& s : r.open) ok = ok && s(h);
  EXPECT_TRUE(ok) << "could not open; the message box says: "
                  << (h.showing("Canvas/MessageBoxPanel/BackMessageBox") ? MessageBox::Instance->Message() : "");
  if (!ok) return;
  // Without this a panel that never joins the list would pass the checks below without testing
  // anything.
  EXPECT_FALSE(ListEmpty()) << "nothing was listed";
  for (const Step& s : r.close) ok = ok && s(h);
  EXPECT_TRUE(ok) << "could not close";
  h.run(1);
  DialogController* dc = DialogController::instance;
  // Each leftover is named. An entry may refer to an object that no longer exists, so it is tested
  // before its name is read.
  for (auto& w : dc->windowOpend) ADD_FAILURE() << "still listed: " << (w ? w->name : "(gone)");
  EXPECT_FALSE(dc->windowShow);
  // Some closing buttons move the player on: declining the new version, for one, goes from the
  // title to the map.
  const Screen after = r.after.value_or(r.at);
  if (after == Screen::Game) {
    EXPECT_TRUE(WheelTakesAWord(h));
  } else {
    EXPECT_TRUE(MenuTakesAPress(h, after));
  }
}

}  // namespace

TEST(WindowList, EveryPanelClosedByItsOwnButtonsLeavesTheListEmpty) {
  const std::string opt = "Canvas/OptionPanelG/BackSettingMenu";
  const Row rows[] = {
      {"game options", Screen::Game, {}, {P("Canvas/GameScene/TopBar/BtnOptions")}, {P(opt + "/BtnClose")}},
      {"choose a password", Screen::Game, {},
       {P("Canvas/GameScene/TopBar/BtnOptions"), P(opt + "/BtnERamz")},
       {P("Canvas/OptionPanelG/PanelERamz/BtnClose"), P(opt + "/BtnClose")}},
      {"change the password", Screen::Game, StorePassword,
       {P("Canvas/GameScene/TopBar/BtnOptions"), P(opt + "/BtnERamz")},
       {P("Canvas/OptionPanelG/PanelTRamz/BtnClose"), P(opt + "/BtnClose")}},
      {"unlock the hints", Screen::Game,
       [] {
         StorePassword();
         Prefs::set(keys::Lucked, std::string("Lucked"));
       },
       {P("Canvas/GameScene/TopBar/BtnOptions"), P(opt + "/BtnLockUnlock")},
       {P("Canvas/OptionPanelG/PanelLuckUnlock/BtnClose"), P(opt + "/BtnClose")}},
      {"extra words", Screen::Game, {}, {P("Canvas/GameScene/LeftButton")},
       {P("Canvas/GameScene/KalamatEzafe/KalamatEzafehPanle/BtnClose")}},
      {"free coins", Screen::Game, {}, {P("Canvas/GameScene/BtnSekeyeRayegan")},
       {P("Canvas/SekeyeRayegan/PanelSeke/BtnClose")}},
      {"coins", Screen::Game, StoreCode, {P("Canvas/GameScene/TopBar/CoinCounter")},
       {P("Canvas/BuyPanel/BackGroundBuy/BtnClose")}},
      {"missions", Screen::Game, {}, {P("Canvas/GameScene/BtnMamoriyat")},
       {P("Canvas/GameScene/MamoriyatPanel/Back/BtnClose")}},
      {"leave-level confirmation", Screen::Game, {}, {P("Canvas/GameScene/TopBar/BtnBack")},
       {P("Canvas/GameScene/ExitLevel/Back/BtnNo")}},
      {"suggestion and its tips", Screen::Game, {},
       {P("Canvas/GameScene/HelpMenu/MainButton", 0.5f), P("Canvas/GameScene/HelpMenu/BtnSuggest"),
        P("Canvas/NokateSuggestPanel/Frame/BtnOk")},
       {P(std::string(kSuggest) + "/BtnClose")}},
      {"suggestion: a word of the game's", Screen::Game, StoreCode,
       {P("Canvas/GameScene/HelpMenu/MainButton", 0.5f), P("Canvas/GameScene/HelpMenu/BtnSuggest"),
        P("Canvas/NokateSuggestPanel/Frame/BtnOk"), P(std::string(kSuggest) + "/WordBox", 0.3f), Type("اسب"),
        P(std::string(kSuggest) + "/BtnSend")},
       {P("Canvas/SuggestWordTekrariPanelInGame/Frame/BtnOk"), P(std::string(kSuggest) + "/BtnClose")}},
      {"suggestion: update first", Screen::Game,
       [] {
         StoreCode();
         // With NewVersion stored and another word typed, sending leads to
         // SuggestWordTekrariPanel, closed by BtnClose, and not to the
         // SuggestWordTekrariPanelInGame of the row above.
         Prefs::set(keys::NewVersion, true);
       },
       {P("Canvas/GameScene/HelpMenu/MainButton", 0.5f), P("Canvas/GameScene/HelpMenu/BtnSuggest"),
        P("Canvas/NokateSuggestPanel/Frame/BtnOk"), P(std::string(kSuggest) + "/WordBox", 0.3f), Type("ساب"),
        P(std::string(kSuggest) + "/BtnSend")},
       {P("Canvas/SuggestWordTekrariPanel/Frame/BtnClose"), P(std::string(kSuggest) + "/BtnClose")}},
      {"e-mail at the game's end", Screen::Game, {}, {Do([] { SaveInDb::instance->ShowEmailPanel(); })},
       {P("Canvas/EmailPanel/Frame/BtnClose")}},
      {"invite friends from the free coins", Screen::Game, StoreCode,
       {P("Canvas/GameScene/BtnSekeyeRayegan"), P("Canvas/SekeyeRayegan/PanelSeke/Items/BtnInviteFrend")},
       {P("Canvas/InviteFrendPanel/BackInviteFrend/BtnClose")}},
      {"free-coins video, closed", Screen::Game, {},
       {P("Canvas/GameScene/BtnSekeyeRayegan"), P("Canvas/SekeyeRayegan/PanelSeke/Items/BtnAdSekeyeRayegan"),
        Until("Canvas/AdPlaceholder/BtnClose", 8), Wait(6)},
       {P("Canvas/AdPlaceholder/BtnClose", 2), P("Canvas/SekeyeRayegan/PanelSeke/BtnClose")}},
      {"registration form from the banner", Screen::Game, {},
       {Do([] { ScrollMenu::instance->scene()->findComponent<Soravind>(true)->ShowSoravindPanel(); })}, {P("Canvas/SoravindPanel/BackSoravind/BtnClose")}},
      {"a notice", Screen::Game, {},
       {Do([] {
          MessageBox::ShowNotice(ScrollMenu::instance, "کوروان", "پیام", MessageBox::ColorButton::Green, "متوجه شدم");
        }),
        Wait(1.5f)},
       {P("Canvas/MessageBoxPanel/BackMessageBox/CenterBtn")}},
      {"menu options", Screen::Map, {}, {P("Canvas/Menu/MenuTopBar/BtnOptions")},
       {P("Canvas/OptionPanelM/BackSettingMenu/BtnClose")}},
      {"title options", Screen::Title, {}, {P("Canvas/MainPage/BtnOptions")},
       {P("Canvas/OptionPanelM/BackSettingMenu/BtnClose")}},
      {"quit confirmation", Screen::Title, {}, {P("Canvas/MainPage/BtnExitGame")},
       {P("Canvas/ExitGame/Back/BtnNo")}},
      {"level list", Screen::Map, {}, {P("Canvas/Menu/MainScene/Panel/Fasl1")},
       {P("Canvas/LevelsList/BackMarahel/BtnClose")}},
      {"chapter information", Screen::Map, {}, {P("Canvas/Menu/MainScene/Panel/Fasl1/BtnEtelaat")},
       {P("Canvas/EtelaatAksPanel/BackEtelaat/BtnClose")}},
      {"prize wheel", Screen::Map, {},
       {Do([] { ScrollMenu::instance->scene()->findComponent<SpinWheel>(true)->ShowGardone(); }), Wait(0.5f)},
       {P("Canvas/Gardone/Target/BtnClose", 1.5f)}},
      {"gift-code panel", Screen::Title, {},
       {Do([] { SaveInDb::instance->BtnCodeHadye->setActive(true); }), P("Canvas/MainPage/BtnCodeHadye")},
       {P("Canvas/CodeHadyePanel/BackCodeHadye/BtnClose")}},
      {"daily challenge without its server", Screen::Map, PastLevel20,
       {P("Canvas/Menu/BtnGameRozane"), Until("Canvas/MessageBoxPanel/BackMessageBox", 15)},
       {P("Canvas/MessageBoxPanel/BackMessageBox/CenterBtn")}},
      {"native advert", Screen::Game, {}, 
       {Do([] { AdsManager::instance->BanerBtn->setActive(true); }),  // as an adapter shows it
        P("Canvas/GameScene/BanerBtn")},
       {P("Canvas/BanerPanel/BackBanerPanel/BtnClose")}},
      {"win panel: next level", Screen::Game, {},
       {[](e2e::Harness& h) {
          // Every answer is dragged, which uses up the level. The final wheel check then needs the
          // words of the level that BtnNextLevel brings.
          for (const std::string& a : std::vector<std::string>(GameManager::instance->Answer)) {
            if (!h.dragWord(a)) return false;
            h.run(0.3f);
          }
          return true;
        },
        Until("Canvas/GameScene/WinMenu/WinPanel/BtnNextLevel", 12), Wait(1.5f)},
       {P("Canvas/GameScene/WinMenu/WinPanel/BtnNextLevel", 2)}},
      {"new-version prompt", Screen::Title,
       [] {
         Prefs::set(keys::NewVersion, true);
         Prefs::set(keys::OneShowNewVersion, true);
       },
       {P("Canvas/MainPage/BtnStartGame")}, {P("Canvas/NewVersionPanel/BackNewVersion/BtnNoUpdate")}, Screen::Map},
      {"first-run guide", Screen::Game, {}, {Until("Canvas/GameScene/Rahnama/BackRahnama/BtnClose", 5)},
       {P("Canvas/GameScene/Rahnama/BackRahnama/BtnClose")}, Screen::Game, true},
      {"missions guide at level 2", Screen::Game, GuidesFrom(2),
       {Until("Canvas/GameScene/RHelpPanel/MamoriyatBtn", 3), P("Canvas/GameScene/RHelpPanel/MamoriyatBtn")},
       {P("Canvas/GameScene/MamoriyatPanel/Back/BtnClose")}, Screen::Game, true, 2},
      // The new player's way to the suggestion panel: the hint guide's third step.
      {"hint guide at level 5", Screen::Game, GuidesFrom(5),
       {Until("Canvas/GameScene/RHelpPanel/HelpBtn/MainButton", 3), P("Canvas/GameScene/RHelpPanel/HelpBtn/MainButton"),
        P("Canvas/GameScene/RHelpPanel/HelpBtn/Items/HelpBtn1"), P("Canvas/GameScene/RHelpPanel/HelpBtn/Items/HelpBtn2"),
        P("Canvas/GameScene/RHelpPanel/HelpBtn/Items/HelpBtn3"), P("Canvas/NokateSuggestPanel/Frame/BtnOk")},
       {P(std::string(kSuggest) + "/BtnClose"), P("Canvas/GameScene/TopBar/BtnOptions"), P(opt + "/BtnClose")},
       Screen::Game, true, 5},
      {"chapter-information guide", Screen::Title,
       [] {
         Prefs::set(keys::ShowedRGh, false);
         Prefs::set(keys::LastLevelName, 3);
       },
       {P("Canvas/MainPage/BtnStartGame"), P("Canvas/RHelpPanel/GhBtn")},
       {P("Canvas/EtelaatAksPanel/BackEtelaat/BtnClose")}, Screen::Map},
  };
  for (const Row& r : rows) Play(r, {});
}

// The panels that need the game's server: the daily challenge's panel and the prize wheel
// that opens by itself on a new server day.
TEST(WindowList, PanelsOfTheServerLeaveTheListEmpty) {
  // Declared outside the loop so that one server outlives the harness of every row.
  testsupport::ServerProcess server;
  ASSERT_TRUE(server.ok());
  e2e::HarnessOptions o;
  e2e::UseServer(o, server);
  // A pinned clock makes the result independent of the hour at which the test runs.
  server.control("clock", "pin=2025-04-13T12:00:00");  // inside the day's window
  const Row rows[] = {
      {"daily challenge", Screen::Map, PastLevel20,
       {Wait(2), P("Canvas/Menu/BtnGameRozane"), Until("Canvas/GameRozanePanel/AllObjecteGameRozane/BtnClose", 15)},
       {P("Canvas/GameRozanePanel/AllObjecteGameRozane/BtnClose")}},
      {"daily sub-level won", Screen::Map, PastLevel20,
       {Wait(2), P("Canvas/Menu/BtnGameRozane"), Until("Canvas/GameRozanePanel/AllObjecteGameRozane/BtnClose", 15),
        [](e2e::Harness& h) {
          // The panel's close button can be ready before its start button accepts presses, so the
          // row waits up to 10 seconds for the latter.
          return h.runUntil([&] { return h.find(kDailyStart)->get<eng::Button>()->interactable; }, 10);
        },
        P(kDailyStart, 1.5f),
        [](e2e::Harness& h) {
          GameManager& gm = *GameManager::instance;
          // A copy, because the sort below would otherwise reorder the game's own answers.
          std::vector<std::string> words = gm.Answer;
          // Longest words first, measured in letters and not bytes. The stable sort keeps words of
          // equal length in the game's order.
          std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
            return GetAllWord::Decode(a).size() > GetAllWord::Decode(b).size();
          });
          for (const std::string& w : words) {
            // The win may come before the words run out, so it is checked ahead of each drag.
            if (gm.WinGMR) break;
            if (!h.dragWord(w)) return false;
            h.run(0.3f);
          }
          // False when all words are used up without a win, which stops the row before it waits
          // for the win panel.
          return gm.WinGMR;
        },
        Until("Canvas/GameScene/WinMenu/WinPanel/BtnResume", 15)},
       {P("Canvas/GameScene/WinMenu/WinPanel/BtnResume", 1.5f)}, Screen::Game},
      {"prize wheel of a new day", Screen::Title, {}, {Until("Canvas/Gardone/Target/BtnClose", 15)},
       {P("Canvas/Gardone/Target/BtnClose", 1.5f)}, {}, false, 1, true},
  };
  for (const Row& r : rows) Play(r, o);
}
