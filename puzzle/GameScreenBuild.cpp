#include "puzzle/GameScreenBuild.h"

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "puzzle/FrontierStart.h"
#include "puzzle/GameManager.h"
#include "puzzle/GridBuild.h"
#include "puzzle/WheelBuild.h"
#include "puzzle/WinMenuManager.h"
#include "shell/ExitPanle.h"
#include "shell/ShellBuild.h"
#include "shell/SoundSet.h"
#include "shell/Ui.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

constexpr Color kDim{0, 0, 0, 0.62f};
constexpr Color kBrown = Color::rgb8(0x5A, 0x34, 0x12);
constexpr float kTopY = -81;  // the top bar's row, from the screen's top edge

// A full-screen backdrop that takes every press meant for what lies under it.
void backdrop(GameObject* parent) {
  eng::Image* dim = ui::image(parent, "Backdrop", "sprites/white", {0, 0}, {0, 0}, kDim);
  dim->gameObject()->setAnchors({0, 0}, {1, 1});
  dim->gameObject()->setSizeDelta({0, 0});
}

eng::Button* roundButton(GameObject* parent, const std::string& name, const std::string& sprite,
                         const std::string& icon, Vec2 pos, float side, std::function<void()> onClick) {
  eng::Button* b = ui::button(parent, name, sprite, pos, {side, side}, "", std::move(onClick), 0);
  ui::image(b->gameObject(), "Icon", icon, {0, 4}, {side * 0.64f, side * 0.64f})->raycastTarget = false;
  return b;
}

// The top bar: back and options on the right (where a right-to-left reader starts), the level
// in the middle, the coins on the left.
void buildTopBar(GameObject* game) {
  eng::Image* bar = ui::image(game, "TopBar", "sprites/panel_dark", {0, 0}, {0, 162});
  GameObject* top = bar->gameObject();
  top->setAnchors({0, 1}, {1, 1});
  top->setPivot({0.5f, 1});
  top->setAnchoredPosition({0, 0});

  eng::Button* back = roundButton(top, "BtnBack", "sprites/button_round_blue", "sprites/icon_back", {462, kTopY},
                                  112, [] {
                                    if (GameManager::instance) GameManager::instance->GoToMain();
                                  });
  back->gameObject()->find("Icon")->setLocalScale({-1, 1, 1});  // points right
  back->gameObject()->setAnchors({0.5f, 1}, {0.5f, 1});
  back->gameObject()->setAnchoredPosition({462, kTopY});
  eng::Button* options = roundButton(top, "BtnOptions", "sprites/button_round_blue", "sprites/icon_settings",
                                     {330, kTopY}, 112, [] {
                                       if (SoundSet::instance) SoundSet::instance->SetOption();
                                     });
  options->gameObject()->setAnchors({0.5f, 1}, {0.5f, 1});
  options->gameObject()->setAnchoredPosition({330, kTopY});

  eng::Image* level = ui::image(top, "LevelBar", "sprites/counter_back", {0, kTopY}, {300, 100});
  level->gameObject()->setAnchors({0.5f, 1}, {0.5f, 1});
  level->gameObject()->setAnchoredPosition({0, kTopY});
  level->raycastTarget = false;
  eng::Text* t = ui::text(level->gameObject(), "Text", "", 52, {0, 0}, {280, 90}, ui::palette::white);
  t->style = eng::FontStyle::Bold;
  t->wrap = false;

  GameObject* coins = buildCoinCounter(top, {-360, kTopY});
  coins->setAnchors({0.5f, 1}, {0.5f, 1});
  coins->setAnchoredPosition({-360, kTopY});
  useAsGameSceneCounter(coins);
}

// A bar that fills from the right, with its count "Tedad" above it.
eng::Slider* chapterBar(GameObject* parent, Vec2 pos) {
  eng::Image* back = ui::image(parent, "SliderWinPanel", "sprites/progress_bar_back", pos, {560, 44});
  back->raycastTarget = false;
  GameObject* bar = back->gameObject();
  eng::Image* fill = ui::image(bar, "Fill", "sprites/progress_bar_fill", {0, 0}, {0, 0});
  fill->raycastTarget = false;
  fill->gameObject()->setAnchors({0, 0}, {1, 1});
  fill->gameObject()->setSizeDelta({0, 0});
  auto* slider = bar->add<eng::Slider>();
  slider->interactable = false;
  slider->direction = eng::Direction::RightToLeft;
  slider->fillRect = fill->gameObject()->ref();
  slider->targetGraphic = fill->gameObject()->getRef<eng::Image>();
  slider->disabledColor = Color::white();
  eng::Text* count = ui::text(bar, "Tedad", "", 44, {0, 58}, {300, 64}, kBrown);
  count->rtl = false;
  count->wrap = false;
  return slider;
}

