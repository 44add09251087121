/*
 * Builds the extra-words button and its panel, the hint menu, the encouragement badge and the
 * layer for flying words, and connects them to GameManager and SoundSet. No price is charged here:
 * a tapped hint only calls GameManager. The extra-words parts are made in two steps, first the
 * button with its KalamatEzafePanel, then the panel's frame and list, which are stored in that
 * same component. buildGuides later finds some of these objects by name, so this has to run before
 * it.
 */
#include "puzzle/HintsBuild.h"

#include <string>

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "online/SaveInDb.h"
#include "puzzle/GameManager.h"
#include "puzzle/KalamatEzafePanel.h"
#include "puzzle/SettingMenu.h"
#include "puzzle/Tashvigh.h"
#include "shell/SoundSet.h"
#include "shell/Ui.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

constexpr Color kBrown = ui::palette::brown;
constexpr Color kDim{0, 0, 0, 0.62f};
constexpr float kSide = 130;             // the round buttons
constexpr Vec2 kLeftButton{-400, -690};  // under the shuffle button, left of the wheel
constexpr Vec2 kMenu{400, -310};         // right of the wheel, facing the shuffle button
// The third item's centre is at -310 - 3 * 170 = -820 and its disc ends at -885, 75 above the
// canvas edge at -960. A fourth item would not fit.
constexpr float kItemStep = 170;         // the items open downwards from the main button
constexpr Vec2 kBadge{0, 400};           // over the grid

// Takes the side of the button, not of the icon: 130 gives a picture of 83.2. Raycasts are off so
// that the picture does not catch taps meant for the button under it.
eng::Image* icon(GameObject* parent, const std::string& name, const std::string& sprite, float side) {
  eng::Image* i = ui::image(parent, name, sprite, {0, 4}, {side * 0.64f, side * 0.64f});
  i->raycastTarget = false;
  return i;
}

// A small badge with a number or a price, on the lower edge of a round button.
eng::Text* tag(GameObject* button, const std::string& name, const std::string& textName, const std::string& s, Vec2 pos,
               Vec2 size) {
  // The text box is 16 narrower than the badge, 8 at each end. The text is returned so that the
  // caller can set its direction.
  eng::Image* back = ui::image(button, name, "sprites/counter_back", pos, size);
  back->raycastTarget = false;
  eng::Text* t = ui::text(back->gameObject(), textName, s, 34, {0, 0}, {size.x - 16, size.y}, ui::palette::white);
  t->style = eng::FontStyle::Bold;
  t->wrap = false;
  return t;
}

void buildLeftButton(GameObject* game, GameManager* gm, KalamatEzafePanel*& panel) {
  // Made without a click handler, because the handler needs the panel component, which can only be
  // added once the button's object exists. It is bound at the end.
  eng::Button* b =
      ui::button(game, "LeftButton", "sprites/button_round_blue", kLeftButton, {kSide, kSide}, "", nullptr, 0);
  GameObject* o = b->gameObject();
  icon(o, "Icon", "sprites/icon_extra_words", kSide);
  eng::Image* badge = ui::image(o, "Count", "sprites/key_count_badge", {48, 48}, {60, 60});
  badge->raycastTarget = false;
  eng::Text* count = ui::text(badge->gameObject(), "Text", "0", 32, {0, 0}, {56, 56}, ui::palette::white);
  count->style = eng::FontStyle::Bold;
  count->wrap = false;
  if (gm) gm->txtnumKalamateInLevel = count;
  panel = o->add<KalamatEzafePanel>();
  panel->BtnKalamateEzafe = o;
  // A local copy, so the handler keeps the pointer itself and not a tie to the caller's variable,
  // which ends with buildHints.
  KalamatEzafePanel* p = panel;
  b->onClick.bindListener([p] { p->ShowKalamatPanelInLevel(); });
}

eng::Button* menuItem(GameObject* menu, const std::string& name, const std::string& sprite, const std::string& price,
                      Vec2 pos, std::function<void()> onClick) {
  eng::Button* b = ui::button(menu, name, "sprites/button_round", pos, {kSide, kSide}, "", std::move(onClick), 0);
  GameObject* o = b->gameObject();
  icon(o, "Icon", sprite, kSide);
  eng::Text* t = tag(o, "BackGheymat", "txtGhaymat", price, {0, -62}, {120, 52});
  t->rtl = true;
  o->add<SettingMenuItem>();
  // Faded out, not deactivated: the item's object stays active while the menu is closed.
  b->target()->setAlpha(0);  // collapsed at the start
  return b;
}

