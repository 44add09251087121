// Nothing covers what the player needs: on every screen, with its adverts showing (the native
// button, the multiplied-reward buttons, a bottom banner, the win panel's banner), no control
// lies under another, nor over the grid's cells or the toast.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "online/ShareImage.h"
#include "platform/adsdk/AdSdk.h"
#include "puzzle/GameManager.h"
#include "shell/CoinManager.h"
#include "shell/Prefs.h"
#include "tests/e2e/Harness.h"

namespace {

using eng::GameObject;

struct Box {
  float x0, y0, x1, y1;
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box BoxOf(const GameObject& o) {
  const eng::LocalRect r = o.rect();
  const eng::Affine2 m = eng::localToCanvas(o);
  const eng::Vec2 a = m.apply({r.x, r.y}), b = m.apply({r.x + r.width, r.y + r.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::string PathOf(const GameObject* o) {
  std::string p;
  for (; o && o->parent(); o = o->parent()) p = p.empty() ? o->name : o->name + "/" + p;
  return p;
}

// Seen by the player: showing, no group above it faded out, its own picture not transparent.
bool Seen(const GameObject* o) {
  if (!o->showing()) return false;
  for (const GameObject* p = o; p; p = p->parent())
    if (auto* g = p->get<eng::CanvasGroup>(); g && g->enabled && g->alpha <= 0) return false;
  if (auto* img = o->get<eng::Image>(); img && img->alpha() <= 0) return false;
  return true;
}

// The seen buttons under a root, outside the modal layer unless the root is in it; a button's
// own children are its parts, not other controls.
std::vector<GameObject*> Controls(GameObject* root) {
  std::vector<GameObject*> out;
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    if (!o->activeSelf()) return;
    if (o != root && o->layer() != GameObject::Layer::Tree) return;
    if (o->get<eng::Button>() && o->hasRect() && Seen(o)) {
      out.push_back(o);
      return;
    }
    for (int i = 0; i < o->childCount(); ++i) walk(o->child(i));
  };
  walk(root);
  return out;
}

// Every pair of a and b that overlaps, one a line.
std::string Overlaps(const std::vector<GameObject*>& a, const std::vector<GameObject*>& b) {
  std::string out;
  for (GameObject* x : a)
    for (GameObject* y : b)
      if (x != y && BoxOf(*x).overlaps(BoxOf(*y)) && (std::find(a.begin(), a.end(), y) == a.end() || x < y))
        out += PathOf(x) + " over " + PathOf(y) + "\n";
  return out;
}

// The grid's cells: every picture under the grid.
std::vector<GameObject*> Cells(e2e::Harness& h) {
  std::vector<GameObject*> out;
  h.find("Canvas/GameScene/Grid")->forEachDescendant([&](GameObject* o) {
    if (o->get<eng::Image>() && o->hasRect() && Seen(o)) out.push_back(o);
  });
  return out;
}

// The adverts' buttons of the game screen, as their networks show them.
void ShowAdvertButtons() {
  for (GameObject* o : {AdsManager::instance->BanerBtn, AdsManager::instance->V2xKey, AdsManager::instance->V3xKey})
    o->setActive(true);
}

// The level with the most answers and the one with the longest answer: the widest grids.
std::vector<int> WideLevels() {
  std::vector<int> out = {6, 21};
  int most = 1, longest = 1;
  std::size_t mostN = 0, longestN = 0;
  const auto& all = GameManager::instance->AllAnswer;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::string& a = all[i];
    const std::size_t n = std::size_t(std::count(a.begin(), a.end(), ',')) + 1;
    std::size_t len = 0, run = 0;
    for (char c : a) run = c == ',' ? 0 : run + 1, len = std::max(len, run);
    if (n > mostN) mostN = n, most = int(i) + 1;
    if (len > longestN) longestN = len, longest = int(i) + 1;
  }
  out.push_back(most);
  out.push_back(longest);
  return out;
}

}  // namespace

TEST(Layout, GameScreenWithItsAdvertsCoversNoCellNoToastNoControl) {
  e2e::Harness h;
  ASSERT_TRUE(h.start());
  h.run(1);
  for (int level : WideLevels()) {
    SCOPED_TRACE("level " + std::to_string(level));
    Prefs::set(keys::LastLevelName, level);
    h.startLevel(level);
    h.run(1.5f);
    ShowAdvertButtons();
    GameManager::instance->CreateMsgBox("کلمه تکراری");
    h.run(0.8f);
    GameObject* toast = GameManager::instance->GmMsgbox.get();
    ASSERT_TRUE(toast && toast->showing());
    // The wheel's keys stand close on their ring; each is checked against the other controls.
    std::vector<GameObject*> controls, keys;
    for (GameObject* c : Controls(h.find("Canvas/GameScene"))) (c->tag == "Keys" ? keys : controls).push_back(c);
    EXPECT_GE(keys.size(), 3u);
    EXPECT_EQ(Overlaps(controls, controls), "");
    EXPECT_EQ(Overlaps(controls, keys), "");
    EXPECT_EQ(Overlaps(controls, Cells(h)), "");
    EXPECT_EQ(Overlaps(controls, {toast}), "");
    h.run(3);
  }
}

// The open hint menu's items lie over no other control: a press on the letter-count hint's
// price, or on its top edge, buys it.
TEST(Layout, TheOpenHintMenuTakesItsColumn) {
  for (float fromCentre : {0.f, 0.45f}) {
    SCOPED_TRACE(fromCentre);
    e2e::Harness h;
    ASSERT_TRUE(h.start());
    h.run(1);
    Prefs::set(keys::LastLevelName, 7);
    h.startLevel(7);
    h.run(1.5f);
    ShowAdvertButtons();
    h.step();
    ASSERT_TRUE(h.press("Canvas/GameScene/HelpMenu/MainButton"));
    h.run(0.8f);
    std::vector<GameObject*> items, others;
    for (GameObject* c : Controls(h.find("Canvas/GameScene")))
      (c->parent()->name == "HelpMenu" ? items : others).push_back(c);
    EXPECT_EQ(items.size(), 4u);
    EXPECT_EQ(Overlaps(items, others), "");
    GameObject* count = h.find("Canvas/GameScene/HelpMenu/BtnHelp1");
    const Box b = BoxOf(*count);
    const int coins = CoinManager::instance->Coins();
    h.tap({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2 + fromCentre * (b.y1 - b.y0)});
    h.run(1);
    EXPECT_EQ(CoinManager::instance->Coins(), coins - 120);
    EXPECT_FALSE(h.showing("Canvas/SekeyeRayegan"));
    // Closed, the buttons it covered are back.
    ASSERT_TRUE(h.press("Canvas/GameScene/HelpMenu/MainButton"));
    h.run(0.8f);
    EXPECT_TRUE(Seen(h.find("Canvas/GameScene/BtnSekeyeRayegan")));
    EXPECT_TRUE(h.press("Canvas/GameScene/BtnSekeyeRayegan"));
  }
}

// A bottom banner on the chapter map: every control of the map stands above it.
TEST(Layout, TheChapterMapsControlsStandAboveABanner) {
  e2e::Harness h;
  ASSERT_TRUE(h.start());
  h.run(1);
  ASSERT_TRUE(h.press("Canvas/MainPage/BtnStartGame"));
  h.run(1);
  adsdk::AdSdk::instance->showBanner("AdMob");
  h.step();
  GameObject* strip = h.find("Canvas/AdBannerAdMob");
  ASSERT_TRUE(strip && strip->showing());
  std::vector<GameObject*> controls = Controls(h.find("Canvas/Menu"));
  controls.push_back(h.find("Canvas/Menu/BtnGameRozane/Text"));  // the daily button's label
  EXPECT_EQ(Overlaps(controls, {strip}), "");
}

// The win panel's promotional banner hides none of the panel's controls, whatever the size of
// the server's picture: the server's own banner, and a picture as large as the screen.
TEST(Layout, TheWinPanelsBannerHidesNoneOfItsControls) {
  for (const char* picture : {QUORVANE_DATA_DIR "/../server/pictures/Banner1.png",
                              QUORVANE_DATA_DIR "/sprites/background_menu.png"}) {
  SCOPED_TRACE(picture);
  e2e::HarnessOptions o;
  o.draw = true;  // pictures load into the renderer
  o.drawEveryFrame = false;
  e2e::Harness h(o);
  ASSERT_TRUE(h.start());
  h.run(1);
  h.startLevel(1);
  h.run(1.5f);
  for (const std::string& a : std::vector<std::string>(GameManager::instance->Answer)) {
    ASSERT_TRUE(h.dragWord(a));
    h.run(0.3f);
  }
  ASSERT_TRUE(h.runUntil([&] { return h.ready("Canvas/GameScene/WinMenu/WinPanel/BtnNextLevel"); }, 12));
  ShareImage::instance->LoadMyBanner(picture);
  h.step();
  GameObject* banner = ShareImage::instance->MyBanner;
  ASSERT_TRUE(banner && banner->showing());
  const std::vector<GameObject*> controls = Controls(h.find("Canvas/GameScene/WinMenu/WinPanel"));
  EXPECT_GE(controls.size(), 2u);
  EXPECT_EQ(Overlaps({banner}, controls), "");
  EXPECT_EQ(Overlaps({banner}, {h.find("Canvas/GameScene/WinMenu/WinPanel")}), "") << "under the panel";
  }
}
