/*
 * Builds the wallet, the coin counters, the message box and the toast as object trees, and stores
 * their parts in the fields of the components that drive them. buildWallet has to run before the
 * counters and the message box: they look up the CoinManager in the scene and, finding none, leave
 * their counter unregistered. The two template functions build nothing themselves but return a
 * function that makes a new object under a given parent.
 */
#include "shell/ShellBuild.h"

#include <string>

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "shell/CoinManager.h"
#include "shell/CoinScoreAnim.h"
#include "shell/MessageBox.h"
#include "shell/StoreNotice.h"
#include "shell/MsgBoxToastAnim.h"
#include "shell/Ui.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

constexpr Color kBrown = ui::palette::brown;

// Gives null for a null object, for one outside a scene and for a scene without a wallet; callers
// must test the result.
CoinManager* walletOf(GameObject* any) {
  eng::Scene* s = any ? any->scene() : nullptr;
  return s ? s->findComponent<CoinManager>(true) : nullptr;
}

eng::Text* textOf(GameObject* counter) {
  GameObject* t = counter ? counter->find("Text") : nullptr;
  return t ? t->get<eng::Text>() : nullptr;
}

// Anchored at the top centre of its parent, measured down from there.
void topAnchored(GameObject* o) {
  // Anchor and pivot both lie on the top edge, so a y of -340 puts the object's top 340 below its
  // parent's top. MessageBox::ShowMessage computes its negative offsets for this arrangement.
  o->setAnchors({0.5f, 1}, {0.5f, 1});
  o->setPivot({0.5f, 1});
}

GameObject* rewardRow(GameObject* frame, const std::string& name, float height, Color tint, int fontSize) {
  eng::Image* bg = ui::image(frame, name, "sprites/row", {0, 0}, {780, height}, tint);
  bg->raycastTarget = false;
  GameObject* row = bg->gameObject();
  topAnchored(row);
  auto* anim = row->add<CoinScoreAnim>();
  // The icon leaves 4 units free above and below: a row of 68 gets a coin of 60, a row of 55 one
  // of 47.
  eng::Image* icon = ui::image(row, "Coin", "sprites/coin", {300, 0}, {height - 8, height - 8});
  icon->raycastTarget = false;
  // MessageBox starts the coin flight from this icon's position.
  anim->icon = icon->gameObject();
  anim->txtScore = ui::text(row, "Text", "", fontSize, {-20, 0}, {520, height}, kBrown);
  anim->txtScore->style = eng::FontStyle::Bold;
  // "1 x 80" and "+80" read from the left: count, sign, amount in the order they are written.
  anim->txtScore->rtl = false;
  // Rows start switched off; MessageBox turns them on one after another.
  row->setActive(false);
  return row;
}

}  // namespace

eng::Template coinTemplate() {
  return [](GameObject* parent) {
    GameObject* c = parent->addChild("Coin");
    c->add<CoinSprite>();
    // At the flight's scale of 0.042 this is about 80 canvas units across.
    c->setSizeDelta({10, 10});
    auto* img = c->add<eng::Image>();
    ui::setSprite(img, "sprites/coin");
    img->raycastTarget = false;
    return c;
  };
}

void buildWallet(GameObject* canvas, GameObject*) {
  eng::Scene* s = canvas ? canvas->scene() : nullptr;
  if (!s) return;
  GameObject* w = s->create("CoinWallet");
  auto* wallet = w->add<CoinManager>();
  wallet->coinPrefab = coinTemplate();
  wallet->maxCoins = 24;  // four overlapping flights of six
  wallet->minAnimDuration = 0.6f;
  wallet->maxAnimDuration = 1.0f;
}

// The child names "Coin" and "Text" are a contract: the functions that register a counter find the
// flight's goal and the number by them, so renaming either breaks the link.
GameObject* buildCoinCounter(GameObject* parent, Vec2 pos) {
  eng::Image* bg = ui::image(parent, "CoinCounter", "sprites/counter_back", pos, {290, 96});
  GameObject* counter = bg->gameObject();
  ui::image(counter, "Coin", "sprites/coin", {-104, 0}, {84, 84})->raycastTarget = false;
  eng::Text* t = ui::text(counter, "Text", "0", 50, {28, 0}, {190, 90}, ui::palette::white);
  t->style = eng::FontStyle::Bold;
  return counter;
}

// The wallet has one slot for the game scene, so calling this with another counter moves the role
// to that one.
void useAsGameSceneCounter(GameObject* counter) {
  CoinManager* w = walletOf(counter);
  if (!w || !counter) return;
  w->TargetGameSceneCoin = counter->find("Coin");
  w->coinUiGamesceneText = textOf(counter);
  // The refresh comes after the text is registered, as the new counter still reads "0" from its
  // construction.
  w->RefreshTexts();
}

void useAsMissionsCounter(GameObject* counter) {
  CoinManager* w = walletOf(counter);
  if (!w || !counter) return;
  w->TargetGameMamoriyathaCoin = counter->find("Coin");
  w->coinUiMamoriyathaText = textOf(counter);
  w->RefreshTexts();
}

