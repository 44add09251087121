// A button whose action closes its panel or changes the screen takes one press: a second
// press 0.1 s later (a double tap, an impatient finger) leaves the game as one press does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/BtnLevel.h"
#include "menu/ScrollMenu.h"
#include "menu/SpinWheel.h"
#include "ads/AdsManager.h"
#include "puzzle/GameManager.h"
#include "shell/CoinManager.h"
#include "shell/CoinScoreAnim.h"
#include "shell/DialogController.h"
#include "shell/ExitPanle.h"
#include "shell/MessageBox.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "tests/e2e/Harness.h"

namespace {

// These scene paths serve both the helpers that wait for a control and the code that presses it,
// so an object renamed in the scene has to be renamed here too.
constexpr const char* kItems = "Canvas/LevelsList/BackMarahel/Items";
constexpr const char* kNext = "Canvas/GameScene/WinMenu/WinPanel/BtnNextLevel";
constexpr const char* kResume = "Canvas/GameScene/WinMenu/WinPanel/BtnResume";

// --- ways to the screen of each button

bool ToTitle(e2e::Harness& h) {
  // Each of these helpers builds on the one before it and returns false at the first step that
  // fails, so a caller can chain them with && and nothing later runs on the wrong screen.
  if (!h.start()) return false;
  h.run(1);
  return true;
}
bool ToMap(e2e::Harness& h) {
  if (!ToTitle(h) || !h.press("Canvas/MainPage/BtnStartGame")) return false;
  h.run(1);
  return true;
}
bool ToList(e2e::Harness& h) {
  if (!ToMap(h) || !h.press("Canvas/Menu/MainScene/Panel/Fasl1")) return false;
  // The list counts as open only once it holds its five children, so a level button is not looked
  // up in a list that is still being filled.
  if (!h.runUntil([&] { return h.find(kItems)->childCount() == 5; }, 2)) return false;
  h.run(0.7f);
  return true;
}
// Finds a level's button by the Id its BtnLevel carries, not by name or position. Children already
// destroyed or without a BtnLevel are passed over. The result is null when no child matches or the
// list itself is not found, so callers must check it.
eng::GameObject* LevelButton(e2e::Harness& h, int level) {
  eng::GameObject* items = h.find(kItems);
  for (int i = 0; items && i < items->childCount(); ++i) {
    eng::GameObject* b = items->child(i);
    if (!b->destroyed() && b->get<BtnLevel>() && b->get<BtnLevel>()->Id == level) return b;
  }
  return nullptr;
}
bool ToLevel(e2e::Harness& h) {
  if (!ToList(h)) return false;
  eng::GameObject* b = LevelButton(h, 1);
  if (!b) return false;
  // The button was found by Id and has no path to give to press(), so it is tapped at its own
  // canvas point.
  h.tap(eng::InputSystem::canvasPointOf(*b));
  h.run(1.5f);
  return ScrollMenu::InGame();
}
// True means only that the press was taken, not that a panel came up. PressAndSettle and
// PressThrough check that for themselves, the first by the button showing and the second by the
// modal layer not being empty.
bool ThenOpen(e2e::Harness& h, const char* path) {
  if (!h.press(path)) return false;
  h.run(0.8f);
  return true;
}
bool Win(e2e::Harness& h) {
  // The answers are copied first because the loop keeps the game running while it walks them, and
  // a change to the manager's own list would invalidate the iteration. True means every word was
  // dragged; the callers wait for the win panel themselves.
  for (const std::string& a : std::vector<std::string>(GameManager::instance->Answer)) {
    if (!h.dragWord(a)) return false;
    h.run(0.3f);
  }
  return true;
}
bool ToWin(e2e::Harness& h) {
  // The comma expression lets run() sit in the && chain: it lets the panel settle for 1.5 s and
  // then yields true. It is reached only if the button became ready within the limit.
  return ToLevel(h) && Win(h) && h.runUntil([&] { return h.ready(kNext); }, 12) && (h.run(1.5f), true);
}
// Level 5, the end of chapter 1, won: the win panel offers only the way back.
bool ToChapterEnd(e2e::Harness& h) {
  if (!ToTitle(h)) return false;
  // The stored frontier is moved to level 5 before the level starts, so that level is played as
  // the furthest one reached and not as a replay.
  Prefs::set(keys::LastLevelName, 5);
  h.startLevel(5);
  h.run(1.5f);
  return Win(h) && h.runUntil([&] { return h.ready(kResume); }, 20) && (h.run(1.5f), true);
}

// The prize wheel as a control of the scene opens it, slid in.
bool ToWheel(e2e::Harness& h) {
  // The wheel is looked up only if the map was reached; otherwise content is null, and the one
  // check below covers both failures.
  eng::GameObject* content = ToMap(h) ? h.find("Canvas/Gardone/Target") : nullptr;
  if (!content || !content->get<SpinWheel>()) return false;
  Prefs::set(keys::DateInternetGardone, std::string("1404-01-01"));  // a server day: its free spin waits
  content->get<SpinWheel>()->ShowGardone();
  h.run(1.5f);
  return true;
}
// The free spin with a video of the wheel's zone ready: the offer of one more spin.
bool ToWheelOffer(e2e::Harness& h) {
  if (!ToWheel(h)) return false;
  // The preference has to be set before the spin button is pressed, since the offer follows from
  // that spin. The long limit below leaves time for the wheel to turn before the offer's close
  // button is ready.
  Prefs::set(keys::ShowPanelTabligh, true);
  if (!h.press("Canvas/Gardone/Target/BtnShowGardone")) return false;
  return h.runUntil([&] { return h.ready("Canvas/Gardone/TablighShow/Back/BtnClose"); }, 25) && (h.run(0.5f), true);
}
// The rate prompt, popped in as the chapter map's lock break brings it.
bool ToRatePrompt(e2e::Harness& h) {
  if (!ToMap(h)) return false;
  PanelShowAndHideAnimation::instance->ShowPanel(h.find("Canvas/SabtNazarPmPanel/BackSabteNazarEndFasl"));
  h.run(0.8f);
  return true;
}
// Stops at the title, not the map, because the prompt is expected from the same start button that
// otherwise leads to the map. The preference must therefore be set before that press.
bool ToNewVersion(e2e::Harness& h) {
  if (!ToTitle(h)) return false;
  Prefs::set(keys::NewVersion, true);
  return ThenOpen(h, "Canvas/MainPage/BtnStartGame");
}

// --- what a press leaves behind

std::vector<std::string> Showing(const eng::Scene& s) {
  // Lists the path of every active object, leaving out the root itself. An inactive or destroyed
  // object is skipped with its whole subtree: an active Canvas with an active Menu gives "Canvas"
  // and "Canvas/Menu", and switching Menu off removes it and all paths below it. The result is
  // sorted so that sibling order does not count as a difference and Diff can use binary search.
  std::vector<std::string> out;
  std::function<void(eng::GameObject*, const std::string&)> walk = [&](eng::GameObject* o, const std::string& p) {
    for (int i = 0; i < o->childCount(); ++i) {
      eng::GameObject* c = o->child(i);
      if (!c->activeSelf() || c->destroyed()) continue;
      const std::string q = p.empty() ? c->name : p + "/" + c->name;
      out.push_back(q);
      walk(c, q);
    }
  };
  walk(s.root(), "");
  std::sort(out.begin(), out.end());
  return out;
}

// What is compared between two runs. The defaulted comparison covers every field, so a new field
// takes part in the verdict at once, but it also needs a line in Capture to be filled and one in
// Diff to be named in the failure message.
struct State {
  std::vector<std::string> showing;
  bool inGame = false;
  int level = 0, coins = 0, windows = 0, quits = 0;
  int started = 0, chapter = 0, frontier = 0;
  bool returning = false;
  bool operator==(const State&) const = default;
};

// Counts calls of the quit hook. PressAndSettle sets it back to zero at the start of each run, so
// a count never carries over from the run before.
int g_quits = 0;

State Capture(e2e::Harness& h) {
  State st;
  st.showing = Showing(h.scene());
  st.inGame = ScrollMenu::InGame();
  // A singleton that does not exist is recorded as -1, which keeps it apart from a real zero such
  // as no coins or no open windows.
  st.level = GameManager::instance ? GameManager::instance->LevelName : -1;
  st.coins = CoinManager::instance ? CoinManager::instance->Coins() : -1;
  st.windows = DialogController::instance ? int(DialogController::instance->windowOpend.size()) : -1;
  st.quits = g_quits;
  st.started = Prefs::get(keys::LevelNameStarted);
  st.chapter = Prefs::get(keys::FaslNameStarted);
  st.frontier = Prefs::get(keys::LastLevelName);
  st.returning = Prefs::get(keys::ReturnFromeSceneGame);
  return st;
}

// Builds only the failure text; the verdict comes from State's own comparison. Coins of 20 and 40
// give "coins 20 vs 40; ". The words "only once" and "only twice" stand for the first and second
// argument, so in the dialog test, which passes the tapped run first, "only once" marks an object
// that shows only in the tapped run.
std::string Diff(const State& a, const State& b) {
  std::string out;
  auto num = [&](const char* n, int x, int y) {
    if (x != y) out += std::string(n) + " " + std::to_string(x) + " vs " + std::to_string(y) + "; ";
  };
  num("inGame", a.inGame, b.inGame);
  num("level", a.level, b.level);
  num("coins", a.coins, b.coins);
  num("windows", a.windows, b.windows);
  num("quits", a.quits, b.quits);
  num("started", a.started, b.started);
  num("chapter", a.chapter, b.chapter);
  num("frontier", a.frontier, b.frontier);
  num("returning", a.returning, b.returning);
  for (const std::string& p : a.showing)
    if (!std::binary_search(b.showing.begin(), b.showing.end(), p)) out += "only once: " + p + "; ";
  for (const std::string& p : b.showing)
    if (!std::binary_search(a.showing.begin(), a.showing.end(), p)) out += "only twice: " + p + "; ";
  return out;
}

struct Row {
  const char* name;
  // Brings a fresh harness to the screen where the button shows. It runs once for each press
  // count, so it must not rely on anything an earlier run left behind.
  std::function<bool(e2e::Harness&)> reach;
  const char* button;  // nullptr: the first level's button in the open list
};

// Reaches the button, presses it once or twice (the second press 0.1 s after the first, at the
// same place), and lets everything settle.
State PressAndSettle(const Row& r, int presses) {
  // Each call has its own harness, so the one-press and two-press runs both walk from the start to
  // the button and neither continues the other's game.
  e2e::Harness h;
  g_quits = 0;
  EXPECT_TRUE(r.reach(h)) << "could not reach the button";
  // The hook is replaced after the screen is reached, so the count covers the presses under test,
  // and a quit raises a number instead of ending the test program.
  ExitPanle::quitApp = [] { ++g_quits; };
  eng::GameObject* b = r.button ? h.find(r.button) : LevelButton(h, 1);
  EXPECT_TRUE(b && b->showing()) << "the button is not showing";
  // The function returns a value, so the fatal ASSERT macros cannot be used here. The failed
  // expectation above is recorded and an empty State is returned instead of using a missing
  // button.
  if (!b || !b->showing()) return {};
  // The point is taken before the first tap, because that tap may move, hide or destroy the
  // button. The second tap must land on the same spot, as a finger would, whatever lies there by
  // then.
  const eng::Vec2 p = eng::InputSystem::canvasPointOf(*b);
  // Rounded, not truncated, because the float division can land just below a whole number and
  // would then lose a frame.
  const int frames = int(std::lround(0.1f / e2e::Harness::kFrame));
  h.tap(p);  // two frames
  // Starts at 2 because the tap already used two frames. If 0.1 s came to 6 frames, 4 more steps
  // would pass here and the second press would begin 6 frames after the first.
  for (int i = 2; i < frames; ++i) h.step();
  if (presses == 2) {
    h.tap(p);
  } else {
    // Two plain steps stand in for the second tap's two frames. Both runs then last equally long,
    // so a difference in their states comes from the press and not from an animation caught at
    // another moment.
    h.step();
    h.step();
  }
  h.run(3);
  return Capture(h);
}

}  // namespace

