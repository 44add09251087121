// The daily challenge's entry from the menu and its panel's close button, and the builders of
// the daily panel, of the daily parts of the win panel and of the game screen's score bar.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/DailyBuild.h"
#include "menu/DailyEventTimer.h"
#include "menu/GetGameLevel.h"
#include "menu/ScrollMenu.h"
#include "online/TimeManager.h"
#include "puzzle/GameManager.h"
#include "puzzle/WinMenuManager.h"
#include "shell/DialogController.h"
#include "shell/MessageBox.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"
#include "shell/Ui.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

constexpr Color kBrown = ui::palette::brown;
constexpr Color kDim{0, 0, 0, 0.62f};

// A plain notice with the loading overlay under it until it shows.
void Notice(eng::Component* owner, const std::string& header, const std::string& message, float delay) {
  if (DialogController* dc = DialogController::instance) dc->ShowLoading();
  MessageBox::ShowNotice(owner, header, message, MessageBox::ColorButton::Red, "متوجه شدم", delay);
}

using ui::deco;

using ui::label;

// A number drawn as given (its digits are no Persian text).
eng::Text* number(GameObject* parent, const std::string& name, int size, Vec2 pos, Vec2 box, Color c = kBrown) {
  eng::Text* t = label(parent, name, "", size, pos, box, c, true);
  t->rtl = false;
  t->wrap = false;
  return t;
}

eng::Slider* bar(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, float max) {
  eng::Slider* slider = ui::progressBar(parent, name, pos, size);
  slider->maxValue = max;
  return slider;
}

// The month's star bar: its centre and length (it fills from right to left).
constexpr float kBarX = -70, kBarLength = 520;
constexpr int kInitialPossibleStars = 93;

const char* const kMedalSprites[4] = {"sprites/medal_bronze", "sprites/medal_silver", "sprites/medal_gold",
                                      "sprites/medal_diamond"};

// A day cell: 0 today's marker, 1 the number, 2..4 the empty star places, 5..7 the stars.
void dayCell(GameObject* parent, int index, Vec2 pos, float side) {
  eng::Image* img = deco(parent, "Day" + std::to_string(index + 1), "sprites/calendar_day", pos, {side, side});
  GameObject* cell = img->gameObject();
  // A deep face under today's white number.
  deco(cell, "Today", "sprites/calendar_day", {0, 0}, {side, side}, Color::rgb8(0xD0, 0x70, 0x12))
      ->gameObject()
      ->setActive(false);
  // Shown in Persian digits, as the game's other numbers are.
  label(cell, "Number", "", 44, {0, 12}, {side, 60}, Color::white(), true)->wrap = false;
  // Three stars inside the cell's border, first on the right.
  const float s = side * 0.24f;
  const float xs[3] = {side * 0.25f, 0, -side * 0.25f};
  for (int i = 0; i < 3; ++i) deco(cell, "Place" + std::to_string(i + 1), "sprites/star_empty", {xs[i], -side * 0.3f}, {s, s})->gameObject()->setActive(false);
  for (int i = 0; i < 3; ++i) deco(cell, "Star" + std::to_string(i + 1), "sprites/star", {xs[i], -side * 0.3f}, {s, s})->gameObject()->setActive(false);
}

}  // namespace

// ------------------------------------------------------------------ entry and exit

void ScrollMenu::ShowGameRozanePanel() {
  SoundSet::Click();
  if (!DailyEventTimer::CheckInternetConnection()) {
    Notice(this, "کوروان", "اتصال به اینترنت برقرار نیست", 0.5f);
    return;
  }
  TimeManager* time = scene() ? scene()->findComponent<TimeManager>(true) : nullptr;
  if (!time || !time->TimeResaveFromNet) {
    Notice(this, "کوروان", GetGameLevel::kServerError, 0.5f);
    // "Try again in a moment": the next press finds the time this one asked for.
    if (DailyEventTimer* timer = DailyEventTimer::instance) timer->StartCheckTime();
    return;
  }
  if (LevelName <= 20) {
    Notice(this, "چالش روزانه", "چالش روزانه در مراحل بالاتر\nاز 20 در دسترس خواهد بود", 0);
    return;
  }
  Prefs::set(keys::SceneMainNowQ, true);
  // A new day seen during daily play starts now, before the panel reads the day's state.
  if (DailyEventTimer* timer = DailyEventTimer::instance) timer->ApplyNewDayIfDue();
  if (GetGameLevel* calendar = scene()->findComponent<GetGameLevel>(true)) {
    calendar->GetSumStarFirstShow();
    calendar->ResaveLevelFromNet();
  }
}

