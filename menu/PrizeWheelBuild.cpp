// The prize wheel's panel over the menu: the wheel with its eight prizes, the pointer, the
// spin and close buttons, and the offer of an advert spin.
#include <cmath>
#include <string>

#include "ads/TapsellStart.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/DailyEventTimer.h"
#include "menu/SpinWheel.h"
#include "shell/Ui.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {
constexpr Color kBrown = ui::palette::brown;
constexpr float kWheel = 820;
}  // namespace

void buildPrizeWheel(GameObject* canvas) {
  if (!canvas) return;
  GameObject* panel = ui::modalPanel(canvas, "Gardone", Color(0, 0, 0, 0.75f));
  // The content waits left of the panel, its right edge on the panel's left edge, and slides in.
  GameObject* target = ui::rect(panel, "Target", {0, 0}, {1080, 1920}, {0, 0.5f});
  target->setPivot({1, 0.5f});
  auto* slide = panel->add<PanelGardoneAnim>();
  slide->target = target;
  auto* wheel = target->add<SpinWheel>();
  // The wheel and its button stand on their own board, whatever screen lies under them.
  ui::deco(target, "Board", "sprites/panel_dark", {0, -40}, {980, 1360});
  wheel->Gardone = panel;
  wheel->prize = {20, 50, 30, 100, 40, 60, 25, 80};
  wheel->animationCurves = {
      [](float t) { return 1 - (1 - t) * (1 - t) * (1 - t); },
      [](float t) { return 1 - std::pow(1 - t, 4.f); },
      [](float t) { return std::sin(t * 3.14159265f / 2); },
  };

  eng::Image* face = ui::image(target, "Spin", "sprites/prize_wheel", {0, 100}, {kWheel, kWheel});
  face->raycastTarget = false;
  GameObject* spin = face->gameObject();
  wheel->Spin = spin;
  // Segment i sits i segments clockwise from the top, so a turn of i segments brings it under
  // the pointer.
  const int n = int(wheel->prize.size());
  for (int i = 0; i < n; ++i) {
    const float a = float(i) * 2 * 3.14159265f / float(n);
    const float r = kWheel * 0.33f;
    GameObject* slot = ui::rect(spin, "Slot" + std::to_string(i + 1), {r * std::sin(a), r * std::cos(a)}, {160, 160});
    slot->setLocalEulerAngles({0, 0, -float(i) * 360.f / float(n)});
    ui::image(slot, "Item", "sprites/coin", {0, 30}, {70, 70})->raycastTarget = false;
    eng::Text* t = ui::text(slot, "Text", std::to_string(wheel->prize[i]), 50, {0, -36}, {150, 60}, Color::white());
    t->rtl = false;
    t->style = eng::FontStyle::Bold;
  }
  ui::image(target, "Hub", "sprites/prize_wheel_hub", {0, 100}, {150, 150})->raycastTarget = false;
  eng::Image* pointer = ui::image(target, "Pointer", "sprites/prize_wheel_pointer", {0, 100 + kWheel / 2 + 10}, {110, 130});
  pointer->raycastTarget = false;
  // The pegs on the rim sit between the segments.
  auto* pegs = pointer->gameObject()->add<CollisionTrue>();
  pegs->wheel = spin;
  pegs->pegAngle = 360.f / float(n);
  pegs->firstPeg = pegs->pegAngle / 2;
  GameObject* coins = ui::rect(target, "CollectedCoinPos", {0, 100 + kWheel * 0.33f + 30}, {10, 10});
  wheel->CollectedCoinPos = coins;

  wheel->BtnShowGardone = ui::button(target, "BtnShowGardone", "sprites/button_green", {0, -600}, {380, 150}, "بچرخان",
                                     [wheel] { wheel->StartCharkhesh(); }, 56);
  ui::button(target, "BtnClose", "sprites/icon_close", {430, 700}, {110, 110}, "", [wheel] { wheel->ExitGardone(); });

  // The offer of one more spin for a video.
  GameObject* offer = ui::modalPanel(panel, "TablighShow");
  eng::Image* frame = ui::image(offer, "Back", "sprites/panel", {0, 0}, {900, 520});
  GameObject* back = frame->gameObject();
  ui::text(back, "Text", "با دیدن یک ویدیو یک بار دیگر گردونه را بچرخان", 48, {0, 110}, {780, 180}, kBrown);
  eng::Button* watch = ui::button(back, "BtnTabligh", "sprites/button_green", {0, -120}, {420, 140}, "", [] {
    if (TapsellStart::instance) TapsellStart::instance->ShowVideoGardone();
  });
  ui::text(watch->gameObject(), "Asli", "دیدن ویدیو", 48, {0, 0}, {400, 120}, Color::white());
  eng::Text* wait = ui::text(watch->gameObject(), "Amadesazi", "در حال آماده سازی", 40, {0, 0}, {400, 120}, Color::white());
  wait->gameObject()->setActive(false);
  ui::button(back, "BtnClose", "sprites/icon_close", {400, 210}, {100, 100}, "", [wheel] { wheel->ExitGardone(); });
  offer->setActive(false);
  wheel->TablighShow = offer;

  // The chapter map's way back to the wheel while a spin is owed, beside the daily button.
  if (GameObject* map = canvas->find("Menu")) {
    auto* opener = map->add<BtnGardone>();
    eng::Button* b = ui::button(map, "BtnGardone", "sprites/button_round_green", {280, -640}, {190, 190}, "",
                                [opener] { opener->Open(); }, 0);
    ui::deco(b->gameObject(), "Icon", "sprites/icon_wheel", {0, 8}, {120, 120});
    eng::Text* t = ui::label(b->gameObject(), "Text", "گردونه شانس", 34, {0, -120}, {320, 60}, Color::white(), true);
    t->wrap = false;
    opener->button = b->gameObject();
    b->gameObject()->setActive(SpinWheel::SpinOwed());
  }

  if (DailyEventTimer::instance) DailyEventTimer::instance->Gardone = panel;
  target->setActive(false);
  panel->setActive(false);
}

// The advert adapter's captions and spin button are the wheel's.
void SpinWheel::onFirstFrame() {
  instance = this;
  spinning = false;
  anglePerItem = AnglePerItem(int(prize.size()));
  if (TapsellStart* t = TapsellStart::instance) {
    t->BtnShowGardone = BtnShowGardone;
    if (TablighShow) {
      t->txtBtnTablighGardoneAsli = TablighShow->find("Back/BtnTabligh/Asli");
      t->txtBtnTablighGardoneAmadesazi = TablighShow->find("Back/BtnTabligh/Amadesazi");
    }
  }
  if (CollectedCoinPos && Spin)
    if (GameObject* item = Spin->find("Slot1/Item")) {
      eng::Vec3 p = item->position();
      CollectedCoinPos->setPosition({Spin->position().x, p.y, p.z});
    }
}
