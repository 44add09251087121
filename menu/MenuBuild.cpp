/*
 * Builds the menu's object trees in code and binds their buttons: the chapter map with its top
 * bar, then the level list, title page, quit question and win menu. Builders create the objects,
 * store pointers to them in ScrollMenu or WinMenuManager, and leave the behaviour to those
 * managers and to small components added on the objects. buildMenu must run first, because
 * buildMenuPanels finds the ScrollMenu it created by name under the managers object and returns
 * without building if there is none. Siblings draw in the order they are added, so the order of
 * the build calls decides what covers what. Popups are built switched off, while the title page
 * starts shown.
 */
#include "menu/MenuBuild.h"

#include "menu/DailyEventTimer.h"
#include "menu/SpinWheel.h"

#include <array>
#include <functional>

#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "menu/BtnEtelaat.h"
#include "menu/BtnFasl.h"
#include "menu/BtnLevel.h"
#include "menu/DailyBuild.h"
#include "menu/MenuPromptsBuild.h"
#include "menu/ScrollMenu.h"
#include "ads/AdsManager.h"
#include "puzzle/GameManager.h"
#include "puzzle/WinMenuManager.h"
#include "shell/CoinManager.h"
#include "shell/ExitPanle.h"
#include "shell/ShellBuild.h"
#include "shell/SoundSet.h"
#include "shell/Ui.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

namespace {

// The layout's page size in canvas units. Chapter positions are multiples of W, so one chapter
// fills one page.
constexpr float W = 1080, H = 1920;
constexpr Color kBrown = ui::palette::brown;
// White at zero alpha: an image in this colour can serve as a press area or a blocker without
// being seen.
constexpr Color kClear{1, 1, 1, 0};

// ------------------------------------------------------------------ small helpers

using ui::backdrop;
using ui::roundButton;

using ui::deco;

using ui::label;

// Anchors come first because the anchored position is measured from them. Afterwards a negative y
// goes down from the parent's top edge: -81 in the 162-high bar is its middle.
void anchorTop(GameObject* o, Vec2 pos) {
  o->setAnchors({0.5f, 1}, {0.5f, 1});
  o->setAnchoredPosition(pos);
}

// Read at the time of the press rather than captured, so the caller has to test for null.
ScrollMenu* menuOf() { return ScrollMenu::instance; }

// Breathes while shown: the newest chapter's wave ring, the lock's shards.
class MenuPulse : public eng::Component {
 public:
  // Read when onShown builds the sequence, so a value changed during a run counts only from the
  // next showing.
  float fromScale = 0.9f, toScale = 1.25f, fromAlpha = 0.9f, seconds = 1.4f;
  bool loop = true;

  // Rebuilds the animation at each showing. The old sequence is killed first, otherwise two would
  // drive the same scale and alpha.
  void onShown() override {
    seq_.kill();
    eng::GameObject* o = gameObject();
    eng::Ref<eng::Image> img = o->getRef<eng::Image>();
    // An earlier run may have left the picture at or near zero alpha, so the starting value is put
    // back at once.
    if (img) img->setAlpha(fromAlpha);
    seq_ = eng::tween::sequence(o);
    seq_.append(eng::tween::scaleUniform(o, toScale, seconds).from(fromScale).ease(eng::Ease::OutSine));
    // Joined, not appended: the fade runs beside the scaling and takes the same time. A lap
    // therefore ends at full size and zero alpha, and the jump back to the start size isn't seen.
    seq_.join(eng::tween::floatTo(
                  o, [img] { return img ? img->alpha() : 0.f; },
                  [img](float a) {
                    if (img) img->setAlpha(a);
                  },
                  0, seconds)
                  .from(fromAlpha)
                  .ease(eng::Ease::InQuad));
    // Without loop the sequence plays once and leaves the object at toScale and fully faded.
    if (loop) seq_.loops(-1, eng::LoopType::Restart);
  }
  // An endless loop would otherwise go on working on a hidden object.
  void onHidden() override { seq_.kill(); }

