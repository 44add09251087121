/*
 * Builds three hidden prompts and a guide overlay on the canvas and hands their parts to the
 * components that run them. buildMenuPrompts finds the ScrollMenu under the managers first,
 * because each builder stores its pointers there or reads from it. Every prompt starts from
 * framedPanel, adds its texts and buttons to the returned frame, and wires the buttons to
 * ScrollMenu methods or to another screen's instance. The guides point at the real
 * chapter-information and spin buttons, so the menu and the prize wheel must exist before this
 * runs.
 */
#include "menu/MenuPromptsBuild.h"

#include "engine/Widgets.h"
#include "menu/BtnEtelaat.h"
#include "menu/RbtnsHGG.h"
#include "menu/ScrollMenu.h"
#include "menu/SpinWheel.h"
#include "online/ForInApp.h"
#include "online/SabtNazarBtnAnim.h"
#include "shell/ExitPanle.h"
#include "shell/HandsAnimation.h"
#include "shell/Ui.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

constexpr Color kBrown = ui::palette::brown;

using ui::label;

// A hidden full-screen panel with a backdrop and a hidden frame, as the standard pop-in
// expects them.
GameObject* framedPanel(GameObject* canvas, const std::string& name, const std::string& frameName, Vec2 size) {
  GameObject* panel = ui::modalPanel(canvas, name);
  GameObject* frame = ui::image(panel, frameName, "sprites/panel", {0, 0}, size)->gameObject();
  // Frame and panel are switched off separately, so activating the panel alone shows the backdrop
  // without its frame.
  frame->setActive(false);
  panel->setActive(false);
  // The frame is returned because the contents go on it; callers reach the panel through
  // frame->parent().
  return frame;
}

void buildEtelaat(GameObject* canvas, ScrollMenu* menu) {
  GameObject* frame = framedPanel(canvas, "EtelaatAksPanel", "BackEtelaat", {940, 1240});
  menu->EtelaatAksPanel = frame->parent();

  ui::deco(frame, "HeaderBack", "sprites/panel_header", {0, 560}, {620, 150});
  eng::Text* header = label(frame, "txtHeaderEtelaat", "", 62, {0, 568}, {560, 120}, kBrown, true);
  // The title stays on one line and may shrink from 62 down to 40 to fit its box, instead of
  // breaking.
  header->wrap = false;
  header->bestFit = true;
  header->minSize = 40;
  menu->txtHeaderEtelaat = header;
  ui::deco(frame, "Icon", "sprites/icon_info", {0, 400}, {110, 110}, ui::palette::teal);

  // The body scrolls inside a view; the text is the content, as tall as it needs.
  eng::Image* viewImg = ui::image(frame, "EtelaatScrollRect", "", {-10, -120}, {780, 860}, Color{1, 1, 1, 0});
  GameObject* view = viewImg->gameObject();
  auto* scroll = view->add<eng::ScrollView>();
  scroll->horizontal = false;
  scroll->movementType = eng::ScrollView::Movement::Clamped;
  eng::Text* body = label(view, "TextEtelaatGhabha", "", 48, {0, 0}, {760, 860});
  body->alignment = eng::TextAnchor::UpperLeft;  // right-aligned in right-to-left mode
  body->lineSpacing = 1.25f;
  GameObject* content = body->gameObject();
  // Anchors and pivot sit at the top centre, so the first line stays at the top of the view and a
  // longer text grows downwards. With a centred pivot it would grow both ways and push its
  // beginning out of sight.
  content->setAnchors({0.5f, 1}, {0.5f, 1});
  content->setPivot({0.5f, 1});
  content->setAnchoredPosition({0, 0});
  scroll->content = content->ref();
  menu->TextEtelaatGhabha = content;
  menu->EtelaatScrollRect = scroll;

  // The track shares the view's y and height, so the two line up. The view's right edge is at -10
  // + 390 = 380 and the track starts at 410 - 9 = 401, which leaves 21 units between them.
  eng::Image* track = ui::image(frame, "ScrollMatnEtelaat", "sprites/white", {410, -120}, {18, 860},
                                Color{0.35f, 0.2f, 0.07f, 0.18f});
  auto* bar = track->gameObject()->add<eng::Scrollbar>();
  bar->direction = eng::Direction::BottomToTop;
  eng::Image* handle = ui::image(track->gameObject(), "Handle", "sprites/white", {0, 0}, {0, 0},
                                 Color{0.35f, 0.2f, 0.07f, 0.6f});
  // Presses pass through the handle to the track, which carries the Scrollbar.
  handle->raycastTarget = false;
  bar->handleRect = handle->gameObject()->ref();
  scroll->verticalScrollbar = track->gameObject()->getRef<eng::Scrollbar>();
  menu->ScrollMatnEtelaat = bar;

  GameObject* close = ui::button(frame, "BtnClose", "sprites/icon_close", {400, 560}, {110, 110})->gameObject();
  auto* exit = close->add<ExitPanle>();
  exit->targetPanle = frame;
  // The captured component sits on the close button itself, so it lives as long as the listener
  // that uses it.
  close->get<eng::Button>()->onClick.bindListener([exit] { exit->ExitTargetPanel(); });
}

