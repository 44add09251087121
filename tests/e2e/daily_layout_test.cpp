// The daily panel's marks where a player reads them: the weekday names clear of the first row
// of day cells, today's stars inside their cell and, beside the start button, inside the
// panel's border. Boxes are measured on the canvas of the built main scene, with the game's
// font.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Input.h"
#include "engine/Widgets.h"
#include "tests/e2e/Harness.h"

namespace {

struct Box {
  float left, bottom, right, top;
};

// The canvas box of an object's rectangle, or of a text's laid-out lines.
Box canvasBox(const eng::GameObject* o) {
  eng::LocalRect r = o->rect();
  if (const auto* t = o->get<eng::Text>()) {
    eng::TextLayout l = t->layout();
    if (!l.lines.empty()) {
      float lo = l.lines.back().y, hi = l.lines.front().y + l.lineHeight;
      r = {r.x, lo, r.width, hi - lo};
    }
  }
  eng::Vec2 a = eng::InputSystem::worldToScreen(o->transformPoint({r.x, r.y, 0}));
  eng::Vec2 b = eng::InputSystem::worldToScreen(o->transformPoint({r.x + r.width, r.y + r.height, 0}));
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

constexpr const char* kAll = "Canvas/GameRozanePanel/AllObjecteGameRozane";

}  // namespace

TEST(DailyPanelLayout, WeekdayNamesAndTodaysStarsTouchNothing) {
  e2e::Harness h(e2e::HarnessOptions{.draw = true});
  ASSERT_TRUE(h.start());
  const std::string all = kAll;
  // Canvas units of air a mark keeps from what it must not touch.
  constexpr float kAir = 8;

  float cellsTop = -1e9f;
  for (int k = 1; k <= 7; ++k) cellsTop = std::max(cellsTop, canvasBox(h.find(all + "/Days/Day" + std::to_string(k))).top);
  for (int c = 0; c < 7; ++c) {
    SCOPED_TRACE("weekday " + std::to_string(c));
    eng::GameObject* name = h.find(all + "/WeekDays/Day" + std::to_string(c));
    ASSERT_TRUE(name);
    EXPECT_GE(canvasBox(name).bottom, cellsTop + kAir);
  }

  const Box panel = canvasBox(h.find(all + "/Back"));
  // The panel's picture draws its outline and shadow inside its rectangle.
  constexpr float border = 20;
  const Box button = canvasBox(h.find(all + "/Start/BtnStart"));
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE("star beside the start button " + std::to_string(i));
    Box s = canvasBox(h.find(all + "/Start/StarOk" + std::to_string(i)));
    EXPECT_GE(s.left, panel.left + border + kAir);
    EXPECT_LE(s.right, button.left - kAir);
  }
  for (int k : {1, 24, 37}) {
    const std::string cell = all + "/Days/Day" + std::to_string(k);
    const Box c = canvasBox(h.find(cell));
    for (int i = 1; i <= 3; ++i) {
      SCOPED_TRACE(cell + " star " + std::to_string(i));
      Box s = canvasBox(h.find(cell + "/Star" + std::to_string(i)));
      EXPECT_GE(s.left, c.left + kAir);
      EXPECT_LE(s.right, c.right - kAir);
    }
  }
}
