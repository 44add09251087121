/*
 * Builds the game screen's two guides as hidden object trees and hands pointers to their parts to
 * the components that run them: RbtnsHmCk for the overlay, GameManager for the paged guide.
 * Nothing is shown from here; taps are forwarded to GameManager, Mamoriyatha, ChangeKeyboardPlace,
 * KalamatEzafePanel or SaveInDb. The overlay pairs copies of buttons with the real ones, which are
 * looked up by name just once, so the real buttons have to exist before buildGuides runs. Several
 * click handlers hold plain pointers to gm, the missions component or the extra-words panel, so
 * those objects must outlive the buttons.
 */
#include "puzzle/GuidesBuild.h"

#include <string>

#include "engine/Widgets.h"
#include "menu/Mamoriyatha.h"
#include "online/SaveInDb.h"
#include "puzzle/ChangeKeyboardPlace.h"
#include "puzzle/GameManager.h"
#include "puzzle/KalamatEzafePanel.h"
#include "puzzle/LineDrawerForRahnama.h"
#include "puzzle/RbtnsHmCk.h"
#include "shell/HandsAnimation.h"
#include "shell/Ui.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

constexpr Color kBrown = ui::palette::brown;
constexpr float kSide = 130;  // the game screen's round buttons
// Equal to the item step in HintsBuild.cpp, so the copied items keep the spacing of the real menu;
// change both together. A price tag reaches 88 below its item's centre and the next disc begins at
// 105, which leaves 17 units between them.
constexpr float kItemStep = 170;  // the hint menu's items open downwards
constexpr Vec2 kPanel{940, 1420};
// Measured from the panel's centre: the lower edge is at -710 and a 130-high button spans -655 to
// -525, so 55 units stay free under it.
constexpr float kButtonY = -590;  // the pages' buttons

// ------------------------------------------------------------------ first-run guide

using ui::label;

// Spans y 490 to 600, which clears the header ribbon whose lower edge is at 640. Wrapping is off,
// so a longer title runs on in one line instead of growing down into the page.
eng::Text* title(GameObject* page, const std::string& s) {
  eng::Text* t = label(page, "Title", s, 64, {0, 545}, {800, 110});
  t->style = eng::FontStyle::Bold;
  t->wrap = false;
  return t;
}

// Two buttons on a page sit at x 190 and -190; at 330 wide that leaves 50 units between them. The
// way back is on the right and the way on is on the left, following the right-to-left text.
void pageButton(GameObject* page, const std::string& name, const std::string& sprite, const std::string& caption,
                float x, std::function<void()> onClick) {
  ui::button(page, name, sprite, {x, kButtonY}, {330, 130}, caption, std::move(onClick), 50);
}

// A page starts inactive, and the page buttons do not switch pages themselves: they call
// GameManager, which gets the three pages at the end of buildRahnama.
GameObject* page(GameObject* back, const std::string& name) {
  GameObject* p = ui::fill(back, name);
  p->setActive(false);
  return p;
}

// A letter key of the demonstration, with its highlight.
GameObject* demoKey(GameObject* demo, const std::string& letter, Vec2 pos) {
  // The ring is 176 wide around a 150 disc, so 13 units of it show on each side once it is
  // switched on.
  GameObject* key = ui::deco(demo, "Key", "sprites/key_disc", pos, {150, 150})->gameObject();
  eng::Image* click = ui::deco(key, "clickImage", "sprites/ring", {0, 0}, {176, 176}, ui::palette::gold);
  click->gameObject()->setActive(false);
  eng::Text* t = ui::text(key, "Text", letter, 92, {0, 4}, {150, 150}, kBrown);
  t->style = eng::FontStyle::Bold;
  t->wrap = false;
  return key;
}

// The hand's fingertip is its object's origin.
GameObject* handImage(GameObject* parent, float size) {
  // The picture is 1.25 times as tall as wide and is shifted down by half its height, which puts
  // the middle of its top edge on the parent's origin. For size 110 it is 137.5 tall with its
  // centre at -68.75.
  eng::Image* img = ui::deco(parent, "Image", "sprites/hand", {0, -size * 0.625f}, {size, size * 1.25f});
  return img->gameObject();
}