// Hands the two hint items to the sound settings, which lock and unlock them. The sound
// settings may be built after the game screen, so this waits for the scene's first frame,
// which comes before any level starts.
class HintButtonsForSound : public eng::Component {
 public:
  eng::Button *letter = nullptr, *count = nullptr;
  void onFirstFrame() override {
    // Without a scene or a SoundSet the hint items still work; they are just not handed over.
    SoundSet* sound = scene() ? scene()->findComponent<SoundSet>(true) : nullptr;
    if (!sound) return;
    sound->BtnHelp = letter;
    sound->BtnHelp1 = count;
  }
};

void buildMenu(GameObject* game, GameObject* always) {
  GameObject* menu = ui::rect(game, "HelpMenu", {0, 0}, {0, 0});
  // Stretched over the whole game screen, so positions inside the menu count from the screen's
  // centre, like those of the other buttons.
  menu->setAnchors({0, 0}, {1, 1});
  menu->setSizeDelta({0, 0});

  // The handler only calls the click sound; opening and closing are left to the SettingMenu added
  // below, once the buttons exist.
  eng::Button* main = ui::button(
      menu, "MainButton", "sprites/button_round", kMenu, {kSide, kSide}, "", [] { SoundSet::Click(); }, 0);
  icon(main->gameObject(), "Icon", "sprites/icon_hint", kSide);
  // Lies exactly over the first icon and starts invisible, so the two can be swapped by alpha
  // alone.
  icon(main->gameObject(), "Icon1", "sprites/icon_cross", kSide)->setAlpha(0);

  eng::Button* letter =
      menuItem(menu, "BtnHelp", "sprites/icon_hint_letter", "-45", {kMenu.x, kMenu.y - kItemStep}, [] {
        // GameManager is looked up at the tap, not now, so the menu can be built without one; a
        // tap then does nothing.
        if (GameManager::instance) GameManager::instance->GetHelp();
      });
  eng::Button* count =
      menuItem(menu, "BtnHelp1", "sprites/icon_hint_count", "-120", {kMenu.x, kMenu.y - 2 * kItemStep}, [] {
        if (GameManager::instance) GameManager::instance->HelpShowNumberChsr();
      });

  // The word suggestion: no price, so no price tag.
  eng::Button* suggest = menuItem(menu, "BtnSuggest", "sprites/icon_keyboard", "", {kMenu.x, kMenu.y - 3 * kItemStep},
                                  [] {
                                    if (SaveInDb::instance) SaveInDb::instance->ShowSuggestedPanel();
                                  });
  // menuItem makes a tag even for an empty price, which would show as a blank badge.
  if (eng::GameObject* tag = suggest->gameObject()->find("BackGheymat")) tag->setActive(false);

  auto* m = menu->add<SettingMenu>();
  m->expandDuration = 0.35f;
  m->collupseDuration = 0.3f;
  // Shorter than the 0.35 of the movement, so an item is fully visible before it comes to rest.
  // OutBack runs a little past the goal and returns; InBack first draws back.
  m->expandFadeDuration = 0.25f;
  m->expandEase = eng::Ease::OutBack;
  m->collupseEase = eng::Ease::InBack;
  // Placed on the object handed in, not on the menu, so the first-frame step does not depend on
  // the menu being active. The suggestion item is left out and is not locked with the hints.
  auto* wiring = always->add<HintButtonsForSound>();
  wiring->letter = letter;
  wiring->count = count;
}

void buildBadge(GameObject* game) {
  // The Tashvigh component sits on the holder, which stays active, while the badge under it is
  // shown and hidden.
  GameObject* holder = ui::rect(game, "Tashvigh", kBadge, {0, 0});
  auto* tashvigh = holder->add<Tashvigh>();
  GameObject* badge = ui::rect(holder, "TashvighImg", {0, 0}, {640, 170});
  // Made before the ribbon, so the rays lie behind it; 560 high against 170, they show 195 units
  // above and below.
  eng::Image* rays = ui::image(badge, "Effect", "sprites/rays", {0, 0}, {560, 560});
  rays->raycastTarget = false;
  eng::Image* ribbon = ui::image(badge, "Ribbon", "sprites/panel_header", {0, 0}, {640, 170});
  ribbon->raycastTarget = false;
  eng::Text* t = ui::text(ribbon->gameObject(), "Text", "", 70, {0, 8}, {580, 130}, ui::palette::white);
  t->style = eng::FontStyle::Bold;
  t->wrap = false;
  // The text shrinks from 70 down to 36 to stay on one line within the ribbon.
  t->bestFit = true;
  t->minSize = 36;
  t->maxSize = 70;
  auto* anim = badge->add<TashvighAnim>();
  anim->icon = badge;
  anim->effect = rays->gameObject();
  tashvigh->tashvighImg = badge;
  tashvigh->txtTashvigh = t;
  rays->gameObject()->setActive(false);
  badge->setActive(false);
}

