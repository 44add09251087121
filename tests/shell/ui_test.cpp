// The shell's interface builders: what a player still sees when a picture is missing.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "shell/Ui.h"
#include "tests/engine_widgets/WidgetScene.h"

namespace {
struct Recording : eng::NullRenderBackend {
  std::vector<eng::ImageDraw> images;
  void drawImage(const eng::ImageDraw& d) override { images.push_back(d); }
};
}  // namespace

TEST(UiButton, AMissingPictureLeavesABoxOfTheButtonsColourUnderItsWhiteCaption) {
  struct Case {
    const char* sprite;
    bool loads;
  };
  const Case cases[] = {{"sprites/button_green", true},  {"sprites/button_green", false},
                        {"sprites/button_red", false},   {"sprites/button_orange", false},
                        {"sprites/level_button_newest", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sprite) + (c.loads ? " loaded" : " missing"));
    WidgetScene w;
    eng::Button* b = ui::button(w.canvas, "B", c.sprite, {0, 0}, {300, 120}, "ادامه");
    eng::Image* img = b->gameObject()->get<eng::Image>();
    ASSERT_NE(img->texture.id, 0);
    if (!c.loads) img->texture = {};  // as when the file cannot be read
    Recording r;
    w.scene.draw(r);
    ASSERT_FALSE(r.images.empty());
    const eng::Color drawn = r.images.front().color;
    if (c.loads) {
      EXPECT_EQ(drawn, eng::Color::white());  // the picture in its own colours
      continue;
    }
    EXPECT_EQ(drawn, ui::buttonColor(c.sprite));
    // The caption is white: it must stand out from the box (WCAG's 3:1 for large text).
    auto lum = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    const float L = 0.2126f * lum(drawn.r) + 0.7152f * lum(drawn.g) + 0.0722f * lum(drawn.b);
    EXPECT_GE(1.05f / (L + 0.05f), 3.0f);
  }
  // Any other picture keeps the plain white box.
  EXPECT_EQ(ui::buttonColor("sprites/panel"), eng::Color::white());
}