void ScrollMenu::ExitGameRozanePanel() {
  SoundSet::Click();
  Prefs::set(keys::EndGameRozane, false);
  Prefs::set(keys::SceneMainNowQ, false);
  if (MessageBox* box = MessageBox::Instance) box->SetTopBrAndElementView(false, false, false, false);
  if (DialogController::instance) DialogController::instance->RemoveLastWindowFromList(GameRozanePanel);
  if (GameRozanePanel) GameRozanePanel->setActive(false);
}

// ------------------------------------------------------------------ the month's star bar

void fitMonthStarBar(eng::Slider* bar, const std::array<GameObject*, 4>& medals, int possibleStars) {
  const int possible = std::max(possibleStars, GameManager::kMedalStars[3]);
  if (bar) bar->maxValue = float(possible);
  for (int i = 0; i < 4; ++i)
    if (GameObject* m = medals[std::size_t(i)]) {
      const float x = kBarX + kBarLength / 2 - kBarLength * float(GameManager::kMedalStars[i]) / float(possible);
      m->setAnchoredPosition({x, m->anchoredPosition().y});
    }
}

int MonthPossibleStars(const std::vector<std::string>& date, bool leap) {
  const int m = date.size() == 3 ? std::atoi(date[1].c_str()) : 0;
  if (m < 1 || m > 12) return kInitialPossibleStars;
  return 3 * GetGameLevel::MonthLength(m, leap);
}

// ------------------------------------------------------------------ the panel