// The demonstration's coordinates are relative to its own 620x560 rect, so it can be moved on the
// page as one piece. LineDrawerForRahnama sits on that rect and gets its parts through the fields
// set here.
void buildDemo(GameObject* pageObj) {
  GameObject* demo = ui::rect(pageObj, "Demo", {0, 120}, {620, 560});
  auto* d = demo->add<LineDrawerForRahnama>();

  // The line lies under the keys.
  GameObject* line = ui::rect(demo, "Line", {0, 0}, {620, 560});
  auto* lr = line->add<eng::LineRenderer>();
  // The line's points are read as world positions, unlike the local offsets that place the keys
  // and the hand.
  lr->useWorldSpace = true;
  lr->startWidth = lr->endWidth = 0.11f;
  lr->startColor = lr->endColor = Color::rgb8(0x47, 0x10, 0x05);
  d->lineRenderer = lr;

  // Drawn across in this order, right to left: the bubble reads "اسب".
  d->Keys = {demoKey(demo, "ا", {180, 110}), demoKey(demo, "س", {-180, 110}), demoKey(demo, "ب", {0, -170})};

  eng::Image* bubble = ui::deco(demo, "Bubble", "sprites/bubble", {0, 290}, {120, 116}, Color::rgb8(0x47, 0x10, 0x05));
  eng::Text* t = bubble->gameObject()->add<eng::Text>();
  t->fontSize = 68;
  t->maxSize = 68;
  t->style = eng::FontStyle::Bold;
  t->color = Color::white();
  t->alignment = eng::TextAnchor::MiddleCenter;
  t->wrap = false;
  t->rtl = true;
  bubble->gameObject()->setActive(false);
  // The text component was added to the bubble picture's own object, so both fields name the same
  // object and a size or position set through one applies to the other.
  d->backgroundRT = bubble->gameObject();
  d->textRT = bubble->gameObject();
  d->txtShow = t;

  // Created after the keys and the bubble, so the hand is drawn over them. Its rect has no size
  // because the position alone matters: it is where the fingertip is, here below and to the right
  // of the first key at (180, 110).
  GameObject* hand = ui::rect(demo, "Hand", {250, -300}, {0, 0});
  handImage(hand, 110);
  d->Hand = hand;
}