 private:
  eng::SequenceRef seq_;
};

// Keeps the menu's counter on the wallet's balance.
class MenuCoinText : public eng::Component {
 public:
  // Set by buildTopBar after the component is added; until then update does nothing.
  eng::Text* text = nullptr;
  void update() override {
    // Copied every frame, so code that changes the balance has no need to notify this label.
    if (text && CoinManager::instance) text->text = std::to_string(CoinManager::instance->Coins());
  }
};

// ------------------------------------------------------------------ the chapter map

struct Slot {
  // Carries one chapter's objects from buildSlot to buildChapterMap. The pointers don't own
  // anything; the scene tree holds the objects.
  GameObject* slot;
  eng::Image *frame, *picture;
  eng::Text* name;
  GameObject* info;
};

// k counts from 0, while object names and picture names count from 1. The centre is W * (k + 1.5),
// so slot 0 lies at 1620: the panel's first page, 0 to 1080, is an empty margin before the first
// chapter.
Slot buildSlot(GameObject* panel, int k) {
  eng::Image* hit = ui::image(panel, "Fasl" + std::to_string(k + 1), "", {W * (k + 1.5f), 60}, {760, 720}, kClear);
  GameObject* slot = hit->gameObject();
  // Switching the anchors to the panel's left middle changes what the position is measured from,
  // so the position is set again below.
  slot->setAnchors({0, 0.5f}, {0, 0.5f});
  slot->setAnchoredPosition({W * (k + 1.5f), 60});
  auto* button = slot->add<eng::Button>();
  button->disabledColor = kClear;  // the slot's own image is only its hit area
  auto* btnFasl = slot->add<BtnFasl>();
  button->onClick.bindListener([btnFasl] { btnFasl->GetFaslLevelList(); });

  eng::Image* wave = deco(slot, "MovjEffect", "sprites/ring", {0, 40}, {760, 760}, ui::palette::gold);
  wave->gameObject()->add<MenuPulse>();

  eng::Image* picture = deco(slot, "ImageGhabha", "", {0, 40}, {640, 480});
  ScrollMenu::LoadImage(picture, std::to_string(k + 1), "Manategh/");

  // Shade and padlock share one parent so that the opening animation can treat them as a single
  // target.
  GameObject* locked = ui::rect(slot, "Locked", {0, 40}, {640, 480});
  deco(locked, "Shade", "sprites/white", {0, 0}, {640, 480}, Color{0.05f, 0.08f, 0.12f, 0.5f});
  deco(locked, "Padlock", "sprites/lock", {0, 0}, {230, 230});

  eng::Image* frame = deco(slot, "Ghabha", "sprites/chapter_frame", {0, 40}, {700, 540});

  GameObject* board = ui::rect(slot, "NameBoard", {0, -250}, {560, 130});
  deco(board, "LabelImage", "sprites/chapter_label", {0, 0}, {560, 130});
  eng::Text* name = label(board, "TextGhabha", "", 60, {0, 6}, {500, 110}, kBrown, true);
  // A long chapter name stays on one line and shrinks from 60 down to 36 at the least.
  name->wrap = false;
  name->bestFit = true;
  name->minSize = 36;

  eng::Image* shards = deco(slot, "LockBreak", "sprites/lock_break", {0, 40}, {420, 420});
  // The same pulse component as the wave ring, set up here as a single fast burst from 0.6 to 1.5
  // of the size.
  auto* pulse = shards->gameObject()->add<MenuPulse>();
  pulse->fromScale = 0.6f;
  pulse->toScale = 1.5f;
  pulse->fromAlpha = 1;
  pulse->seconds = 0.9f;
  pulse->loop = false;
  // The burst starts in MenuPulse::onShown, so it is kept off until something activates the object
  // to play it.
  shards->gameObject()->setActive(false);

  auto* open = slot->add<BtnFaslOpenAnim>();
  open->target = locked;
  open->effect = shards->gameObject();

  // The chapter-information button, centred above the picture where the guide's copy lands.
  eng::Button* infoButton = roundButton(slot, "BtnEtelaat", "sprites/button_round_blue", "sprites/icon_info",
                                        {0, 380}, 100, nullptr);
  GameObject* info = infoButton->gameObject();
  auto* etelaat = info->add<BtnEtelaat>();
  // Bound here and not passed to roundButton, because the BtnEtelaat component can only be added
  // once the button exists.
  infoButton->onClick.bindListener([etelaat] { etelaat->GetMatnEtelaat(); });

  return {slot, frame, picture, name, info};
}

// The panel's left edge rests one page left of the view. Slot 0, centred at 1620 on the panel,
// then appears at 1620 - 1080 = 540, the middle of a 1080-wide view. Changing the resting offset
// or the slot formula alone would put the chapters off centre.
void buildChapterMap(GameObject* menuRoot, ScrollMenu* menu) {
  GameObject* view = ui::fill(menuRoot, "MainScene");
  GameObject* panel = ui::rect(view, "Panel", {-W, 0}, {6 * W, H}, {0, 0.5f});
  // With the pivot on the left edge, the panel's position is that of its left edge; the position
  // is set again because the pivot has moved.
  panel->setPivot({0, 0.5f});
  panel->setAnchoredPosition({-W, 0});
  panel->add<ScrollMenuDrag>()->menu = menu;
  menu->Panel = panel;

  // Seven pictures for a panel six pages wide: the first is centred at 540, the last at 7020,
  // covering 6480 to 7560. That leaves a picture to see beyond the panel's right end.
  for (int j = 1; j <= 7; ++j) {
    eng::Image* bg = ui::image(panel, "BackGround" + std::to_string(j), "sprites/background_menu",
                               {W / 2 * (2 * j - 1), 0}, {W, H});
    bg->gameObject()->setAnchors({0, 0.5f}, {0, 0.5f});
    bg->gameObject()->setAnchoredPosition({W / 2 * (2 * j - 1), 0});
    // Every second picture mirrored, so neighbours meet edge to edge.
    if (j % 2 == 0) bg->gameObject()->setLocalScale({-1, 1, 1});
  }
  // The boards get a loop of their own before the slots, so every board lies beneath every slot,
  // even where neighbours come close.
  for (int k = 0; k < ScrollMenu::kSlots; ++k) {
    eng::Image* board = deco(panel, "Tablov" + std::to_string(k + 1), "sprites/panel_dark",
                             {W * (k + 1.5f), 40}, {860, 1000}, Color{1, 1, 1, 0.55f});
    board->gameObject()->setAnchors({0, 0.5f}, {0, 0.5f});
    board->gameObject()->setAnchoredPosition({W * (k + 1.5f), 40});
  }
  for (int k = 0; k < ScrollMenu::kSlots; ++k) {
    Slot s = buildSlot(panel, k);
    // bttn and BtnFasl hold the same object, so switching or moving it through one array shows
    // through the other as well.
    menu->bttn[k] = s.slot;
    menu->BtnFasl[k] = s.slot;
    menu->Ghabha[k] = s.frame;
    menu->ImageGhabha[k] = s.picture;
    menu->TextGhabha[k] = s.name;
    menu->bttnEtelaat[k] = s.info;
  }

  // Makes one arrow, anchored to the panel's left middle so that it scrolls with the map. Back
  // stands at 1080 + 130 = 1210, just inside the first chapter's page; next stands at 6480 - 130 =
  // 6350, just inside the panel's right end.
  auto arrow = [&](const char* name, bool next, std::function<void()> f) {
    eng::Button* b = roundButton(panel, name, "sprites/button_round_blue", "sprites/icon_back", {0, -620}, 130,
                                 std::move(f));
    GameObject* o = b->gameObject();
    o->setAnchors({0, 0.5f}, {0, 0.5f});
    o->setAnchoredPosition({next ? 6 * W - 130 : W + 130, -620});
    // The back picture mirrored serves as the next arrow; this relies on roundButton naming its
    // picture "Icon".
    if (next) o->find("Icon")->setLocalScale({-1, 1, 1});
    return o;
  };
  menu->BackBtn = arrow("BackBtn", false, [] {
    if (menuOf()) menuOf()->BackStage();
  });
  menu->NextBtn = arrow("NextBtn", true, [] {
    if (menuOf()) menuOf()->NextStage();
  });
  deco(menu->NextBtn, "Locked", "sprites/icon_lock", {44, 44}, {70, 70});

  // A child of the view and not of the panel, so it stays in the middle of the screen while the
  // map slides and gives a fixed point to measure chapters against.
  menu->center = ui::rect(view, "Center", {0, 0}, {10, 10});
}

void buildTopBar(GameObject* menuRoot, ScrollMenu* menu) {
  // The width of 0 is an addition to the parent's width once the anchors stretch from left to
  // right, so the bar is exactly as wide as the menu.
  eng::Image* bar = ui::image(menuRoot, "MenuTopBar", "sprites/panel_dark", {0, 0}, {0, 162});
  GameObject* top = bar->gameObject();
  top->setAnchors({0, 1}, {1, 1});
  top->setPivot({0.5f, 1});
  top->setAnchoredPosition({0, 0});
  // Half the bar's height of 162, measured down from its top edge; a change of the height needs a
  // change here too.
  const float y = -81;

  GameObject* home = roundButton(top, "BtnBackToMain", "sprites/button_round_blue", "sprites/icon_home", {462, y},
                                 112, [menu] { menu->BackToMain(); })
                         ->gameObject();
  anchorTop(home, {462, y});
  GameObject* options = roundButton(top, "BtnOptions", "sprites/button_round_blue", "sprites/icon_settings",
                                    {330, y}, 112, [] {
                                      if (SoundSet::instance) SoundSet::instance->SetOption();
                                    })
                            ->gameObject();
  anchorTop(options, {330, y});
  eng::Text* title = label(top, "Title", "فصل‌ها", 64, {40, y}, {320, 110}, ui::palette::white, true);
  anchorTop(title->gameObject(), {40, y});

  GameObject* coins = buildCoinCounter(top, {-360, y});
  anchorTop(coins, {-360, y});
  // The counter's text is found by its name "Text"; without that child no updater is added and the
  // number stays as built.
  if (GameObject* t = coins->find("Text")) coins->add<MenuCoinText>()->text = t->get<eng::Text>();
}

// ------------------------------------------------------------------ the level list

void buildLevelsList(GameObject* canvas, ScrollMenu* menu) {
  GameObject* list = ui::modalPanel(canvas, "LevelsList");
  eng::Image* back = ui::image(list, "BackMarahel", "sprites/panel", {0, 0}, {960, 1480});
  GameObject* panel = back->gameObject();
  panel->setAnchors({0.5f, 1}, {0.5f, 1});
  // The panel's bottom edge is pinned to the top edge of the list, so it rests wholly above the
  // screen until MarahelAnim brings it down.
  panel->setPivot({0.5f, 0});
  panel->setAnchoredPosition({0, 0});

  deco(panel, "HeaderBack", "sprites/panel_header", {0, 690}, {620, 150});
  eng::Text* header = label(panel, "HeaderText", "", 66, {0, 698}, {560, 120}, kBrown, true);
  header->wrap = false;
  header->bestFit = true;
  header->minSize = 40;
  eng::Text* titr = label(panel, "txtTitr1", "", 44, {0, 540}, {820, 130}, kBrown);
  titr->bestFit = true;
  titr->minSize = 30;

  GameObject* items = ui::rect(panel, "Items", {-8, -40}, {10, 10});
  // Whatever is placed in the holder is enlarged with it: a 124-unit level button would come out
  // about 198 units wide.
  items->setLocalScale({1.6f, 1.6f, 1});

  auto* anim = list->add<MarahelAnim>();
  anim->target = panel;
  anim->items = items;

  GameObject* close = ui::button(panel, "BtnClose", "sprites/icon_close", {400, 640}, {120, 120}, "",
                                 nullptr, 0)
                          ->gameObject();
  close->get<eng::Button>()->onClick.bindListener([menu, anim] {
    // The invisible blocker goes on before the panel starts to leave, so that no chapter can be
    // pressed during the movement. This handler doesn't switch it off again.
    if (menu->NoSelect) menu->NoSelect->setActive(true);
    anim->AnimateOut();
  });

  // Panel and parent are each switched off, so both have to be activated before the list can be
  // seen.
  panel->setActive(false);
  list->setActive(false);
  menu->levelsList = list;
}

// ------------------------------------------------------------------ title page and quit

void buildMainPage(GameObject* canvas, ScrollMenu* menu) {
  // Left active, so the title page is what the player meets first, lying over the map built
  // earlier.
  GameObject* page = ui::fill(canvas, "MainPage");
  page->coversCanvas = true;  // its background is opaque: the chapter map under it is not drawn
  eng::Image* bg = ui::image(page, "Background", "sprites/background_menu", {0, 0}, {W, H});
  bg->raycastTarget = true;  // nothing under the title page takes a press
  deco(page, "Rays", "sprites/rays", {0, 430}, {900, 900}, Color{1, 1, 1, 0.55f});
  label(page, "Title", "کوروان", 190, {0, 470}, {1000, 300}, ui::palette::white, true);
  label(page, "Subtitle", "بازی کلمات", 64, {0, 270}, {900, 110}, ui::palette::cream);

  eng::Button* start = ui::button(page, "BtnStartGame", "sprites/button_green", {0, -240}, {560, 170}, "شروع بازی",
                                  [menu] { menu->StartGame(); }, 72);
  deco(start->gameObject(), "Icon", "sprites/icon_next", {-200, 6}, {90, 90});
  ui::button(page, "BtnExitGame", "sprites/button_red", {0, -460}, {420, 140}, "خروج",
             [menu] { menu->ExitGameApp(); }, 60);
  roundButton(page, "BtnOptions", "sprites/button_round_blue", "sprites/icon_settings", {420, -820}, 120, [] {
    if (SoundSet::instance) SoundSet::instance->SetOption();
  });
  menu->MainPage = page;

  // The quit confirmation: its frame "Back" pops in over a backdrop.
  GameObject* exit = ui::modalPanel(canvas, "ExitGame");
  eng::Image* frame = ui::image(exit, "Back", "sprites/panel", {0, 0}, {860, 560});
  GameObject* backFrame = frame->gameObject();
  label(backFrame, "Text", "از بازی خارج می‌شوید؟", 58, {0, 90}, {740, 200});

  GameObject* yes = ui::button(backFrame, "BtnYes", "sprites/button_red", {-170, -150}, {300, 130}, "بله")->gameObject();
  auto* quit = yes->add<ExitPanle>();
  // Both answers get an ExitPanle of their own aimed at the same frame; they differ only in the
  // method their button calls.
  quit->targetPanle = backFrame;
  yes->get<eng::Button>()->onClick.bindListener([quit] { quit->ExitGame(); });
  GameObject* no = ui::button(backFrame, "BtnNo", "sprites/button_green", {170, -150}, {300, 130}, "خیر")->gameObject();
  auto* stay = no->add<ExitPanle>();
  stay->targetPanle = backFrame;
  no->get<eng::Button>()->onClick.bindListener([stay] { stay->ExitTargetPanel(); });
  backFrame->setActive(false);
  exit->setActive(false);
  // The menu gets the outer modal object, not the frame inside it, which is switched off
  // separately.
  menu->ExitGame = exit;
}

// ------------------------------------------------------------------ the win menu

// A burst of confetti in four colours that ends itself.
eng::Template confettiTemplate(int perColour) {
  // Returns a factory, not an object: each call builds a fresh burst under the given parent. With
  // 16 per colour, the four emitters give 64 pieces.
  return [perColour](GameObject* parent) {
    GameObject* root = parent->addChild("Confetti");
    root->setSizeDelta({10, 10});
    const std::array<Color, 4> colours{ui::palette::gold, Color::rgb8(0xD6, 0x3A, 0x36), Color::rgb8(0x23, 0x93, 0x8F),
                                       Color::rgb8(0x3F, 0xA3, 0x3A)};
    for (int i = 0; i < 4; ++i) {
      // The first colour's emitter sits on the root itself and the others on children, so that the
      // root can end the whole burst.
      GameObject* o = i == 0 ? root : root->addChild("Part" + std::to_string(i));
      auto* p = o->add<eng::ParticleBurst>();
      p->setSprite("sprites/confetti");
      p->color = colours[i];
      // Pieces fly to either side and always upwards at first. One thrown at 1100 peaks after
      // about 0.73 seconds and is some 160 units below its start when its 1.6 seconds run out.
      p->velocityMin = {-650, 250};
      p->velocityMax = {650, 1100};
      p->gravity = {0, -1500};
      p->lifetime = 1.6f;
      p->size = 30;
      p->emitOnShow = perColour;
      // Only the root's emitter destroys its object, and the children go with it. This works
      // because all four start together and share one lifetime; a longer-lived child would be cut
      // off.
      p->destroyWhenDone = i == 0;
    }
    return root;
  };
}

// The amount starts empty and buildWinMenu keeps no pointer to it, so the object names given here
// are the handle for filling it in later.
GameObject* scoreRow(GameObject* panel, const std::string& name, const std::string& caption,
                     const std::string& amountName, Vec2 pos) {
  eng::Image* row = ui::image(panel, name, "sprites/row", pos, {720, 130});
  row->raycastTarget = false;
  GameObject* o = row->gameObject();
  label(o, "Caption", caption, 50, {110, 0}, {440, 110});
  deco(o, "CoinImg", "sprites/coin", {-270, 0}, {96, 96});
  eng::Text* amount = label(o, amountName, "", 56, {-160, 0}, {140, 100}, kBrown, true);
  // Amounts run left to right on one line, unlike the caption beside them.
  amount->rtl = false;
  amount->wrap = false;
  return o;
}

eng::Slider* chapterBar(GameObject* parent, Vec2 pos) {
  eng::Slider* slider = ui::progressBar(parent, "SliderWinPanel", pos, {560, 44});
  GameObject* bar = slider->gameObject();
  // Full at a value of 5, so the slider takes a count of steps and not a fraction from 0 to 1.
  slider->maxValue = 5;
  eng::Text* count = label(bar, "Tedad", "", 44, {60, 58}, {300, 64});
  count->rtl = false;
  count->wrap = false;
  return slider;
}

// The gift box at the bar's full end: its lid "Door" and its coin.
GameObject* giftBox(GameObject* bar) {
  // The bar is 560 wide and ends at -280 from its centre; the box, 150 wide at -370, reaches to
  // -295 and so stands just clear of it.
  eng::Image* box = ui::image(bar, "GiftBox", "sprites/gift_box", {-370, 20}, {150, 120});
  box->raycastTarget = false;
  GameObject* o = box->gameObject();
  eng::Image* lid = deco(o, "Door", "sprites/gift_lid", {0, 60}, {174, 99});
  // The group lets the lid be faded as a whole.
  lid->gameObject()->add<eng::CanvasGroup>();
  GameObject* coin = ui::rect(o, "Coin", {0, 10}, {10, 10});
  deco(coin, "CoinFix", "sprites/coin", {0, 0}, {150, 150});
  eng::Text* amount = label(coin, "txtScoreFasl", "", 60, {0, -110}, {260, 90}, Color::rgb8(0xC4, 0x82, 0x0E), true);
  amount->rtl = false;
  amount->wrap = false;
  // Zero scale and inactive: the coin needs both activating and scaling up before it shows, so it
  // can grow out of the box.
  coin->setLocalScale({0, 0, 0});
  coin->setActive(false);
  return o;
}

WinMenuManager* buildWinMenu(GameObject* canvas, GameObject* managers) {
  GameObject* win = ui::modalPanel(canvas, "WinMenu");
  eng::Image* panelImg = ui::image(win, "WinPanel", "sprites/panel", {0, 0}, {940, 1240});
  GameObject* panel = panelImg->gameObject();

  deco(panel, "Rays", "sprites/rays", {0, 380}, {560, 560}, Color{1, 1, 1, 0.8f});
  label(panel, "txtTabrik", "آفرین!", 120, {0, 380}, {800, 180}, kBrown, true);
  scoreRow(panel, "ScoreKalamat", "کلمات اضافه", "txtScoreKalamat", {0, 150});
  scoreRow(panel, "ScoreLevel", "جایزه مرحله", "txtScoreLevel", {0, -19.2f});
  // Has the same place and size as the level reward row, so the two are alternatives. If both were
  // active this one would draw over the reward.
  eng::Image* replay = ui::image(panel, "PayaneMojaddad", "sprites/row", {0, -19.2f}, {720, 130});
  replay->raycastTarget = false;
  label(replay->gameObject(), "Text", "این مرحله را قبلا حل کرده بودید", 46, {0, 0}, {680, 110});

  // Low enough that the box's idle hop stays clear of the reward row above it.
  eng::Slider* bar = chapterBar(panel, {60, -290});
  GameObject* box = giftBox(bar->gameObject());

  // The manager lives under the managers object and not in the win menu, so it stays active while
  // the menu itself is switched off.
  auto* manager = managers->addChild("WinMenuManager")->add<WinMenuManager>();
  manager->winPanel = panel;
  manager->SliderWinPanel = bar;
  manager->GiftBox = box;
  manager->Confetti = confettiTemplate(16);
  manager->GiftBoxConfetti = confettiTemplate(8);

  manager->btn50SekeyeRayegan =
      ui::button(panel, "Btn50SekeyeRayegan", "sprites/button_orange", {0, -400}, {520, 120}, "۵۰ سکه رایگان",
                 [] {
                   // The 50 repeats the amount written on the button; the two have to change
                   // together.
                   if (AdsManager::instance) AdsManager::instance->RequestRewardedInterstitial(50);
                 },
                 48);
  deco(manager->btn50SekeyeRayegan->gameObject(), "Icon", "sprites/icon_video", {-200, 4}, {80, 80});
  manager->btnNexeLevel = ui::button(panel, "BtnNextLevel", "sprites/button_green", {190, -530}, {340, 130},
                                     "مرحله بعد", [] {
                                       if (GameManager::instance) GameManager::instance->SetDefault(true);
                                     });
  manager->btnGoToMain = ui::button(panel, "BtnGoToMain", "sprites/button_blue", {-190, -530}, {340, 130}, "منو",
                                    [] {
                                      if (GameManager::instance) GameManager::instance->GoToMainMenu();
                                    });
  // Spans -210 to 210 and so overlaps both buttons of the pair above, which begin 20 units either
  // side of the middle. It is meant to stand in their place, not beside them.
  manager->btnResumGameRozane = ui::button(panel, "BtnResume", "sprites/button_green", {0, -530}, {420, 130},
                                           "ادامه", [] {
                                             if (GameManager::instance) GameManager::instance->GoToMainMenu();
                                           });

  // The box jumps from the bar's end to below the bar; the lid flies off to the right and
  // the coin follows it out of the box. World points: the canvas is at z 90, 192 units a world unit.
  auto world = [panel](Vec2 local) { return panel->transformPoint({local.x, local.y, 0}); };
  // Adds the bar's position in the panel and the box's offset on the bar, giving (-310, -270). It
  // repeats the numbers passed to chapterBar and used in giftBox, so moving either means changing
  // this line.
  const Vec2 rest{60 - 370, -290 + 20};
  const Vec2 land{0, -370};
  // In panel units the box goes through (-310, -10) and (-120, -50) to land at (0, -370), bounces
  // up 40 and settles. The points are turned into world positions once, now; moving the panel
  // within the world later would not move them.
  manager->GiftboxPathVal = {world({rest.x, rest.y + 260}), world({land.x - 120, land.y + 320}),
                             world({land.x, land.y}), world({land.x, land.y + 40}), world(land)};
  // The lid sits 60 above the box's centre, as giftBox places it, so its flight starts out from
  // the landed box.
  const Vec2 lid{land.x, land.y + 60};
  manager->GiftboxDoorPathVal = {world({lid.x + 60, lid.y + 160}), world({lid.x + 200, lid.y + 190}),
                                 world({lid.x + 260, lid.y + 60}), world({lid.x + 285, lid.y - 10}),
                                 world({lid.x + 300, lid.y - 80})};
  buildDailyWinParts(panel, manager);
  panel->setActive(false);
  win->setActive(false);
  return manager;
}

// Moves the win menu into the game screen on the first frame: it draws over the level it
// follows and hides with it.
class WinMenuPlacer : public eng::Component {
 public:
  // The modal root of the win menu, set by buildMenuPanels.
  GameObject* winMenu = nullptr;
  // Waits for the first frame so that the game screen can be built after the menus. ScrollMenu's
  // own reference is preferred, with a search by name as the fallback; if neither gives an object,
  // the win menu stays on the canvas.
  void onFirstFrame() override {
    eng::Scene* s = scene();
    GameObject* game = ScrollMenu::instance ? ScrollMenu::instance->GameScene : nullptr;
    if (!game && s) game = s->findByName("GameScene", true);
    if (!game || !winMenu) return;
    winMenu->setParent(game);
    // Puts the menu above the children the game screen has at this moment; one added afterwards
    // would draw over it.
    winMenu->setAsLastSibling();
  }
};

}  // namespace

