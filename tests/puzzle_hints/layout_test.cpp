// The hint menu (open), the extra-words button, the badge and the extra-words panel on the
// portrait game screen: on screen, clear of the grid, the wheel and each other; pictures to
// look at go to $QUORVANE_SNAPSHOT_DIR, or the temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "HintsWorld.h"
#include "engine/sdl/SdlBackends.h"
#include "shell/Ui.h"

using eng::GameObject;
using eng::Vec2;

namespace {

// An axis-aligned rectangle in canvas units. The slack forgives half a unit in both tests:
// inside() accepts a box sticking out that far, and overlaps() ignores so thin a contact. For
// example, x ranges 0 to 10 and 9.6 to 20 do not overlap, since 9.6 is not below 9.5.
struct Box {
  float x0, y0, x1, y1;
  bool inside(const Box& o, float slack = 0.5f) const {
    return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
  }
  bool overlaps(const Box& o, float slack = 0.5f) const {
    return x0 < o.x1 - slack && o.x0 < x1 - slack && y0 < o.y1 - slack && o.y0 < y1 - slack;
  }
};

// All four corners are transformed and their extremes taken, because a rotated or mirrored object
// no longer has its smallest x and y at the same corner. The box starts inside out, so the first
// corner replaces every bound.
Box canvasBox(const GameObject& o) {
  eng::LocalRect r = o.rect();
  eng::Affine2 xf = eng::localToCanvas(o);
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec2 p :
       {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height}}) {
    Vec2 c = xf.apply(p);
    b.x0 = std::min(b.x0, c.x);
    b.y0 = std::min(b.y0, c.y);
    b.x1 = std::max(b.x1, c.x);
    b.y1 = std::max(b.y1, c.y);
  }
  return b;
}

std::filesystem::path PictureFolder() {
  const char* dir = std::getenv("QUORVANE_SNAPSHOT_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
}

// Loads every sprite again through the back end installed now.
void ReloadSprites(GameObject* root) {
  root->forEachDescendant([](GameObject* o) {
    if (auto* i = o->get<eng::Image>(); i && !i->sprite.empty()) i->setSprite(i->sprite);
  });
}

}  // namespace

TEST(HintsLayout, MenuButtonsBadgeAndPanelFitTheScreen) {
  hints::Data data;
  hints::World w(data);
  auto render = eng::createHeadless(540, 960);
  ASSERT_TRUE(render);
  eng::Services::install(render.get(), &w.audio);
  // The scene was built before this renderer was installed, so its images have to load again to
  // appear in the pictures.
  ReloadSprites(w.s.root());

  w.coins(300);
  w.start(3);
  w.judge("بت");
  w.run(1);
  w.judge("تاک");
  w.run(0.4f);
  w.judge("اب");  // extra words on their way
  w.run(0.6f);
  w.s.draw(*render);
  EXPECT_TRUE(render->saveFramePNG((PictureFolder() / "hints_flying_word.png").string()));
  w.menu()->mainButton->onClick.invoke();
  w.run(0.5f);
  ASSERT_TRUE(w.menu()->isExpanded);
  // The badge is filled and switched on by hand, so its place is checked without earning it
  // through play.
  Tashvigh::Instance->txtTashvigh->text = Tashvigh::TextFor(6);
  w.badge()->setActive(true);
  w.run(0.8f);

  // The canvas is 1080 by 1920 units with its origin in the middle; the 540 by 960 frame draws it
  // at half size.
  const Box screen{-540, -960, 540, 960};
  const Box grid = canvasBox(*w.at("Grid"));
  const Box ring = canvasBox(*w.at("KeyboardPanel"));
  std::vector<Box> buttons;
  for (const char* path : {"LeftButton", "HelpMenu/MainButton", "HelpMenu/BtnHelp", "HelpMenu/BtnHelp1", "Shuffle"}) {
    SCOPED_TRACE(path);
    Box b = canvasBox(*w.at(path));
    EXPECT_TRUE(b.inside(screen));
    EXPECT_FALSE(b.overlaps(grid));
    EXPECT_FALSE(b.overlaps(ring));
    // Comparing with the boxes already collected covers each pair once: 10 pairs for the five
    // buttons.
    for (const Box& o : buttons) EXPECT_FALSE(b.overlaps(o));
    buttons.push_back(b);
  }
  // Unlike the buttons, the ribbon belongs over the grid, so it must lie within it.
  EXPECT_TRUE(canvasBox(*w.at("Tashvigh/TashvighImg/Ribbon")).inside(grid));
  w.s.draw(*render);
  EXPECT_TRUE(render->saveFramePNG((PictureFolder() / "hints_menu_open.png").string()));

  w.run(2);
  w.at("LeftButton")->get<eng::Button>()->onClick.invoke();
  w.run(0.8f);
  GameObject* frame = w.at("KalamatEzafe/KalamatEzafehPanle");
  ASSERT_TRUE(frame->showing());
  EXPECT_TRUE(canvasBox(*frame).inside(screen));
  EXPECT_FALSE(w.menu()->isExpanded) << "opening the panel collapses the hint menu";
  w.s.draw(*render);
  EXPECT_TRUE(render->saveFramePNG((PictureFolder() / "hints_extra_words_panel.png").string()));
  // The renderer is declared after the world and so is destroyed first. Uninstalling it here keeps
  // the world's teardown from reaching a dead back end.
  eng::Services::install(nullptr, &w.audio);
}