// A reward row: its label, the amount and the coin that flips before the coins fly.
GameObject* rewardRow(GameObject* panel, const std::string& name, const std::string& label,
                      const std::string& amountName, Vec2 pos) {
  eng::Image* row = ui::image(panel, name, "sprites/row", pos, {660, 120});
  row->raycastTarget = false;
  GameObject* r = row->gameObject();
  ui::text(r, "Label", label, 46, {120, 0}, {380, 100}, kBrown, eng::TextAnchor::MiddleRight);
  eng::Text* amount = ui::text(r, amountName, "", 52, {-150, 0}, {160, 100}, kBrown);
  amount->rtl = false;
  amount->style = eng::FontStyle::Bold;
  ui::image(r, "CoinImg", "sprites/coin", {-265, 0}, {84, 84})->raycastTarget = false;
  return r;
}

eng::Template burstTemplate(Color color, int count) {
  return [color, count](GameObject* parent) {
    GameObject* o = ui::rect(parent, "Confetti", {0, 0}, {10, 10});
    auto* p = o->add<eng::ParticleBurst>();
    p->setSprite("sprites/sparkle");
    p->color = color;
    p->velocityMin = {-520, -160};
    p->velocityMax = {520, 620};
    p->gravity = {0, -900};
    p->lifetime = 1.1f;
    p->size = 34;
    p->emitOnShow = count;
    p->destroyWhenDone = true;
    return o;
  };
}

// The win menu of levels: congratulation, the chapter bar with its gift box, the extra-word
// and level-reward rows, the replay label and the closing buttons.
GameObject* buildWinMenu(GameObject* game, WinMenuManager*& manager) {
  GameObject* win = ui::fill(game, "WinMenu");
  backdrop(win);
  eng::Image* panel = ui::image(win, "WinPanel", "sprites/panel", {0, 40}, {920, 1180});
  GameObject* p = panel->gameObject();
  ui::image(p, "Rays", "sprites/rays", {0, 440}, {460, 460})->raycastTarget = false;
  eng::Text* congrats = ui::text(p, "txtTabrik", "آفرین!", 110, {0, 450}, {800, 160}, kBrown);
  congrats->style = eng::FontStyle::Bold;

  eng::Slider* bar = chapterBar(p, {40, 290});
  eng::Image* box = ui::image(bar->gameObject(), "GiftBox", "sprites/gift_box", {-350, 14}, {150, 120});
  box->raycastTarget = false;
  GameObject* boxObj = box->gameObject();
  eng::Image* coin = ui::image(boxObj, "Coin", "sprites/coin", {0, 10}, {96, 96});
  coin->raycastTarget = false;
  ui::image(coin->gameObject(), "CoinFix", "sprites/coin", {0, 0}, {96, 96})->raycastTarget = false;
  eng::Text* gift = ui::text(coin->gameObject(), "txtScoreFasl", "", 44, {0, 80}, {200, 64}, kBrown);
  gift->rtl = false;
  gift->style = eng::FontStyle::Bold;
  eng::Image* lid = ui::image(boxObj, "Door", "sprites/gift_lid", {0, 44}, {174, 99});
  lid->raycastTarget = false;
  lid->gameObject()->add<eng::CanvasGroup>();

  rewardRow(p, "ScoreKalamat", "کلمه‌های اضافه", "txtScoreKalamat", {0, 120});
  rewardRow(p, "ScoreLevel", "جایزه مرحله", "txtScoreLevel", {0, -60});
  ui::text(p, "PayaneMojaddad", "این مرحله را پیش‌تر حل کرده بودید", 48, {0, -60}, {760, 110}, kBrown);

  manager = win->add<WinMenuManager>();
  manager->winPanel = p;
  manager->SliderWinPanel = bar;
  manager->Confetti = burstTemplate(Color::rgb8(0xFF, 0xC8, 0x3D), 60);
  manager->GiftBoxConfetti = burstTemplate(Color::rgb8(0xFF, 0xF7, 0xE8), 30);
  manager->btnNexeLevel = ui::button(p, "BtnNextLevel", "sprites/button_green", {170, -420}, {330, 130},
                                     "مرحله بعد", [] {
                                       if (GameManager::instance) GameManager::instance->SetDefault(true);
                                     });
  manager->btnGoToMain = ui::button(p, "BtnGoToMain", "sprites/button_blue", {-170, -420}, {330, 130}, "منو", [] {
    if (GameManager::instance) GameManager::instance->GoToMainMenu();
  });
  manager->btnResumGameRozane = ui::button(p, "BtnResume", "sprites/button_green", {0, -420}, {380, 130}, "ادامه",
                                           [] {
                                             if (GameManager::instance) GameManager::instance->GoToMainMenu();
                                           });
  manager->btn50SekeyeRayegan =
      ui::button(p, "Btn50SekeyeRayegan", "sprites/button_orange", {0, -240}, {420, 120}, "50 سکه رایگان");

  // The gift box jumps to the middle of the panel; its lid (and then the coin) flies off to
  // the upper left. World points, taken with the panel at rest.
  const eng::Vec3 rest = boxObj->position();
  const eng::Vec3 mid = p->transformPoint({0, 160, 0});
  manager->GiftboxPathVal = {rest + eng::Vec3{0.1f, 1.2f, 0}, mid + eng::Vec3{0, 1.6f, 0},
                             mid + eng::Vec3{0, 0.8f, 0}, mid + eng::Vec3{0, 0.3f, 0}, mid};
  const eng::Vec3 door = mid + eng::Vec3{0, 0.25f, 0};
  manager->GiftboxDoorPathVal = {door + eng::Vec3{-0.3f, 0.7f, 0}, door + eng::Vec3{-0.8f, 1.1f, 0},
                                 door + eng::Vec3{-1.2f, 0.9f, 0}, door + eng::Vec3{-1.5f, 0.5f, 0},
                                 door + eng::Vec3{-1.7f, 0.1f, 0}};

  p->setActive(false);
  win->setActive(false);
  return win;
}

