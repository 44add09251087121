#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "WidgetScene.h"
#include "engine/DrawList.h"
#include "engine/Tween.h"

using namespace eng;

namespace {

struct Counting : NullRenderBackend {
  int ends = 0;  // finished frames (a window presents on each)
  void endFrame() override { ++ends; }
};

struct Still : WidgetScene {
  Counting out;
  DrawList list{out};
  Image* panel = nullptr;
  Text* label = nullptr;
  GameObject* box = nullptr;

  Still() {
    box = rect("Box", {0, 0}, {400, 300});
    panel = box->add<Image>();
    panel->texture = out.textureFromPixels(nullptr, 8, 8);
    GameObject* t = rect("Label", {0, 0}, {300, 80}, box);
    label = t->add<Text>();
    label->text = "word";
    frame();
  }
  std::uint64_t recorded() {
    scene.draw(list);
    return list.hash();
  }
};

}  // namespace

// Whatever a player could see change changes the frame's hash; a frame with nothing changed
// keeps it, however many times it is recorded.
TEST(DrawList, HashFollowsWhatIsDrawn) {
  struct Case {
    const char* what;
    std::function<void(Still&)> change;
  };
  const Case cases[] = {
      {"moved", [](Still& s) { s.box->setAnchoredPosition({1, 0}); }},
      {"scaled", [](Still& s) { s.box->setLocalScale({1.01f, 1, 1}); }},
      {"faded", [](Still& s) { s.panel->setAlpha(0.99f); }},
      {"text", [](Still& s) { s.label->text = "ward"; }},
      {"text colour", [](Still& s) { s.label->color.g = 0.5f; }},
      {"other picture", [](Still& s) { s.panel->texture = s.out.textureFromPixels(nullptr, 8, 8); }},
      {"hidden", [](Still& s) { s.label->gameObject()->setActive(false); }},
      {"clear colour", [](Still& s) { s.scene.clearColor = Color{0.1f, 0, 0, 1}; }},
  };
  for (const Case& c : cases) {
    Still s;
    const std::uint64_t before = s.recorded();
    s.frame();
    EXPECT_EQ(s.recorded(), before) << c.what << ": nothing changed yet";
    c.change(s);
    s.frame();
    EXPECT_NE(s.recorded(), before) << c.what;
  }
}

// A running tween changes the frame every frame until it ends, so an animation is never
// held on screen; after its end the frames are equal again.
TEST(DrawList, TweenChangesEveryFrameUntilItEnds) {
  Still s;
  tween::scaleUniform(s.box, 1.5f, 0.5f);
  std::uint64_t last = s.recorded();
  int frames = 0;
  for (; frames < 30; ++frames) {
    s.frame();
    const std::uint64_t h = s.recorded();
    ASSERT_NE(h, last) << "frame " << frames << " of the tween looked like the one before";
    last = h;
  }
  s.frame();
  s.frame();
  last = s.recorded();
  s.frame();
  EXPECT_EQ(s.recorded(), last);
}

// The frame replayed on the back end behind is the frame recorded, in order.
TEST(DrawList, ReplayMakesTheRecordedCalls) {
  Still s;
  s.recorded();
  EXPECT_EQ(s.out.frames, 0);
  EXPECT_EQ(s.out.images, 0);
  s.list.replay();
  EXPECT_EQ(s.out.frames, 1);
  EXPECT_EQ(s.out.ends, 1);
  EXPECT_EQ(s.out.images, 1);
  ASSERT_EQ(s.out.texts.size(), 1u);
  EXPECT_EQ(s.out.texts[0], "word");
}

// The wheel's line: its points, widths and colours each make another frame.
TEST(DrawList, LinesByPointsWidthsAndColours) {
  NullRenderBackend out;
  DrawList list(out);
  auto hashOf = [&](const LineDraw& d) {
    list.beginFrame(Color::black());
    list.drawLine(d);
    return list.hash();
  };
  LineDraw base;
  base.points = {{0, 0}, {100, 50}};
  const std::uint64_t h = hashOf(base);
  EXPECT_EQ(hashOf(base), h);
  LineDraw d = base;
  d.points.back().x = 101;
  EXPECT_NE(hashOf(d), h) << "a point";
  d = base;
  d.points.push_back({120, 60});
  EXPECT_NE(hashOf(d), h) << "one more point";
  d = base;
  d.endWidth = 12;
  EXPECT_NE(hashOf(d), h) << "a width";
  d = base;
  d.startColor.a = 0.5f;
  EXPECT_NE(hashOf(d), h) << "a colour";
}