void buildNewVersion(GameObject* canvas, ScrollMenu* menu) {
  GameObject* frame = framedPanel(canvas, "NewVersionPanel", "BackNewVersion", {880, 640});
  menu->NewVersionPanel = frame->parent();
  label(frame, "Title", "نسخهٔ تازه آمد!", 64, {0, 200}, {760, 110}, kBrown, true);
  label(frame, "Text", "نسخهٔ جدیدی از کوروان منتشر شده است. برای بازی با مرحله‌ها و امکانات تازه، بازی را به‌روز کنید.",
        44, {0, 40}, {760, 220});
  // The instance is looked up at each press, not captured now, so ForInApp may be created later;
  // without one the press does nothing.
  ui::button(frame, "BtnUpdate", "sprites/button_green", {170, -200}, {320, 130}, "به‌روزرسانی", [] {
    if (ForInApp::instance) ForInApp::instance->BeRozResani();
  });
  ui::button(frame, "BtnNoUpdate", "sprites/button_red", {-170, -200}, {320, 130}, "بعداً",
             [menu] { menu->NoUpdateGame(); });
}

void buildRatePrompt(GameObject* canvas, ScrollMenu* menu) {
  GameObject* frame = framedPanel(canvas, "SabtNazarPmPanel", "BackSabteNazarEndFasl", {880, 760});
  menu->SabtNazarPmPanel = frame->parent();
  ui::deco(frame, "Icon", "sprites/icon_rate", {0, 260}, {150, 150}, ui::palette::gold);
  label(frame, "Text", "از کوروان لذت می‌برید؟ با ثبت نظر و امتیاز خود در فروشگاه، به ما دلگرمی بدهید.", 46, {0, 60},
        {760, 220});
  eng::Button* rate = ui::button(frame, "BtnSabtNazar", "sprites/button_green", {170, -140}, {320, 130}, "ثبت نظر",
                                 [menu] { menu->SabtNazarDarBazar(); });
  auto* pulse = rate->gameObject()->add<SabtNazarBtnAnim>();
  // At full scale the 320 wide button spans about 346. Its left edge then moves from 10 to about
  // -3, still clear of the neighbour's right edge at -10.
  pulse->maxScale = {1.08f, 1.08f, 1};
  pulse->ease = eng::Ease::OutSine;
  pulse->ease1 = eng::Ease::InSine;
  ui::button(frame, "BtnNoSabtNazar", "sprites/button_red", {-170, -140}, {320, 130}, "بعداً",
             [menu] { menu->NoSabtNazar(); });
  // "Don't ask again": a box that takes its tick when pressed; "later" then closes.
  eng::Button* never = ui::button(frame, "BtnDontShow", "sprites/white", {0, -290}, {520, 90}, "", nullptr, 0);
  // The button's own image becomes its target and is made transparent, so the whole 520x90 strip
  // belongs to the button while only the box and the caption are seen.
  never->targetGraphic = never->gameObject()->getRef<eng::Image>();
  never->target()->color = Color{1, 1, 1, 0};
  // A 48 unit white square inside the 60 unit brown one leaves a brown border of 6 on each side.
  GameObject* box = ui::deco(never->gameObject(), "Box", "sprites/white", {150, 0}, {60, 60}, kBrown)->gameObject();
  ui::deco(box, "Inside", "sprites/white", {0, 0}, {48, 48}, ui::palette::white);
  // A dark green tick: it reads on the white box at a glance.
  GameObject* tick = ui::deco(box, "Tick", "sprites/icon_check", {0, 0}, {54, 54}, ui::palette::success)->gameObject();
  tick->setActive(false);
  label(never->gameObject(), "Text", "دیگر نپرس", 42, {-20, 0}, {260, 80});
  // This goes one way: a second press calls the menu again and leaves the tick showing.
  never->onClick.bindListener([menu, tick] {
    menu->DontShowPmSabteNazar();
    tick->setActive(true);
  });
}

