/*
 * Builds the game screen as a hidden tree under the canvas and puts its controller on a separate
 * object, so that hiding the screen leaves the controller's object active. The controller is
 * created before the widgets because several builders take a pointer to it, and the links those
 * builders don't receive are set at the end. The back, rating and channel buttons look up the
 * controller through its static instance at each press and do nothing while it is null. The
 * options panel's extra buttons are added by a separate call, since that panel must already exist.
 */
#include "puzzle/GameScreenBuild.h"

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/DailyBuild.h"
#include "menu/Mamoriyatha.h"
#include "online/SabtNazarBtnAnim.h"
#include "puzzle/GameManager.h"
#include "puzzle/GridBuild.h"
#include "puzzle/GuidesBuild.h"
#include "puzzle/HintsBuild.h"
#include "puzzle/WheelBuild.h"
#include "shell/ExitPanle.h"
#include "shell/ShellBuild.h"
#include "shell/SoundSet.h"
#include "shell/Ui.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

constexpr Color kBrown = ui::palette::brown;
// Half of the bar's height of 162, so everything placed at this y is centred vertically in the
// bar.
constexpr float kTopY = -81;  // the top bar's row, from the screen's top edge

using ui::backdrop;
using ui::roundButton;

// The top bar: back and options on the right (where a right-to-left reader starts), the level
// in the middle, the coins on the left.
void buildTopBar(GameObject* game) {
  eng::Image* bar = ui::image(game, "TopBar", "sprites/panel_dark", {0, 0}, {0, 162});
  GameObject* top = bar->gameObject();
  // Anchored to both top corners with a width of 0, the bar takes the full width of its parent.
  top->setAnchors({0, 1}, {1, 1});
  top->setPivot({0.5f, 1});
  top->setAnchoredPosition({0, 0});

  eng::Button* back = roundButton(top, "BtnBack", "sprites/button_round_blue", "sprites/icon_back", {462, kTopY},
                                  112, [] {
                                    if (GameManager::instance) GameManager::instance->GoToMain();
                                  });
  back->gameObject()->find("Icon")->setLocalScale({-1, 1, 1});  // points right
  back->gameObject()->setAnchors({0.5f, 1}, {0.5f, 1});
  // The offset counts from the anchor, so it is given again now that the anchor is the middle of
  // the top edge: 462 to the right, 81 down.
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
  // Display only: touches pass through to whatever lies beneath.
  level->raycastTarget = false;
  eng::Text* t = ui::text(level->gameObject(), "Text", "", 52, {0, 0}, {280, 90}, ui::palette::white);
  t->style = eng::FontStyle::Bold;
  t->wrap = false;

  GameObject* coins = buildCoinCounter(top, {-360, kTopY});
  coins->setAnchors({0.5f, 1}, {0.5f, 1});
  coins->setAnchoredPosition({-360, kTopY});
  // The wallet has to be built before this call.
  useAsGameSceneCounter(coins);
}

// The leave-level confirmation: its frame "Back" pops in over a backdrop.
GameObject* buildExitLevel(GameObject* game) {
  GameObject* exit = ui::modalPanel(game, "ExitLevel");
  eng::Image* frame = ui::image(exit, "Back", "sprites/panel", {0, 0}, {860, 560});
  GameObject* back = frame->gameObject();
  ui::text(back, "Text", "از این مرحله خارج می‌شوید؟", 56, {0, 90}, {740, 200}, kBrown);

  GameObject* yes = ui::button(back, "BtnYes", "sprites/button_green", {170, -150}, {300, 130}, "بله")->gameObject();
  auto* leave = yes->add<ExitPanle>();
  leave->targetPanle = back;
  // Capturing the raw pointer is sound because the component sits on the same object as the button
  // that calls it.
  yes->get<eng::Button>()->onClick.bindListener([leave] { leave->ExitLevel(); });

  GameObject* no = ui::button(back, "BtnNo", "sprites/button_red", {-170, -150}, {300, 130}, "خیر")->gameObject();
  auto* stay = no->add<ExitPanle>();
  stay->targetPanle = back;
  no->get<eng::Button>()->onClick.bindListener([stay] { stay->ExitTargetPanel(); });

  // Frame and panel are both switched off, so activating the panel alone does not bring up the
  // frame.
  back->setActive(false);
  exit->setActive(false);
  return exit;
}

}  // namespace

GameObject* buildGameScreen(GameObject* canvas, GameObject* managers) {
  GameObject* game = ui::fill(canvas, "GameScene");
  game->coversCanvas = true;  // its background is opaque: the menu under it is not drawn
  // Without a managers object the controller goes directly under the canvas, not under the screen.
  GameObject* holder = managers ? managers->addChild("GameManager") : canvas->addChild("GameManager");
  auto* gm = holder->add<GameManager>();

  ui::image(game, "Background", "sprites/background_game", {0, 0}, {1080, 1920})->raycastTarget = false;
  GridParts grid = buildGrid(game);
  WheelParts wheel = buildWheel(game);
  buildHints(game, gm);  // the hint menu, the extra words and the badge
  buildTopBar(game);
  buildDailyScoreBar(game, gm);
  buildMissions(game);
  GameObject* exit = buildExitLevel(game);  // over the level; the menu's win menu comes over it all
  buildGuides(game, managers, gm);

  // The grid and wheel builders aren't given the controller; they return their parts, which are
  // linked here.
  gm->GameManagerGm = grid.area;
  gm->Pref_MsgBox = toastTemplate();
  gm->Pref_Key1 = wheel.keyTemplate;
  gm->ExitLevel = exit;

  game->setActive(false);
  return game;
}

// Does nothing if the canvas is null or the options frame isn't found, so call it after that panel
// is built, and only once: each call adds another pair of buttons.
void buildGameOptionsLinks(eng::GameObject* canvas) {
  GameObject* frame = canvas ? canvas->find("OptionPanelG/BackSettingMenu") : nullptr;
  if (!frame) return;
  // Centred at 180 and 340 wide, it spans 10 to 350; its neighbour spans -350 to -10, leaving a
  // gap of 20.
  eng::Button* rate = ui::button(frame, "BtnSabtNazar", "sprites/button_orange", {180, -570}, {340, 120},
                                 "امتیاز به بازی", [] {
                                   if (GameManager::instance) GameManager::instance->SabtNazarDarBazar();
                                 }, 40);
  auto* pulse = rate->gameObject()->add<SabtNazarBtnAnim>();
  pulse->maxScale = {1.08f, 1.08f, 1};
  pulse->ease = eng::Ease::OutSine;
  pulse->ease1 = eng::Ease::InSine;
  ui::button(frame, "BtnTelegram", "sprites/button_blue", {-180, -570}, {340, 120}, "کانال تلگرام", [] {
    if (GameManager::instance) GameManager::instance->OzviyatTelegram();
  }, 40);
}