// The leave-level confirmation: its frame "Back" pops in over a backdrop.
GameObject* buildExitLevel(GameObject* game) {
  GameObject* exit = ui::fill(game, "ExitLevel");
  backdrop(exit);
  eng::Image* frame = ui::image(exit, "Back", "sprites/panel", {0, 0}, {860, 560});
  GameObject* back = frame->gameObject();
  ui::text(back, "Text", "از این مرحله خارج می‌شوید؟", 56, {0, 90}, {740, 200}, kBrown);

  GameObject* yes = ui::button(back, "BtnYes", "sprites/button_green", {170, -150}, {300, 130}, "بله")->gameObject();
  auto* leave = yes->add<ExitPanle>();
  leave->targetPanle = back;
  yes->get<eng::Button>()->onClick.bindListener([leave] { leave->ExitLevel(); });

  GameObject* no = ui::button(back, "BtnNo", "sprites/button_red", {-170, -150}, {300, 130}, "خیر")->gameObject();
  auto* stay = no->add<ExitPanle>();
  stay->targetPanle = back;
  no->get<eng::Button>()->onClick.bindListener([stay] { stay->ExitTargetPanel(); });

  back->setActive(false);
  exit->setActive(false);
  return exit;
}

}  // namespace

GameObject* buildGameScreen(GameObject* canvas, GameObject* managers) {
  GameObject* game = ui::fill(canvas, "GameScene");
  ui::image(game, "Background", "sprites/background_game", {0, 0}, {1080, 1920})->raycastTarget = false;

  GridParts grid = buildGrid(game);
  WheelParts wheel = buildWheel(game);

  eng::Button* hint = roundButton(game, "BtnHelp", "sprites/button_round", "sprites/icon_hint", {400, -310}, 130,
                                  [] {
                                    if (GameManager::instance) GameManager::instance->GetHelp();
                                  });

  buildTopBar(game);
  WinMenuManager* winManager = nullptr;
  GameObject* win = buildWinMenu(game, winManager);
  GameObject* exit = buildExitLevel(game);

  GameObject* holder = managers ? managers->addChild("GameManager") : canvas->addChild("GameManager");
  auto* gm = holder->add<GameManager>();
  gm->GameManagerGm = grid.area;
  gm->Pref_MsgBox = toastTemplate();
  gm->Pref_Key1 = wheel.keyTemplate;
  gm->WinMenu = win;
  gm->ExitLevel = exit;
  gm->winMenuManager = winManager;

  if (SoundSet* sound = canvas->scene() ? canvas->scene()->findComponent<SoundSet>(true) : nullptr)
    sound->BtnHelp = hint;

  // Until the main menu exists: play the frontier level. Goes with the menu.
  addFrontierStart(holder, game, wheel.line);

  game->setActive(false);
  return game;
}