GameObject* buildRahnama(GameObject* game, GameManager* gm) {
  GameObject* rahnama = ui::modalPanel(game, "Rahnama");
  GameObject* back = ui::image(rahnama, "BackRahnama", "sprites/panel", {0, -20}, kPanel)->gameObject();
  // Centred on the panel's top edge, so half of its 140 units stand out above the frame.
  eng::Image* ribbon = ui::deco(back, "Header", "sprites/panel_header", {0, kPanel.y / 2}, {560, 140});
  eng::Text* header = ui::text(ribbon->gameObject(), "Text", "راهنمای بازی", 56, {0, 6}, {500, 110}, ui::palette::white);
  header->style = eng::FontStyle::Bold;

  GameObject* s1 = page(back, "RahnamaS1");
  title(s1, "کلمه بسازید");
  buildDemo(s1);
  label(s1, "Text",
        "انگشتتان را روی حروف بکشید تا کلمه ساخته شود. هر کلمه‌ی درست در جدول می‌نشیند و وقتی همه‌ی "
        "جدول پر شود، مرحله را برده‌اید.",
        46, {0, -340}, {820, 260});
  // The first page has no way back, so its single button takes the middle.
  pageButton(s1, "BtnNext", "sprites/button_green", "بعدی", 0, [gm] { gm->ShowRahnamaSafheye2(); });

  GameObject* s2 = page(back, "RahnamaS2");
  title(s2, "کلمه‌های اضافه");
  GameObject* disc = ui::deco(s2, "Icon", "sprites/button_round_blue", {0, 250}, {230, 230})->gameObject();
  ui::deco(disc, "Image", "sprites/icon_extra_words", {0, 6}, {150, 150});
  ui::deco(s2, "Coin", "sprites/coin", {120, 150}, {90, 90});
  label(s2, "Text",
        "کلمه‌ای که در فرهنگ لغت هست ولی جواب جدول نیست، کلمه‌ی اضافه است. هر کلمه‌ی اضافه که بار اول "
        "پیدا کنید، با بردن مرحله یک سکه جایزه دارد. کلمه‌های اضافه‌ی مرحله را با دکمه‌ی پایین سمت چپ "
        "ببینید.",
        46, {0, -210}, {820, 470});
  pageButton(s2, "BtnBack", "sprites/button_orange", "قبلی", 190, [gm] { gm->ShowRahnamaSafheye1(); });
  pageButton(s2, "BtnNext", "sprites/button_green", "بعدی", -190, [gm] { gm->ShowRahnamaSafheye3(); });

  GameObject* s3 = page(back, "RahnamaS3");
  title(s3, "راهنمایی");
  struct Row {
    const char* icon;
    const char* what;
    const char* price;
    float y;
  };
  // The prices are plain text, not taken from Hints::kLetterPrice and kCountPrice. A price change
  // has to be repeated here, in the overlay's helpItem calls and in the menu of HintsBuild.cpp.
  for (const Row& r : {Row{"sprites/icon_hint_letter", "یک حرف از جواب را نشان می‌دهد", "45 سکه", 320},
                       Row{"sprites/icon_hint_count", "تعداد لازم هر حرف را نشان می‌دهد", "120 سکه", 120}}) {
    GameObject* row = ui::deco(s3, "Row", "sprites/row", {0, r.y}, {820, 170})->gameObject();
    GameObject* icon = ui::deco(row, "Disc", "sprites/button_round", {320, 0}, {124, 124})->gameObject();
    ui::deco(icon, "Icon", r.icon, {0, 4}, {80, 80});
    // The text box spans x -350 to 250 and the icon disc begins at 258, so right-aligned text ends
    // just short of the disc.
    eng::Text* what = ui::text(row, "What", r.what, 40, {-50, 26}, {600, 64}, kBrown, eng::TextAnchor::MiddleRight);
    what->wrap = false;
    eng::Text* p = ui::text(row, "Price", r.price, 40, {-50, -36}, {600, 56}, Color::rgb8(0xB0, 0x60, 0x00),
                            eng::TextAnchor::MiddleRight);
    p->style = eng::FontStyle::Bold;
  }
  label(s3, "Text",
        "هر جا ماندید، از دکمه‌ی راهنمایی کنار حروف کمک بگیرید. راهنمایی‌ها با سکه خریده می‌شوند؛ سکه "
        "را با بردن مرحله‌ها و پیدا کردن کلمه‌های اضافه جمع کنید.",
        46, {0, -250}, {820, 400});
  pageButton(s3, "BtnBack", "sprites/button_orange", "قبلی", 190, [gm] { gm->ShowRahnamaSafheye2(); });
  pageButton(s3, "BtnStart", "sprites/button_green", "شروع بازی", -190, [gm] { gm->ExitRahnama(); });

  // The close button belongs to the frame, not to a page, so it stays when the page changes. It is
  // made after the pages, which fill the frame, and therefore lies in front of them.
  ui::button(
      back, "BtnClose", "sprites/icon_close", {kPanel.x / 2 - 50, kPanel.y / 2 - 50}, {110, 110}, "",
      [gm] { gm->ExitRahnama(); }, 0);

  gm->Rahnama = rahnama;
  gm->RahnamaS1 = s1;
  gm->RahnamaS2 = s2;
  gm->RahnamaS3 = s3;
  // Frame and backdrop are switched off separately, and so are the pages: opening the guide takes
  // activating all three levels.
  back->setActive(false);
  rahnama->setActive(false);
  return rahnama;
}

// ------------------------------------------------------------------ guide overlay

// The two ends of a hand's glide on a target, in the target's space.
void glideEnds(GameObject* target, Vec2 start, Vec2 end) {
  // The markers are empty children of the target, so the glide moves along when the target is
  // placed elsewhere.
  ui::rect(target, "StartPos", start, {0, 0});
  ui::rect(target, "EndPos", end, {0, 0});
}

// HandUp waits above its button and points down at it, HandDown waits below and points up;
// HandRight points right at a hint item from the wheel's side, HandLeft the other way.
GameObject* hand(GameObject* overlay, const std::string& name, float degrees) {
  // The turn is applied to the inner Icon, whose origin is the fingertip, so the tip stays put
  // while the hand swings around it. The picture's centre lies 75 below the tip; turned by -90
  // degrees it lies 75 to the left, and the finger points right. The outer object keeps no
  // rotation, so it can be moved along unturned axes.
  GameObject* h = ui::rect(overlay, name, {0, 0}, {0, 0});
  GameObject* icon = ui::rect(h, "Icon", {0, 0}, {0, 0});
  icon->setLocalEulerAngles({0, 0, degrees});
  handImage(icon, 120);
  auto* anim = h->add<HandsAnimation>();
  anim->Icon = icon;
  h->setActive(false);
  return h;
}