// The list is built on the first call and kept for the life of the program, so the returned
// reference stays valid.
const std::vector<std::string>& faslNames() {
  static const std::vector<std::string> names = [] {
    // By the landscape each chapter's picture shows, in the pictures' order of landscapes.
    const std::vector<std::vector<std::string>> byLand = {
        {"دشت لاله", "مرغزار", "چمنزار", "دشت شقایق", "علفزار"},
        {"کویر", "ریگزار", "تپه‌های شنی", "واحه", "کویر نمک"},
        {"دریاچه", "برکه", "آبگیر", "تالاب", "دریاچه نیلی"},
        {"شهر کهن", "بازار قدیم", "کوچه‌باغ", "ارگ", "کاروانسرا"},
        {"جنگل", "بیشه", "جنگل مه‌آلود", "جنگل بلوط", "درختزار"},
        {"ساحل", "بندر", "جزیره", "خلیج", "ساحل صخره‌ای"},
        {"کوهستان", "دره", "قله", "گردنه", "آبشار"},
        {"باغ انار", "باغ ایرانی", "گلستان", "باغ نارنج"},
        {"پاییز", "برگ‌ریزان", "باغ پاییزی", "جاده پاییزی"},
        {"برف", "دشت سپید", "یخبندان", "کوه برفی"},
    };
    std::vector<std::string> out;
    // The ones step through the ten landscapes and the tens choose the name: chapter 1 takes row
    // 0, name 0; chapter 11 row 0, name 1; chapter 47 row 6, name 4. Rows 7 to 9 hold only four
    // names, so raising the limit to 48 needs a fifth name in row 7 first, or the index runs past
    // its end.
    for (int c = 1; c <= 47; ++c) out.push_back(byLand[(c - 1) % 10][(c - 1) / 10]);
    return out;
  }();
  return names;
}

