// The wheel and the grid of the game's last level on the portrait canvas: everything on
// screen, nothing overlapping, and a picture to look at (written to $QUORVANE_SNAPSHOT_DIR,
// or the temporary folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "WheelWorld.h"
#include "engine/sdl/SdlBackends.h"

using eng::GameObject;
using eng::Vec2;

namespace {

struct Box {
  float x0, y0, x1, y1;
  bool inside(const Box& o, float slack = 0.5f) const {
    return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
  }
  // More than touching (rows of a column meet edge to edge).
  bool overlaps(const Box& o, float slack = 0.5f) const {
    // Two rows spanning 0 to 100 and 100 to 200 do not count: the second starts at 100, which is
    // not below 100 - 0.5. The boxes have to cut into each other on both axes.
    return x0 < o.x1 - slack && o.x0 < x1 - slack && y0 < o.y1 - slack && o.y0 < y1 - slack;
  }
};

// Transforms the four corners and takes their extremes, so for a tilted object the result is the
// upright box around it, larger than the object itself.
Box canvasBox(const GameObject& o) {
  eng::LocalRect r = o.rect();
  eng::Affine2 xf = eng::localToCanvas(o);
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec2 p : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                 Vec2{r.x + r.width, r.y + r.height}}) {
    Vec2 c = xf.apply(p);
    b.x0 = std::min(b.x0, c.x);
    b.y0 = std::min(b.y0, c.y);
    b.x1 = std::max(b.x1, c.x);
    b.y1 = std::max(b.y1, c.y);
  }
  return b;
}

}  // namespace

TEST(WheelLayout, LevelsFitThePortraitScreen) {
  struct Case {
    int level;
    const char* entry;
  };
  // From 3 to 15 answers per level, so both the single column and the split grids are covered. The
  // longest word has to come last, because level() takes the wheel's letters from the last answer.
  const Case cases[] = {
      {1, "اب,بس,اسب"},
      {316, "دنج,وجد,شاد,جشن,جان,دانش,واجد,نجوا,جوشن,جوان,وجدان,جوشان,دانشجو"},
      {538, "گندم,میان,یگان,نژاد,مژگان,میدان,دینام,مژدگانی"},
      {689, "مدار,مادر,نادم,ارزن,نماد,دراز,دامن,نادر,زمان,رمان,ازرم,نماز,درمان,نامرد,مادرزن"},
      {910, "دانه,دهان,زنده,نهاد,نهان,زنانه,زندان,زننده,زندانه"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Half the canvas size in each direction; the checks below work in canvas units and do not
    // depend on it.
    auto render = eng::createHeadless(540, 960);
    ASSERT_TRUE(render);
    WheelWorld w(render.get(), true);
    std::vector<std::string> answers;
    // The last word has no comma after it: find gives npos, substr takes what is left, and the
    // empty rest ends the loop.
    for (std::string rest = c.entry; !rest.empty();) {
      auto comma = rest.find(',');
      answers.push_back(rest.substr(0, comma));
      rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    }
    w.level(c.level, answers);
    // As the level start does: tilted keys sent from the centre to shuffled slots.
    for (auto& k : w.keys().KeyboardKeys) {
      k->setLocalPosition({0, 0, 0});
      k->setLocalEulerAngles({0, 0, float(eng::Random::range(-10, 10))});
    }
    w.keys().ChangeKeyboardPlaced(false);
    w.run(0.5f);
    // Two rows found earlier, one being revealed now, and a word on its way.
    const int n = int(answers.size());
    for (int slot : {0, n - 1}) w.gm->Array_GmMaker[slot]->get<GmMaker>()->ShowAnswer();
    w.run(0.6f);
    GmMaker* found = w.gm->Array_GmMaker[n / 2]->get<GmMaker>();
    found->ShowParticle = true;
    found->ShowAnswer();
    // Letters land 0.08 s apart, so after 0.25 s three are out and the fourth, due at 0.32 s, is
    // not: a row of four or more is caught half revealed.
    w.run(0.25f);
    w.pointer(w.slot(0), true);
    w.pointer(w.slot(1), true);
    w.pointer(w.slot(2), true);
    // The finger stays down: a release would schedule the clear that hides the bubble checked
    // below.
    w.pointer(w.slot(2, 0.25f, 0.5f), true);

    const Box screen{-540, -960, 540, 960};
    const Box area = canvasBox(*w.grid.area);
    EXPECT_TRUE(area.inside(screen));
    std::vector<Box> rows;
    for (auto& r : w.gm->Array_GmMaker) {
      Box rb = canvasBox(*r);
      EXPECT_TRUE(rb.inside(area)) << r->get<GmMaker>()->Answer;
      // Comparing with the rows stored so far covers each pair once.
      for (const Box& other : rows) EXPECT_FALSE(rb.overlaps(other)) << r->get<GmMaker>()->Answer;
      rows.push_back(rb);
      for (int i = 0; i < r->child(0)->childCount(); ++i) {
        GameObject* cell = r->child(0)->child(i);
        // Revealed letters and stars share the container and are left out of this check.
        if (cell->name == "Cell") {
          EXPECT_TRUE(canvasBox(*cell).inside(rb));
        }
      }
    }
    const Box ring = canvasBox(*w.wheel.panel);
    EXPECT_TRUE(ring.inside(screen));
    for (auto& k : w.keys().KeyboardKeys) EXPECT_TRUE(canvasBox(*k).inside(ring, 12)) << "keys on the ring";
    const Box bubble = canvasBox(*w.wheel.preview);
    ASSERT_TRUE(w.wheel.preview->activeSelf());
    EXPECT_FALSE(bubble.overlaps(area));
    EXPECT_FALSE(bubble.overlaps(ring));
    const Box shuffle = canvasBox(*w.wheel.shuffleButton->gameObject());
    EXPECT_TRUE(shuffle.inside(screen));
    EXPECT_FALSE(shuffle.overlaps(ring));
    EXPECT_FALSE(shuffle.overlaps(area));

    w.s.draw(*render);
    const char* dir = std::getenv("QUORVANE_SNAPSHOT_DIR");
    auto folder = std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string());
    EXPECT_TRUE(render->saveFramePNG((folder / ("wheel_grid_" + std::to_string(c.level) + ".png")).string()));
  }
}