// Gives the box through out, since the box is what gets shown and hidden, and returns the text
// inside it. The seven boxes made with this share one place and size, so two active at once would
// cover each other.
eng::Text* guideText(GameObject* overlay, const std::string& name, const std::string& s, GameObject*& out) {
  eng::Image* box = ui::deco(overlay, name, "sprites/panel", {0, 180}, {920, 300});
  eng::Text* t = label(box->gameObject(), "Text", s, 46, {0, 0}, {840, 250});
  out = box->gameObject();
  out->setActive(false);
  return t;
}

// The copy is made at (0, 0), not over the button it stands for, and has to be placed before it is
// shown.
GameObject* copyButton(GameObject* overlay, const std::string& name, const std::string& sprite,
                       const std::string& icon, std::function<void()> onClick) {
  GameObject* b = ui::roundButton(overlay, name, sprite, icon, {0, 0}, kSide, std::move(onClick))->gameObject();
  b->setActive(false);
  return b;
}

// k counts places below the main button: 1, 2 and 3 give y -170, -340 and -510.
GameObject* helpItem(GameObject* items, const std::string& name, const std::string& icon, const std::string& price,
                     int k, std::function<void()> onClick) {
  GameObject* b = ui::roundButton(items, name, "sprites/button_round", icon, {0, -k * kItemStep}, kSide,
                                  std::move(onClick))
                      ->gameObject();
  eng::Image* back = ui::deco(b, "BackGheymat", "sprites/counter_back", {0, -62}, {130, 52});
  eng::Text* t = ui::text(back->gameObject(), "txtGhaymat", price, 34, {0, 0}, {118, 52}, ui::palette::white);
  t->style = eng::FontStyle::Bold;
  t->wrap = false;
  t->rtl = true;
  // A tap on the item does nothing until interactable is set again.
  b->get<eng::Button>()->interactable = false;
  // The hand comes in from the left. The disc's edge is at -65, so the fingertip stops 25 units
  // short of it.
  glideEnds(b, {-150, 0}, {-90, 0});
  return b;
}