eng::Template levelButtonTemplate() {
  return [](GameObject* parent) {
    // The invisible square takes the presses; the visible faces are laid over it as children.
    eng::Image* hit = ui::image(parent, "BtnLevel", "", {0, 0}, {124, 124}, kClear);
    GameObject* o = hit->gameObject();
    auto* b = o->add<eng::Button>();
    b->disabledColor = kClear;
    auto* level = o->add<BtnLevel>();
    b->onClick.bindListener([level] { level->GoToLevel(); });
    level->target = o;
    // The three faces have the same place and size and are all created active. BtnLevel receives
    // each one so that it can show the one that fits the level's state.
    level->loked = deco(o, "Loked", "sprites/level_button_locked", {0, 0}, {124, 124})->gameObject();
    level->opened = deco(o, "Opened", "sprites/level_button_solved", {0, 0}, {124, 124})->gameObject();
    level->last = deco(o, "Last", "sprites/level_button_newest", {0, 0}, {124, 124})->gameObject();
    eng::Text* number = label(o, "LevelName", "", 46, {0, 10}, {110, 64}, ui::palette::white, true);
    number->wrap = false;
    level->levelName = number->gameObject();
    // Left of the solved look's tick and inside the face: shrinks rather than spill past the edge.
    eng::Text* count = label(o, "Count", "", 21, {-14, -36}, {60, 30}, ui::palette::cream);
    count->rtl = false;  // written already shaped
    count->wrap = false;
    // The count shrinks from 21 to 15 at the least to stay within its 60 units.
    count->bestFit = true;
    count->minSize = 15;
    count->maxSize = 21;
    level->count = count->gameObject();
    return o;
  };
}