// The flying extra word: the bubble's word as it leaves for the extra-words button.
GameObject* makeFlyingWord(GameObject* parent) {
  // Starts empty: GameManager::NewKalameEzafe writes the word into the instance, sends it off and
  // destroys it after landing.
  eng::Text* t = ui::text(parent, "KalameEzafe", "", 68, {0, 0}, {700, 116}, ui::palette::white);
  t->style = eng::FontStyle::Bold;
  t->wrap = false;
  return t->gameObject();
}

void buildPanel(GameObject* game, KalamatEzafePanel* panel) {
  GameObject* holder = ui::modalPanel(game, "KalamatEzafe", kDim);
  // Same place as the frame below; move both together.
  ui::rect(holder, "CenterPos", {0, 60}, {0, 0});

  const Vec2 size{900, 1000};
  eng::Image* frame = ui::image(holder, "KalamatEzafehPanle", "sprites/panel", {0, 60}, size);
  GameObject* f = frame->gameObject();
  eng::Image* ribbon = ui::image(f, "Header", "sprites/panel_header", {0, size.y / 2}, {560, 140});
  ribbon->raycastTarget = false;
  eng::Text* title = ui::text(ribbon->gameObject(), "Title", "کلمات اضافه", 56, {0, 6}, {500, 110}, ui::palette::white);
  title->style = eng::FontStyle::Bold;
  eng::Image* disc = ui::image(f, "Icon", "sprites/button_round_blue", {0, size.y / 2 - 170}, {130, 130});
  disc->raycastTarget = false;
  icon(disc->gameObject(), "Image", "sprites/icon_extra_words", 130);
  eng::Image* list = ui::image(f, "List", "sprites/row", {0, -90}, {780, 600});
  list->raycastTarget = false;
  eng::Text* words =
      ui::text(list->gameObject(), "Words", "", 52, {0, 0}, {720, 560}, kBrown, eng::TextAnchor::UpperRight);
  // As the list of words grows, the type shrinks from 52 to 28 before it would overrun the box.
  words->bestFit = true;
  words->minSize = 28;
  words->maxSize = 52;
  KalamatEzafePanel* p = panel;
  ui::button(
      f, "BtnClose", "sprites/icon_close", {size.x / 2 - 50, size.y / 2 - 50}, {110, 110}, "",
      [p] { p->ExitKalamatEzafe(); }, 0);

  // The component gets the frame, not the backdrop around it. Both start inactive, so opening has
  // to activate both.
  panel->KalamatEzafehPanle = f;
  panel->txtKalamateInLevel = words;
  f->setActive(false);
  holder->setActive(false);
}

}  // namespace

// The game screen must not be null. Without a GameManager the objects are still built, but its
// counter and flying-word fields are not set, and the sound wiring goes on the screen's parent, or
// on the screen itself when it has none.
void buildHints(GameObject* game, GameManager* gm) {
  GameObject* always = gm ? gm->gameObject() : game->parent();

  KalamatEzafePanel* panel = nullptr;
  buildLeftButton(game, gm, panel);
  buildMenu(game, always ? always : game);
  buildBadge(game);
  // Made after the buttons and before the panel, so words fly over the buttons but behind the
  // panel.
  GameObject* flying = ui::rect(game, "TextAnimParent", {0, 0}, {0, 0});
  flying->setAnchors({0, 0}, {1, 1});
  flying->setSizeDelta({0, 0});
  buildPanel(game, panel);
  if (gm) {
    gm->TextAnimParent = flying;
    // A function serves as the template: each new extra word gets a freshly built text object.
    gm->txtKalameEzafeAnimate = [](GameObject* parent) { return makeFlyingWord(parent); };
  }

}