void buildDailyPanel(GameObject* canvas, GameObject* managers) {
  ScrollMenu* menu = ScrollMenu::instance;
  if (!menu && managers)
    if (GameObject* o = managers->find("ScrollMenu")) menu = o->get<ScrollMenu>();
  auto* timer = managers->find("DailyEventTimer") ? managers->find("DailyEventTimer")->get<DailyEventTimer>()
                                                  : managers->addChild("DailyEventTimer")->add<DailyEventTimer>();
  auto* calendar = managers->addChild("GetGameLevel")->add<GetGameLevel>();
  // The window of the day, server time.
  timer->StartTime = "08:00:00";
  timer->EndTime = "23:59:59";

  // The menu's entry, on the chapter map beside the page arrows, its label above the strip a
  // bottom banner takes (150 units), with room beside it for more of the map's controls.
  if (GameObject* menuRoot = canvas->find("Menu")) {
    eng::Button* entry = ui::button(menuRoot, "BtnGameRozane", "sprites/button_round_green", {0, -640}, {190, 190}, "",
                                    [menu] {
                                      if (menu) menu->ShowGameRozanePanel();
                                    },
                                    0);
    deco(entry->gameObject(), "Icon", "sprites/icon_calendar", {0, 14}, {110, 110});
    label(entry->gameObject(), "Text", "چالش روزانه", 34, {0, -120}, {320, 60}, ui::palette::white, true)->wrap = false;
  }

  GameObject* panel = ui::modalPanel(canvas, "GameRozanePanel", kDim);
  GameObject* all = ui::rect(panel, "AllObjecteGameRozane", {0, -40}, {1000, 1560});
  deco(all, "Back", "sprites/panel", {0, 0}, {1000, 1560});
  deco(all, "HeaderBack", "sprites/panel_header", {0, 740}, {560, 140});
  calendar->txtMount = label(all, "txtMount", "", 64, {0, 748}, {500, 110}, kBrown, true);
  calendar->rectScene = panel;
  calendar->rectTaghvim = all;

  // The month's stars: the total, the bar and the medals, the next goal under the bar.
  GameObject* stars = ui::rect(all, "Stars", {0, 560}, {900, 200});
  deco(stars, "StarIcon", "sprites/star", {380, 40}, {90, 90});
  calendar->txtStar = number(stars, "txtStar", 56, {290, 40}, {120, 80});
  calendar->SliderStar = bar(stars, "SliderStar", {kBarX, 40}, {kBarLength, 40}, kInitialPossibleStars);
  for (int i = 0; i < 4; ++i) {
    eng::Image* m = deco(stars, "Medal" + std::to_string(i + 1), kMedalSprites[i], {kBarX, 40}, {90, 90});
    m->gameObject()->setActive(false);
    calendar->Medals[std::size_t(i)] = m->gameObject();
  }
  fitMonthStarBar(calendar->SliderStar, calendar->Medals, kInitialPossibleStars);
  for (int i = 0; i < 4; ++i) {
    eng::Text* t = number(stars, "txtStar" + std::to_string(i + 1), 44, {-70, -40}, {300, 60});
    t->gameObject()->setActive(false);
    calendar->txtStarGoal[std::size_t(i)] = t;
  }

  // The calendar: a row of weekday names over 37 cells, Saturday on the right.
  const float side = 118, step = 126;
  // Clear of the first row of cells.
  GameObject* names = ui::rect(all, "WeekDays", {0, 436}, {7 * step, 70});
  const char* const kNames[7] = {"شنبه", "یکشنبه", "دوشنبه", "سه شنبه", "چهارشنبه", "پنجشنبه", "جمعه"};
  for (int c = 0; c < 7; ++c) {
    eng::Text* t = label(names, "Day" + std::to_string(c), kNames[c], 26, {3 * step - c * step, 0}, {step, 60});
    t->wrap = false;
    t->bestFit = true;
    t->minSize = 16;
    t->maxSize = 26;
  }
  GameObject* days = ui::rect(all, "Days", {0, 20}, {7 * step, 6 * step});
  for (int k = 0; k < 37; ++k) {
    const int row = k / 7, col = k % 7;
    dayCell(days, k, {3 * step - col * step, 2.5f * step - row * step}, side);
  }
  calendar->daysParent = days;

  // The start button with the day's stars and the clock's line.
  GameObject* start = ui::rect(all, "Start", {0, -560}, {900, 300});
  eng::Button* btn = ui::button(start, "BtnStart", "sprites/button_green", {0, -10}, {440, 140}, "شروع", [] {
    if (DailyEventTimer::instance) DailyEventTimer::instance->StartGameRozane();
  }, 60);
  btn->interactable = false;
  for (int i = 0; i < 3; ++i) {
    // Between the button and the panel's border, touching neither.
    eng::Image* s = deco(start, "StarOk" + std::to_string(i + 1), "sprites/star", {-282.f - 74.f * float(i), -10}, {68, 68});
    s->gameObject()->setActive(false);
  }
  eng::Text* clock = label(start, "txtTime", DailyEventTimer::kChecking, 36, {0, 110}, {880, 70});
  clock->wrap = false;
  clock->bestFit = true;
  clock->minSize = 24;
  clock->maxSize = 36;
  timer->timerButton = btn;
  timer->timeLabel = clock;
  calendar->StartButton = btn->gameObject();

  ui::button(all, "BtnClose", "sprites/icon_close", {420, 720}, {120, 120}, "", [menu] {
    if (menu) menu->ExitGameRozanePanel();
  }, 0);

  panel->setActive(false);
  if (menu) menu->GameRozanePanel = panel;
}

// ------------------------------------------------------------------ the win panel's daily parts