// Creates the ScrollMenu and the map it works on. Does nothing if either parent is null, and then
// buildMenuPanels finds no menu to extend.
void buildMenu(GameObject* canvas, GameObject* managers) {
  if (!canvas || !managers) return;
  // The object's name is what buildMenuPanels searches for, so the two strings must agree.
  auto* menu = managers->addChild("ScrollMenu")->add<ScrollMenu>();
  managers->addChild("DailyEventTimer")->add<DailyEventTimer>();
  menu->MatnTextGhabha = faslNames();
  // Taken from the list itself, 47 at present, so the chapter count can't drift from the names.
  menu->Tedadfaslha = int(menu->MatnTextGhabha.size());
  menu->Pref_BtnLevel = levelButtonTemplate();

  GameObject* root = ui::fill(canvas, "Menu");
  buildChapterMap(root, menu);
  buildTopBar(root, menu);

  // Added after the map and the top bar, so that once active it lies over both and takes their
  // presses.
  eng::Image* blocker = backdrop(root, kClear);
  blocker->gameObject()->name = "NoSelect";
  blocker->gameObject()->setActive(false);
  menu->NoSelect = blocker->gameObject();
}

// Adds the panels that lie above the map. Each is appended to the canvas in turn, so the title
// page covers the level list and the later popups come above the title page.
void buildMenuPanels(GameObject* canvas, GameObject* managers) {
  GameObject* holder = managers ? managers->find("ScrollMenu") : nullptr;
  ScrollMenu* menu = holder ? holder->get<ScrollMenu>() : nullptr;
  if (!canvas || !menu) return;
  buildLevelsList(canvas, menu);
  buildMainPage(canvas, menu);

  buildDailyPanel(canvas, managers);
  buildPrizeWheel(canvas);
  buildMenuPrompts(canvas, managers);
  WinMenuManager* win = buildWinMenu(canvas, managers);
  // The parent of winPanel is the whole modal object, so the backdrop moves to the game screen
  // together with the panel.
  managers->addChild("WinMenuPlacer")->add<WinMenuPlacer>()->winMenu = win->winPanel->parent();
}
