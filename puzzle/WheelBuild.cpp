#include "puzzle/WheelBuild.h"

#include "engine/Widgets.h"
#include "puzzle/Btns.h"
#include "puzzle/ChangeKeyboardPlace.h"
#include "puzzle/LineDrawer.h"
#include "puzzle/TextPreview.h"
#include "shell/Ui.h"

namespace {
constexpr eng::Color kLetterBrown = eng::Color::rgb8(0x5A, 0x34, 0x12);
constexpr float kWheelY = -500;    // wheel centre, from the screen's centre
constexpr float kRingSide = 480;   // slot circle 170 + a key's radius, each side
constexpr float kKeySide = 140;
constexpr float kPreviewY = -140;  // the bubble, between the grid and the wheel
constexpr float kWheelScale = 1.15f;  // the slot circle of 170 comes out 195.5 on the canvas
constexpr float kLineWidth = 0.11f;  // world units
}  // namespace

eng::GameObject* makeWheelKey(eng::GameObject* parent) {
  eng::Image* disc = ui::image(parent, "Key", "sprites/key_disc", {0, 0}, {kKeySide, kKeySide});
  eng::GameObject* key = disc->gameObject();
  key->tag = "Keys";
  key->add<eng::Button>();
  key->add<Btns>();

  // Child 0: how many more times the letter is needed (the letter-count hint shows it).
  eng::Image* badge = ui::image(key, "Count", "sprites/key_count_badge", {46, 46}, {50, 50});
  badge->raycastTarget = false;
  eng::Text* count = badge->gameObject()->add<eng::Text>();
  count->fontSize = 30;
  count->maxSize = 30;
  count->style = eng::FontStyle::Bold;
  count->color = eng::Color::white();
  count->alignment = eng::TextAnchor::MiddleCenter;
  count->wrap = false;
  count->rtl = true;
  badge->gameObject()->setActive(false);

  // Child 1: the letter.
  eng::Text* letter = ui::text(key, "Text", "", 88, {0, 4}, {kKeySide, kKeySide}, kLetterBrown);
  letter->style = eng::FontStyle::Bold;
  letter->wrap = false;
  return key;
}

WheelParts buildWheel(eng::GameObject* gameScreen) {
  WheelParts w;

  // The bubble: background and text on one object, so hiding the text hides the bubble.
  eng::GameObject* preview = ui::rect(gameScreen, "Preview", {0, kPreviewY}, {900, 120});
  w.textPreview = preview->add<TextPreview>();
  eng::Image* back = ui::image(preview, "PreviewText", "sprites/bubble", {0, 0}, {120, 116});
  back->raycastTarget = false;
  eng::Text* t = back->gameObject()->add<eng::Text>();
  t->fontSize = 68;
  t->maxSize = 68;
  t->style = eng::FontStyle::Bold;
  t->color = eng::Color::white();
  t->alignment = eng::TextAnchor::MiddleCenter;
  t->wrap = false;
  t->rtl = true;
  w.textPreview->text = t;
  w.textPreview->textRT = back->gameObject();
  w.textPreview->backgroundRT = back->gameObject();
  w.textPreview->backgroundImage = back;
  back->gameObject()->setActive(false);
  w.preview = back->gameObject();

  eng::GameObject* panel = ui::rect(gameScreen, "KeyboardPanel", {0, kWheelY}, {kRingSide, kRingSide});
  panel->tag = "KeyboardPanel";
  panel->setLocalScale({kWheelScale, kWheelScale, 1});
  w.panel = panel;
  w.changeKeyboardPlace = panel->add<ChangeKeyboardPlace>();
  ui::image(panel, "Ring", "sprites/wheel_ring", {0, 0}, {kRingSide, kRingSide})->raycastTarget = false;

  // The line lies over the ring and under the keys, which are added after it.
  eng::GameObject* line = ui::rect(panel, "Line", {0, 0}, {kRingSide, kRingSide});
  auto* lr = line->add<eng::LineRenderer>();
  lr->useWorldSpace = true;
  lr->startWidth = lr->endWidth = kLineWidth;
  w.lineDrawer = line->add<LineDrawer>();
  w.lineDrawer->lineRenderer = lr;
  w.line = line;

  w.keyTemplate = [](eng::GameObject* parent) { return makeWheelKey(parent); };

  ChangeKeyboardPlace* keys = w.changeKeyboardPlace;
  w.shuffleButton = ui::button(gameScreen, "Shuffle", "sprites/button_round", {-400, kWheelY + 190}, {130, 130},
                               "", [keys] { keys->ChangeKeyboardPlaced(true); }, 0);
  ui::image(w.shuffleButton->gameObject(), "Icon", "sprites/icon_shuffle", {0, 4}, {84, 84})->raycastTarget =
      false;
  return w;
}