void buildOverlay(GameObject* game, GameObject* holder, GameManager* gm) {
  auto* g = holder->add<RbtnsHmCk>();
  GameObject* overlay = ui::modalPanel(game, "RHelpPanel");
  g->RHelpPanel = overlay;

  // The names must match those given where the buttons are built; "HelpMenu/MainButton" and
  // "LeftButton" come from HintsBuild.cpp.
  g->MainMamoriyatBtn = game->find("BtnMamoriyat");
  g->MainHelpBtn = game->find("HelpMenu/MainButton");
  g->MainChengeBtn = game->find("Shuffle");
  g->MainKalamatBtn = game->find("LeftButton");

  GameObject* missions = game->find("Missions");
  Mamoriyatha* m = missions ? missions->get<Mamoriyatha>() : nullptr;
  // The missions component is looked up now and may be null, in which case the copy is still built
  // but a tap does nothing.
  g->MamoriyatBtn = copyButton(overlay, "MamoriyatBtn", "sprites/button_round", "sprites/icon_missions", [m] {
    if (m) m->ShowMamoriyatPanel();
  });
  glideEnds(g->MamoriyatBtn, {0, 150}, {0, 85});

  g->ChengeBtn = copyButton(overlay, "ChengeBtn", "sprites/button_round", "sprites/icon_shuffle", [] {
    if (ChangeKeyboardPlace::instance) ChangeKeyboardPlace::instance->ChangeKeyboardPlaced(true);
  });
  glideEnds(g->ChengeBtn, {0, -150}, {0, -85});

  // The panel component sits on the real extra-words button, so the copy opens the same panel as
  // the original.
  KalamatEzafePanel* panel = g->MainKalamatBtn ? g->MainKalamatBtn->get<KalamatEzafePanel>() : nullptr;
  g->KalamatBtn = copyButton(overlay, "KalamatBtn", "sprites/button_round_blue", "sprites/icon_extra_words", [panel] {
    if (panel) panel->ShowKalamatPanelInLevel();
  });
  // Placed and sized like the real button's badge, but with a text of its own: a change to
  // GameManager's counter does not reach it, it has to be written through txtBtnKalamat.
  eng::Image* badge = ui::deco(g->KalamatBtn, "Count", "sprites/key_count_badge", {48, 48}, {60, 60});
  eng::Text* count = ui::text(badge->gameObject(), "Text", "0", 32, {0, 0}, {56, 56}, ui::palette::white);
  count->style = eng::FontStyle::Bold;
  count->wrap = false;
  g->txtBtnKalamat = count;
  // The real button is at y -690 and the hand is 150 long, so starting at -125 it reaches down to
  // -965, about the canvas edge at -960. A start at -150 would reach -990.
  glideEnds(g->KalamatBtn, {0, -125}, {0, -75});  // short: the screen ends under it

  // The hint menu's copy: its main button, and the items that open under it.
  GameObject* help = ui::rect(overlay, "HelpBtn", {0, 0}, {0, 0});
  GameObject* main = ui::roundButton(help, "MainButton", "sprites/button_round", "sprites/icon_hint", {0, 0}, kSide,
                                     [gm] { gm->PanelHelpShow(); })
                         ->gameObject();
  glideEnds(main, {0, -150}, {0, -85});
  GameObject* items = ui::rect(help, "Items", {0, 0}, {0, 0});
  g->HelpBtn1 = helpItem(items, "HelpBtn1", "sprites/icon_hint_letter", "-45", 1, [gm] { gm->GetHelp(); });
  g->HelpBtn2 = helpItem(items, "HelpBtn2", "sprites/icon_hint_count", "-120", 2, [gm] { gm->HelpShowNumberChsr(); });
  // The third item carries a word in its tag instead of a price.
  g->HelpBtn3 = helpItem(items, "HelpBtn3", "sprites/icon_mail", "پیشنهاد", 3, [] {
    if (SaveInDb::instance) SaveInDb::instance->ShowSuggestedPanel();
  });
  help->setActive(false);
  g->HelpBtn = help;

  g->HandUp = hand(overlay, "HandUp", 180);
  g->HandDown = hand(overlay, "HandDown", 0);
  g->HandRight = hand(overlay, "HandRight", -90);
  g->HandLeft = hand(overlay, "HandLeft", 90);

  guideText(overlay, "txtRM",
            "ماموریت‌ها را انجام دهید و سکه جایزه بگیرید. برای دیدن ماموریت‌ها روی این دکمه بزنید.", g->txtRM);
  guideText(overlay, "txtRC", "با این دکمه جای حروف عوض می‌شود تا کلمه‌ها را راحت‌تر ببینید. امتحانش کنید!",
            g->txtRC);
  guideText(overlay, "txtRK",
            "آفرین! اولین کلمه‌ی اضافه را پیدا کردید. کلمه‌های اضافه‌ی هر مرحله را با این دکمه ببینید.", g->txtRK);
  guideText(overlay, "txtRH", "هر وقت گیر کردید، از راهنمایی کمک بگیرید. روی دکمه‌ی راهنمایی بزنید.", g->txtRH);
  guideText(overlay, "txtRH1", "این دکمه یک حرف از جواب را نشان می‌دهد. این بار رایگان است!", g->txtRH1);
  guideText(overlay, "txtRH2", "این دکمه روی هر حرف می‌نویسد چند بار دیگر لازم است. این هم رایگان!",
            g->txtRH2);
  guideText(overlay, "txtRH3", "کلمه‌ای می‌شناسید که در بازی نیست؟ با این دکمه آن را به ما پیشنهاد دهید.",
            g->txtRH3);

  // The copies, hands and text boxes were also switched off one by one, so activating the overlay
  // alone brings up none of them.
  overlay->setActive(false);
}

}  // namespace

// Without a game screen or a GameManager nothing is built. Without managers the RbtnsHmCk goes on
// the GameManager's own object. In both cases it stays outside the overlay, so hiding the overlay
// does not deactivate it.
void buildGuides(GameObject* game, GameObject* managers, GameManager* gm) {
  if (!game || !gm) return;
  GameObject* holder = managers ? managers->addChild("RbtnsHmCk") : gm->gameObject();
  // The overlay comes first, so the first-run guide lies in front of it.
  buildOverlay(game, holder, gm);
  buildRahnama(game, gm);
}