void buildMessageBox(GameObject* canvas, GameObject* managers) {
  if (!canvas || !managers) return;
  // The component lives under the managers, not in the panel it controls, so closing the panel
  // does not switch it off and its delayed calls can still open the box.
  auto* box = managers->addChild("MessageBox")->add<MessageBox>();
  managers->addChild("StoreNotice")->add<StoreNotice>();

  GameObject* panel = ui::modalPanel(canvas, "MessageBoxPanel", Color(0, 0, 0, 0.6f));

  // The height of 460 is only a start: ShowMessage replaces it for each message and keeps the
  // width of 940.
  eng::Image* frameImg = ui::image(panel, "BackMessageBox", "sprites/panel", {0, 0}, {940, 460});
  GameObject* frame = frameImg->gameObject();
  box->rectTransformBackMessageBox = frame;

  eng::Image* ribbon = ui::image(frame, "Header", "sprites/panel_header", {0, -36}, {620, 128});
  topAnchored(ribbon->gameObject());
  ribbon->raycastTarget = false;
  box->txtHeader = ui::text(ribbon->gameObject(), "Text", "کوروان", 62, {0, 4}, {580, 110}, kBrown);
  box->txtHeader->style = eng::FontStyle::Bold;

  // The measuring copy sizes its rectangle; the shown message fills that rectangle.
  eng::Text* measure = ui::text(frame, "TxtMessage", "", 48, {0, -200}, {820, 100}, Color::clear());
  GameObject* msgRect = measure->gameObject();
  topAnchored(msgRect);
  // Both texts wrap at the same width and use size 48, so the measured height fits the shown
  // lines. A change to one must be made to the other.
  measure->wrap = true;
  box->txtMessageForSetSize = measure;
  box->rectTransformTxtMessage = msgRect;
  box->txtMessage = ui::text(msgRect, "Text", "", 48, {0, 0}, {0, 0}, kBrown);
  // Anchors at opposite corners with a size of zero make the text fill the measured rectangle.
  box->txtMessage->gameObject()->setAnchors({0, 0}, {1, 1});
  box->txtMessage->wrap = true;

  // The order in the list is the order in which the rows play, and five matches the limit in
  // MessageBox::rowsShown.
  for (int i = 0; i < 5; ++i)
    box->coinScore.push_back(rewardRow(frame, "Row" + std::to_string(i), 68, Color::white(), 44));
  box->sumCoinScore = rewardRow(frame, "SumRow", 55, ui::palette::gold, 44);

  // No click action is passed, because MessageBox adds its own listeners through centerBtn. The
  // offset of -340 holds until ShowMessage places the button.
  eng::Button* btn = ui::button(frame, "CenterBtn", box->greenSprite, {0, -340}, {380, 110}, "متوجه شدم", nullptr, 48);
  topAnchored(btn->gameObject());
  box->centerBtn = btn;
  box->rectTransformCenterBtn = btn->gameObject();
  box->txtCenterBtn = ui::caption(btn);
  // Showing the frame switches this parent on again, and closing it switches it off, so the
  // backdrop comes and goes with the box.
  panel->setActive(false);

  // Drawn over the box's backdrop: shows the balance while a reward flies in on the menu.
  eng::Image* bar = ui::image(canvas, "TopBar", "sprites/panel_dark", {0, 0}, {0, 150});
  GameObject* top = bar->gameObject();
  // Stretched between the canvas's left and right edges, a width of 0 means full width; the height
  // stays 150.
  top->setAnchors({0, 1}, {1, 1});
  top->setPivot({0.5f, 1});
  bar->raycastTarget = false;
  top->setLayer(GameObject::Layer::Float);  // over the panel that shows it, under what opens later
  box->topBar = top;

  eng::Image* level = ui::image(top, "LevelBar", "sprites/counter_back", {360, -6}, {260, 96});
  ui::image(level->gameObject(), "Icon", "sprites/icon_levels", {90, 0}, {70, 70})->raycastTarget = false;
  ui::text(level->gameObject(), "Text", "", 46, {-24, 0}, {170, 90}, ui::palette::white);
  box->levelBar = level->gameObject();

  box->middelBar = ui::text(top, "MiddelBar", "کوروان", 60, {0, -6}, {360, 110}, ui::palette::gold)->gameObject();

  GameObject* coin = buildCoinCounter(top, {-360, -6});
  // Only the counter's root is renamed; its children keep the names looked up below.
  coin->name = "CoinBar";
  box->coinBar = coin;
  if (CoinManager* w = walletOf(canvas)) {
    w->TargetMenuSceneCoin = coin->find("Coin");
    w->coinUiMenuSceneText = textOf(coin);
    w->RefreshTexts();
  }
  top->setActive(false);
}

eng::Template toastTemplate() {
  return [](GameObject* parent) {
    eng::Image* bubble = ui::image(parent, "Toast", "sprites/toast", {0, 160}, {780, 140});
    bubble->raycastTarget = false;
    GameObject* t = bubble->gameObject();
    eng::Text* txt = ui::text(t, "Text", "", 46, {0, 2}, {700, 110}, ui::palette::white);
    // A long text shrinks from 46 down to 26 at the least to fit the bubble.
    txt->bestFit = true;
    txt->minSize = 26;
    txt->maxSize = 46;
    auto* anim = t->add<MsgBoxToastAnim>();
    anim->target = t;
    return t;
  };
}