void buildDailyWinParts(GameObject* winPanel, WinMenuManager* manager) {
  if (!winPanel || !manager) return;
  // The day's three stars, first on the right.
  GameObject* dayStars = ui::rect(winPanel, "StarGameRozane", {0, 230}, {600, 140});
  for (int i = 0; i < 3; ++i) {
    const float x = 170.f - 170.f * float(i);
    deco(dayStars, "Place" + std::to_string(i + 1), "sprites/star_empty", {x, 0}, {130, 130});
    eng::Image* s = deco(dayStars, "star" + std::to_string(i + 1), "sprites/star", {x, 0}, {130, 130});
    GameObject* o = s->gameObject();
    for (int e = 0; e < 2; ++e) {
      auto* p = o->addChild("Effect" + std::to_string(e + 1))->add<eng::ParticleBurst>();
      p->setSprite("sprites/sparkle");
      p->color = ui::palette::gold;
      p->velocityMin = {-400, -400};
      p->velocityMax = {400, 400};
      p->lifetime = 0.7f;
      p->size = 26;
      p->emitOnShow = 10;
      p->gameObject()->setActive(false);
    }
    o->setActive(false);
    manager->star[std::size_t(i)] = o;
  }
  dayStars->setActive(false);
  manager->StarGameRozane = dayStars;

  // The month's star panel: the total, the bar with its handle, the medals and the goal.
  GameObject* panel = ui::rect(winPanel, "StarPanelShow", {0, -250}, {860, 240});
  deco(panel, "StarIcon", "sprites/star", {380, 40}, {90, 90});
  manager->txtAllStar = number(panel, "txtAllStar", 56, {290, 40}, {120, 80});
  GameObject* sliderParent = ui::rect(panel, "SliderParent", {kBarX, 40}, {kBarLength, 40});
  eng::Slider* slider = bar(sliderParent, "Slider", {0, 0}, {kBarLength, 40}, kInitialPossibleStars);
  manager->SliderStarPanel = slider;
  GameObject* handle = deco(slider->gameObject(), "Handle", "sprites/dot", {-260, 0}, {30, 30})->gameObject();
  handle->setAnchors({0, 0.5f}, {0, 0.5f});
  manager->starSliderHandel = handle;
  for (int i = 0; i < 4; ++i) {
    eng::Image* m = deco(panel, "Medal" + std::to_string(i + 1), kMedalSprites[i], {kBarX, 40}, {80, 80});
    m->gameObject()->setActive(false);
    manager->Medal[std::size_t(i)] = m->gameObject();
  }
  fitMonthStarBar(slider, manager->Medal, kInitialPossibleStars);
  for (int i = 0; i < 4; ++i) {
    eng::Text* t = number(panel, "txtGole" + std::to_string(i + 1), 44, {-70, -40}, {300, 60});
    t->gameObject()->setActive(false);
    manager->txtGole[std::size_t(i)] = t->gameObject();
  }
  panel->setActive(false);
  manager->StarPanelShow = panel;

  // The flying copies of the day's stars, over the rest.
  for (int i = 0; i < 3; ++i) {
    eng::Image* s = deco(winPanel, "starForAnimateToSlider" + std::to_string(i + 1), "sprites/star", {0, 0}, {130, 130});
    s->gameObject()->setActive(false);
    manager->starForAnimateToSlider[std::size_t(i)] = s->gameObject();
  }
  manager->Explosion = [](GameObject* parent) {
    GameObject* o = parent->addChild("Explosion");
    auto* p = o->add<eng::ParticleBurst>();
    p->setSprite("sprites/particle_star");
    p->color = ui::palette::gold;
    p->velocityMin = {-500, -500};
    p->velocityMax = {500, 500};
    p->lifetime = 0.8f;
    p->size = 40;
    p->emitOnShow = 14;
    p->destroyWhenDone = true;
    return o;
  };

  // The medal's own panel over the win panel: one child per medal, and its close button.
  GameObject* window = winPanel->parent() ? winPanel->parent() : winPanel;
  // Its own picture is the backdrop: the award hides every child before it shows one.
  eng::Image* back = ui::image(window, "MedalRewardPanel", "sprites/white", {0, 0}, {0, 0}, kDim);
  GameObject* medals = back->gameObject();
  medals->setAnchors({0, 0}, {1, 1});
  medals->setSizeDelta({0, 0});
  medals->setLayer(GameObject::Layer::Modal);  // over the win panel's buttons
  for (int i = 0; i < 4; ++i) {
    GameObject* m = ui::rect(medals, "Medal" + std::to_string(i + 1), {0, 120}, {600, 600});
    deco(m, "Medal", kMedalSprites[i], {0, 0}, {300, 300});
    deco(m, "CoinImg", "sprites/coin", {110, -260}, {110, 110});
    number(m, "txtScore", 64, {-40, -260}, {200, 100}, Color::white());
    m->setActive(false);
  }
  GameObject* resume = ui::button(medals, "btnResume", "sprites/button_green", {0, -420}, {380, 130}, "ادامه")->gameObject();
  resume->get<eng::Button>()->onClick.bindListener([medals] { medals->setActive(false); });
  medals->setActive(false);
  manager->MedalRewardPanel = medals;
}

// ------------------------------------------------------------------ the game screen's score bar

void buildDailyScoreBar(GameObject* gameScreen, GameManager* gm) {
  GameObject* top = gameScreen ? gameScreen->find("TopBar") : nullptr;
  if (!top || !gm) return;
  eng::Slider* slider = bar(top, "SliderRozane", {0, -81}, {300, 50}, 40);
  GameObject* o = slider->gameObject();
  o->setAnchors({0.5f, 1}, {0.5f, 1});
  o->setAnchoredPosition({0, -81});
  number(o, "Tedad", 36, {0, 0}, {280, 50}, Color::white());
  o->setActive(false);
  gm->SliderRozane = slider;
}