// One sprite serves all four directions. The turn is counter-clockwise, so 0 points up, 90 left,
// 180 down and -90 right.
GameObject* hand(GameObject* overlay, const std::string& name, float degrees) {
  eng::Image* img = ui::deco(overlay, name, "sprites/hand", {0, 0}, {130, 150});
  GameObject* o = img->gameObject();
  o->setLocalEulerAngles({0, 0, degrees});
  o->add<HandsAnimation>();
  o->setActive(false);
  return o;
}

// Where a copy's hand glides, in the copy's own rectangle.
void handPath(GameObject* copy, Vec2 from, Vec2 to) {
  // Both ends are children of the copy, so the path follows it wherever it is placed. Their names
  // are the ones RbtnsHGG expects on a copy.
  ui::rect(copy, "StartPos", from, {10, 10});
  ui::rect(copy, "EndPos", to, {10, 10});
}

void buildGuides(GameObject* canvas, GameObject* managers, ScrollMenu* menu) {
  // The component gets an object of its own because the overlay is switched off at the end, while
  // its update has to run to start an armed guide.
  auto* guide = managers->addChild("RbtnsHGG")->add<RbtnsHGG>();
  GameObject* overlay = ui::modalPanel(canvas, "RHelpPanel", Color{0, 0, 0, 0.7f});
  guide->RHelpPanel = overlay;

  // The chapter-information guide: a copy of the slot's button, the hand below it.
  eng::Button* gh = ui::roundButton(overlay, "GhBtn", "sprites/button_round_blue", "sprites/icon_info", {0, 0}, 100,
                                    nullptr);
  auto* info = gh->gameObject()->add<BtnEtelaat>();
  gh->onClick.bindListener([info] { info->GetMatnEtelaat(); });
  // The hand is 150 tall, so centred at -120 its tip reaches -45, just over the lower edge of the
  // button.
  handPath(gh->gameObject(), {0, -190}, {0, -120});
  guide->GhBtn = gh->gameObject();
  // The pointer is read once, so the menu must have filled its slots by now; a null would be kept
  // as null.
  guide->MainGhBtn = menu->bttnEtelaat[0];
  guide->txtRGh = label(overlay, "txtRGh", "دربارهٔ سرزمین هر فصل با این دکمه بخوانید", 54, {0, 80}, {900, 180},
                        ui::palette::white, true)
                      ->gameObject();

  // The wheel guide: a copy of the spin button, the hand above it pointing down at it.
  eng::Button* g = ui::button(overlay, "GBtn", "sprites/button_green", {0, 0}, {380, 150}, "بچرخان", [] {
    if (SpinWheel::instance) SpinWheel::instance->StartCharkhesh();
  }, 56);
  // Its tip comes down onto the button's upper half, below the wheel's rim.
  handPath(g->gameObject(), {0, 165}, {0, 110});
  guide->GBtn = g->gameObject();
  // The path repeats the object names given in buildPrizeWheel. If one is renamed, or the wheel is
  // not built yet, MainGBtn stays null without any message.
  if (GameObject* spin = canvas->find("Gardone/Target/BtnShowGardone")) guide->MainGBtn = spin;
  guide->txtRG = label(overlay, "txtRG", "گردونه را بچرخان و سکهٔ هدیه بگیر!", 54, {0, -820}, {900, 140},
                       ui::palette::white, true)
                     ->gameObject();

  // The hands are added after the copies and captions, so they draw over them.
  guide->HandUp = hand(overlay, "HandUp", 0);
  guide->HandDown = hand(overlay, "HandDown", 180);
  guide->HandLeft = hand(overlay, "HandLeft", 90);
  guide->HandRight = hand(overlay, "HandRight", -90);
  // This comes after the copies, captions and hands are assigned; earlier it would meet null
  // fields.
  guide->UnvisibleAll();
  overlay->setActive(false);
}

}  // namespace

void buildMenuPrompts(GameObject* canvas, GameObject* managers) {
  GameObject* holder = managers ? managers->find("ScrollMenu") : nullptr;
  ScrollMenu* menu = holder ? holder->get<ScrollMenu>() : nullptr;
  // A null canvas or managers, a missing "ScrollMenu" child or one without the component ends
  // here, before anything is built.
  if (!canvas || !menu) return;
  // The menu keeps its own copy of the texts, indexed by chapter - 1.
  menu->EtelaatGhabha = etelaatGhabha();
  buildEtelaat(canvas, menu);
  buildNewVersion(canvas, menu);
  buildRatePrompt(canvas, menu);
  buildGuides(canvas, managers, menu);
}