TEST(Presses, ButtonsThatCloseOrLeaveTakeOnePress) {
  // Each row names a button, the way to it and its path. Rows are independent of one another, so
  // their order carries no meaning, and a new closing or leaving button needs only a new row.
  const Row rows[] = {
      {"title: start", ToTitle, "Canvas/MainPage/BtnStartGame"},
      {"quit confirmation: no",
       [](e2e::Harness& h) { return ToTitle(h) && ThenOpen(h, "Canvas/MainPage/BtnExitGame"); },
       "Canvas/ExitGame/Back/BtnNo"},
      {"quit confirmation: yes",
       [](e2e::Harness& h) { return ToTitle(h) && ThenOpen(h, "Canvas/MainPage/BtnExitGame"); },
       "Canvas/ExitGame/Back/BtnYes"},
      {"menu options: close",
       [](e2e::Harness& h) { return ToMap(h) && ThenOpen(h, "Canvas/Menu/MenuTopBar/BtnOptions"); },
       "Canvas/OptionPanelM/BackSettingMenu/BtnClose"},
      {"chapter map: home", ToMap, "Canvas/Menu/MenuTopBar/BtnBackToMain"},
      {"chapter map: chapter 1", ToMap, "Canvas/Menu/MainScene/Panel/Fasl1"},
      {"level list: close", ToList, "Canvas/LevelsList/BackMarahel/BtnClose"},
      {"level list: level 1", ToList, nullptr},
      {"leave-level confirmation: yes",
       [](e2e::Harness& h) { return ToLevel(h) && ThenOpen(h, "Canvas/GameScene/TopBar/BtnBack"); },
       "Canvas/GameScene/ExitLevel/Back/BtnYes"},
      {"leave-level confirmation: no",
       [](e2e::Harness& h) { return ToLevel(h) && ThenOpen(h, "Canvas/GameScene/TopBar/BtnBack"); },
       "Canvas/GameScene/ExitLevel/Back/BtnNo"},
      {"game options: close",
       [](e2e::Harness& h) { return ToLevel(h) && ThenOpen(h, "Canvas/GameScene/TopBar/BtnOptions"); },
       "Canvas/OptionPanelG/BackSettingMenu/BtnClose"},
      {"game options: main menu",
       [](e2e::Harness& h) { return ToLevel(h) && ThenOpen(h, "Canvas/GameScene/TopBar/BtnOptions"); },
       "Canvas/OptionPanelG/BackSettingMenu/BtnMainMenu"},
      {"game options: choose a password",
       [](e2e::Harness& h) { return ToLevel(h) && ThenOpen(h, "Canvas/GameScene/TopBar/BtnOptions"); },
       "Canvas/OptionPanelG/BackSettingMenu/BtnERamz"},
      {"password panel: close",
       [](e2e::Harness& h) {
         // The password panel is opened from inside the options panel, so two panels have been
         // opened by the time its close button is pressed.
         return ToLevel(h) && ThenOpen(h, "Canvas/GameScene/TopBar/BtnOptions") &&
                ThenOpen(h, "Canvas/OptionPanelG/BackSettingMenu/BtnERamz");
       },
       "Canvas/OptionPanelG/PanelERamz/BtnClose"},
      {"title options: close", [](e2e::Harness& h) { return ToTitle(h) && ThenOpen(h, "Canvas/MainPage/BtnOptions"); },
       "Canvas/OptionPanelM/BackSettingMenu/BtnClose"},
      {"extra words: close", [](e2e::Harness& h) { return ToLevel(h) && ThenOpen(h, "Canvas/GameScene/LeftButton"); },
       "Canvas/GameScene/KalamatEzafe/KalamatEzafehPanle/BtnClose"},
      {"free-coins panel: close",
       [](e2e::Harness& h) { return ToLevel(h) && ThenOpen(h, "Canvas/GameScene/BtnSekeyeRayegan"); },
       "Canvas/SekeyeRayegan/PanelSeke/BtnClose"},
      {"coins panel: close",
       [](e2e::Harness& h) {
         if (!ToLevel(h)) return false;
         Prefs::set(keys::InviteCodeDevice, std::string("Quor1234567"));  // the panel asks for it first
         return ThenOpen(h, "Canvas/GameScene/TopBar/CoinCounter");
       },
       "Canvas/BuyPanel/BackGroundBuy/BtnClose"},
      {"advert video: close",
       [](e2e::Harness& h) {
         // The wait is in two parts: up to 5 s for the advert to appear, then 6 s of it running.
         // The close button must be showing after that, or PressAndSettle fails the row before
         // pressing.
         return ToLevel(h) && ThenOpen(h, "Canvas/GameScene/BtnSekeyeRayegan") &&
                ThenOpen(h, "Canvas/SekeyeRayegan/PanelSeke/Items/BtnAdSekeyeRayegan") &&
                h.runUntil([&] { return h.showing("Canvas/AdPlaceholder"); }, 5) && (h.run(6), true);
       },
       "Canvas/AdPlaceholder/BtnClose"},
      {"missions button", ToLevel, "Canvas/GameScene/BtnMamoriyat"},
      {"missions panel: close",
       [](e2e::Harness& h) { return ToLevel(h) && ThenOpen(h, "Canvas/GameScene/BtnMamoriyat"); },
       "Canvas/GameScene/MamoriyatPanel/Back/BtnClose"},
      {"missions panel: a claim",
       [](e2e::Harness& h) {
         if (!ToLevel(h)) return false;
         // Set inside the level but before the missions panel opens, so the panel comes up with
         // this count already stored. A reward paid twice would show as a difference in coins
         // between the two runs.
         Prefs::set(keys::numKalame1, 95);
         return ThenOpen(h, "Canvas/GameScene/BtnMamoriyat");
       },
       "Canvas/GameScene/MamoriyatPanel/Back/allButtonsParent/Kalamat/btnMissionKalamat"},
      {"win panel: next level", ToWin, kNext},
      {"win panel: menu", ToWin, "Canvas/GameScene/WinMenu/WinPanel/BtnGoToMain"},
      {"chapter end: back to the menu", ToChapterEnd, kResume},
      {"prize wheel: close", ToWheel, "Canvas/Gardone/Target/BtnClose"},
      {"prize wheel's advert offer: close", ToWheelOffer, "Canvas/Gardone/TablighShow/Back/BtnClose"},
      {"chapter information: close",
       [](e2e::Harness& h) { return ToMap(h) && ThenOpen(h, "Canvas/Menu/MainScene/Panel/Fasl1/BtnEtelaat"); },
       "Canvas/EtelaatAksPanel/BackEtelaat/BtnClose"},
      {"new-version prompt: later", ToNewVersion, "Canvas/NewVersionPanel/BackNewVersion/BtnNoUpdate"},
      {"chapter-information guide: its copy",
       [](e2e::Harness& h) {
         if (!ToTitle(h)) return false;
         // Both preferences are stored while the title still shows, since the start press that
         // follows is what should bring the guide up.
         Prefs::set(keys::ShowedRGh, false);
         Prefs::set(keys::LastLevelName, 3);
         return ThenOpen(h, "Canvas/MainPage/BtnStartGame");
       },
       "Canvas/RHelpPanel/GhBtn"},
      {"rate prompt: later", ToRatePrompt, "Canvas/SabtNazarPmPanel/BackSabteNazarEndFasl/BtnNoSabtNazar"},
      {"rate prompt: rate", ToRatePrompt, "Canvas/SabtNazarPmPanel/BackSabteNazarEndFasl/BtnSabtNazar"},
      {"message box: its button",
       [](e2e::Harness& h) {
         if (!ToMap(h)) return false;
         MessageBox::ShowNotice(ScrollMenu::instance, "کوروان", "پیام", MessageBox::ColorButton::Green, "متوجه شدم");
         h.run(1.5f);
         return true;
       },
       "Canvas/MessageBoxPanel/BackMessageBox/CenterBtn"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // No fixed outcome is written down for any button: the one-press run is the expected result
    // for the two-press run. The checks are non-fatal, so one failing row does not hide the rows
    // after it.
    const State once = PressAndSettle(r, 1);
    const State twice = PressAndSettle(r, 2);
    EXPECT_EQ(once, twice) << Diff(once, twice);
  }
  // The hook is a static member and outlives this test, so it is cleared to keep later tests from
  // running the counter.
  ExitPanle::quitApp = nullptr;
}

// --- an open panel, message box or confirmation takes every press

namespace {

// Every showing object of the modal layer under a root.
void LayerObjects(eng::GameObject* o, std::vector<eng::GameObject*>& out) {
  // Inactive objects are left out with everything below them. The walk goes on beneath an object
  // it has collected, so layered objects nested in one another are all listed.
  if (!o->activeSelf()) return;
  if (o->layer() != eng::GameObject::Layer::Tree) out.push_back(o);
  for (int i = 0; i < o->childCount(); ++i) LayerObjects(o->child(i), out);
}

// The buttons of a screen outside the modal layer; the hidden ones are switched on, so that the
// buttons that show only now and then (adverts, sharing, rewards) are pressed too.
void ScreenButtons(eng::GameObject* o, std::vector<eng::GameObject*>& out) {
  // Stops at the first object of the modal layer, so a dialog's own buttons are never taken for
  // buttons of the screen below it.
  if (o->layer() != eng::GameObject::Layer::Tree) return;
  if (o->get<eng::Button>()) {
    // Switched on before the activity check below, so the children of a hidden button are walked
    // too. A hidden container that is not a button stays hidden, and the buttons inside it are not
    // collected. This changes the scene, which does no harm to the comparison because the tapped
    // and the idle run both do it.
    o->setActive(true);
    out.push_back(o);
  }
  if (!o->activeSelf()) return;
  for (int i = 0; i < o->childCount(); ++i) ScreenButtons(o->child(i), out);
}

// Whether a canvas point lies on a control of the open panels (there a press is theirs).
bool OnPanelControl(const std::vector<eng::GameObject*>& panels, eng::Vec2 p) {
  bool on = false;
  std::function<void(eng::GameObject*)> walk = [&](eng::GameObject* o) {
    if (on || !o->activeSelf()) return;
    bool control = false;
    // Any component that handles clicks makes the object a control, not just a Button, so other
    // clickable parts of a panel are respected as well.
    for (auto& c : o->components()) control = control || dynamic_cast<eng::ClickHandler*>(c.get());
    if (control && o->hasRect()) {
      const eng::LocalRect r = o->rect();
      const eng::Affine2 m = eng::localToCanvas(*o);
      // Two opposite corners are mapped to the canvas and ordered with min and max below, because
      // the transform may flip an axis. Corners landing at x = 300 and x = 100 still give the
      // range 100 to 300, with both edges included.
      const eng::Vec2 a = m.apply({r.x, r.y}), b = m.apply({r.x + r.width, r.y + r.height});
      on = p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
    }
    for (int i = 0; i < o->childCount(); ++i) walk(o->child(i));
  };
  for (eng::GameObject* panel : panels) walk(panel);
  return on;
}

struct Through {
  State state;
  std::vector<std::string> reached;  // the screen buttons whose click ran
  // Counts the buttons whose turn came, in the idle run as well, where no tap is made.
  int pressed = 0;
};

// Opens the dialog, then taps the centre of every button of the screens (or, with press
// false, lets the same frames pass without a tap).
Through PressThrough(const std::function<bool(e2e::Harness&)>& open, const std::vector<const char*>& screens,
                     bool press) {
  e2e::Harness h;
  Through out;
  EXPECT_TRUE(open(h)) << "the dialog did not open";
  // The panels are collected before any hidden button is switched on or tapped, so the list holds
  // just what opening the dialog put on the modal layer.
  std::vector<eng::GameObject*> panels;
  LayerObjects(h.find("Canvas"), panels);
  EXPECT_FALSE(panels.empty()) << "nothing is open";
  std::vector<eng::GameObject*> buttons;
  for (const char* screen : screens)
    if (eng::GameObject* o = h.find(screen)) ScreenButtons(o, buttons);
  // Guards against an empty pass: with wrong screen paths there would be nothing to tap, and "no
  // button was reached" would hold for no good reason.
  EXPECT_GT(buttons.size(), 3u);
  // The list is shared with the listeners, which belong to buttons of the harness. The harness is
  // declared first and so destroyed last, and shared ownership keeps the list alive for as long as
  // a listener can still run. Each listener holds a copy of the button's name, so it does not need
  // the object itself.
  auto reached = std::make_shared<std::vector<std::string>>();
  for (eng::GameObject* b : buttons)
    b->get<eng::Button>()->onClick.addListener([reached, name = b->name] { reached->push_back(name); });
  // Gives the buttons just switched on one frame before their visibility and position are read.
  h.step();
  for (eng::GameObject* b : buttons) {
    // Checked at each button's turn, since an ancestor may be hidden even though the button itself
    // was switched on.
    if (!b->showing()) continue;
    const eng::Vec2 p = eng::InputSystem::canvasPointOf(*b);
    if (OnPanelControl(panels, p)) continue;  // the dialog's own control lies there
    ++out.pressed;
    if (press) {
      h.tap(p);
    } else {
      // Matches the two frames of a tap, so that the idle run reaches Capture after the same
      // number of frames as the tapped one.
      h.step();
      h.step();
    }
    h.step();
  }
  h.run(1.5f);
  out.state = Capture(h);
  out.reached = *reached;
  return out;
}

bool ToGameDialog(e2e::Harness& h, const char* opener) { return ToLevel(h) && ThenOpen(h, opener); }
bool ToMapDialog(e2e::Harness& h, const char* opener) { return ToMap(h) && ThenOpen(h, opener); }
// Does not check that the box came up and so reports success in every case; PressThrough's check
// for an open panel covers that.
bool Notice(e2e::Harness& h) {
  MessageBox::ShowNotice(ScrollMenu::instance, "کوروان", "پیام", MessageBox::ColorButton::Green, "متوجه شدم");
  h.run(1.5f);
  return true;
}

}  // namespace

// With each dialog open, a tap on every button of the screen under it (the advert, sharing
// and reward buttons included) runs nothing and leaves the game as no tap does.
TEST(Presses, NoPressReachesTheScreenUnderAnOpenDialog) {
  const std::vector<const char*> game = {"Canvas/GameScene"};
  // Both menu screens are given for every menu dialog. A screen that is inactive when the dialog
  // opens adds no buttons, so the same list serves the title and the map.
  const std::vector<const char*> menu = {"Canvas/Menu", "Canvas/MainPage"};
  struct Dialog {
    const char* name;
    std::function<bool(e2e::Harness&)> open;
    // Only a reference is kept, so the two lists above must stay alive for as long as the table is
    // used.
    const std::vector<const char*>& screens;
  };
  const Dialog dialogs[] = {
      {"leave-level confirmation", [](e2e::Harness& h) { return ToGameDialog(h, "Canvas/GameScene/TopBar/BtnBack"); },
       game},
      {"game options", [](e2e::Harness& h) { return ToGameDialog(h, "Canvas/GameScene/TopBar/BtnOptions"); }, game},
      {"extra words", [](e2e::Harness& h) { return ToGameDialog(h, "Canvas/GameScene/LeftButton"); }, game},
      {"missions", [](e2e::Harness& h) { return ToGameDialog(h, "Canvas/GameScene/BtnMamoriyat"); }, game},
      {"free coins", [](e2e::Harness& h) { return ToGameDialog(h, "Canvas/GameScene/BtnSekeyeRayegan"); }, game},
      {"coins panel", [](e2e::Harness& h) { return ToGameDialog(h, "Canvas/GameScene/TopBar/CoinCounter"); }, game},
      {"native advert",
       [](e2e::Harness& h) {
         if (!ToLevel(h)) return false;
         // The outer panel is switched on before the inner one is shown, because an object cannot
         // show while its parent is inactive.
         AdsManager::instance->BanerPanel->setActive(true);
         PanelShowAndHideAnimation::instance->ShowPanel(h.find("Canvas/BanerPanel/BackBanerPanel"));
         h.run(0.8f);
         return true;
       },
       game},
      {"message box in a level", [](e2e::Harness& h) { return ToLevel(h) && Notice(h); }, game},
      {"win panel", ToWin, game},
      {"quit confirmation", [](e2e::Harness& h) { return ToTitle(h) && ThenOpen(h, "Canvas/MainPage/BtnExitGame"); },
       menu},
      {"title options", [](e2e::Harness& h) { return ToTitle(h) && ThenOpen(h, "Canvas/MainPage/BtnOptions"); }, menu},
      {"menu options", [](e2e::Harness& h) { return ToMapDialog(h, "Canvas/Menu/MenuTopBar/BtnOptions"); }, menu},
      {"menu coins panel", [](e2e::Harness& h) { return ToMapDialog(h, "Canvas/Menu/MenuTopBar/CoinCounter"); }, menu},
      {"level list", ToList, menu},
      {"chapter information",
       [](e2e::Harness& h) { return ToMapDialog(h, "Canvas/Menu/MainScene/Panel/Fasl1/BtnEtelaat"); }, menu},
      {"rate prompt", ToRatePrompt, menu},
      {"message box on the menu", [](e2e::Harness& h) { return ToMap(h) && Notice(h); }, menu},
      {"prize wheel", ToWheel, menu},
  };
  for (const Dialog& d : dialogs) {
    SCOPED_TRACE(d.name);
    const Through pressed = PressThrough(d.open, d.screens, true);
    const Through idle = PressThrough(d.open, d.screens, false);
    // Makes sure that taps really happened. Buttons that lie under the dialog's own controls are
    // skipped, so having collected enough of them does not prove that enough were tapped.
    EXPECT_GT(pressed.pressed, 3);
    std::string reached;
    for (const std::string& r : pressed.reached) reached += r + " ";
    EXPECT_TRUE(pressed.reached.empty()) << "pressed through the dialog: " << reached;
    // The idle run shows what time alone changes behind the dialog, such as animations, so only an
    // effect of the taps can make the two states differ.
    EXPECT_EQ(pressed.state, idle.state) << Diff(pressed.state, idle.state);
  }
}

// A reward on the menu shows the coin bar over the message box's backdrop; a panel opened
// after it (the loading overlay of a request) comes over both.
TEST(Layers, TheCoinBarOfARewardDrawsOverItsBoxAndUnderWhatOpensLater) {
  e2e::Harness h;
  ASSERT_TRUE(ToMap(h));
  MessageBox* b = MessageBox::Instance;
  b->Header("کوروان");
  b->Message("جایزه");
  // One reward entry is announced and only entry 0 is filled in. All of this is set before
  // SetOnCompleteCoinScore, which starts the display.
  b->scoreCount = 1;
  b->showSumCoinScore = false;
  b->coinScore[0]->get<CoinScoreAnim>()->count = 0;
  b->coinScore[0]->get<CoinScoreAnim>()->score = 20;
  b->SetOnCompleteCoinScore();
  h.run(1.5f);
  eng::GameObject* bar = h.find("Canvas/TopBar");
  eng::GameObject* box = h.find("Canvas/MessageBoxPanel");
  ASSERT_TRUE(bar->showing() && box->showing());
  // Comes before the order comparison and is fatal, because a bar left in the ordinary tree is
  // drawn under every panel and its order number would then prove nothing.
  ASSERT_NE(bar->layer(), eng::GameObject::Layer::Tree) << "under every panel";
  EXPECT_GT(bar->layerOrder(), box->layerOrder()) << "under the box's backdrop";
  DialogController::instance->ShowLoading();
  h.step();
  // Together with the check above this fixes the whole stack: the loading overlay over the coin
  // bar, and the coin bar over the message box.
  EXPECT_GT(h.find("Canvas/Loading")->layerOrder(), bar->layerOrder());
}
