#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "WidgetScene.h"
#include "engine/Utf8.h"

using namespace eng;

// The null back end measures half the font size per character and 1.4 sizes per line, so
// at size 10 a character is 5 units wide and a line 14 high.

namespace {

std::vector<std::string> lineTexts(const TextLayout& l) {
  std::vector<std::string> out;
  for (auto& x : l.lines) out.push_back(x.text);
  return out;
}

// Measures right-to-left lines two characters wider than left-to-right ones, as a shaper
// that brackets its line would, and records how lines are drawn.
struct Directional : NullRenderBackend {
  std::vector<std::pair<std::string, bool>> drawn;  // text, rtl
  // The base is asked for the left-to-right width so that the addition is made here once. At size
  // 10 "ab" measures 10, or 20 when right to left.
  Vec2 measureText(const std::string& text, int fontSize, FontStyle style, bool rtl) override {
    Vec2 v = NullRenderBackend::measureText(text, fontSize, style, false);
    if (rtl) v.x += fontSize;
    return v;
  }
  void drawText(const TextDraw& d) override { drawn.push_back({d.text, d.rtl}); }
};

// Images and texts share one list so that their order relative to each other can be checked; lines
// are kept apart.
struct Recording : NullRenderBackend {
  struct Item {
    std::string what;  // "image" or the text
    float alpha;
    Affine2 xf;
  };
  std::vector<Item> items;
  std::vector<LineDraw> lineDraws;
  void drawImage(const ImageDraw& d) override { items.push_back({"image", d.color.a, d.xf}); }
  void drawText(const TextDraw& d) override { items.push_back({d.text, d.color.a, d.xf}); }
  void drawLine(const LineDraw& d) override { lineDraws.push_back(d); }
  void beginFrame(Color c, bool covered) override {
    // The base still gets the call, as the frame count read by a test is a member of the base.
    NullRenderBackend::beginFrame(c, covered);
    lastCovered = covered;
  }
  bool lastCovered = false;
};

}  // namespace

TEST(TextLayout, WrapsAtTheRectWidth) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"aaaa bbbb cccc", {"aaaa bbbb", "cccc"}},  // 9 characters fit in 50
      {"abcdefghijklmnop", {"abcdefghij", "klmnop"}},  // a word wider than the box breaks
      // ... but never beside a zero-width non-joiner: the letter before it goes down with it.
      {"abcdefghij\u200Cklm", {"abcdefghi", "j\u200Cklm"}},
      {"abcdefghi\u200Cjklm", {"abcdefgh", "i\u200Cjklm"}},
      {"\u0645\u06CC\u200C\u0634\u0646\u0648\u06CC \u0645\u06CC\u200C\u0634\u0646\u0648\u06CC",
       {"\u0645\u06CC\u200C\u0634\u0646\u0648\u06CC", "\u0645\u06CC\u200C\u0634\u0646\u0648\u06CC"}},
      {"ab\ncd ef", {"ab", "cd ef"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WidgetScene w;
    Text* t = w.rect("T", {0, 0}, {50, 100})->add<Text>();
    t->fontSize = 10;
    t->text = c.text;
    EXPECT_EQ(lineTexts(t->layout()), c.lines);
  }
  WidgetScene w;
  Text* t = w.rect("T", {0, 0}, {50, 100})->add<Text>();
  t->fontSize = 10;
  t->text = "aaaa bbbb cccc";
  t->wrap = false;
  EXPECT_EQ(lineTexts(t->layout()), (std::vector<std::string>{"aaaa bbbb cccc"}));
  t->wrap = true;
  EXPECT_FLOAT_EQ(t->preferredWidth(), 70);   // the unwrapped line
  EXPECT_FLOAT_EQ(t->preferredHeight(), 28);  // two wrapped lines
}

TEST(TextLayout, AlignmentPlacesLinesInTheRect) {
  // Rect 50x100 about its centre: x -25..25, y -50..50; lines "aaaa bbbb" (45) and "cccc" (20).
  struct Case {
    TextAnchor anchor;
    float x0, y0, x1, y1;
  };
  // A line's y is its lower edge: from the top, 50 - 14 = 36, then 22. The centred block is 28
  // high, from 14 down to -14, so its lines sit at 0 and -14, each centred by its own width (-45 /
  // 2 = -22.5). At the right edge x is 25 - 45 = -20 and 25 - 20 = 5.
  const Case cases[] = {
      {TextAnchor::UpperLeft, -25, 36, -25, 22},
      {TextAnchor::MiddleCenter, -22.5f, 0, -10, -14},
      {TextAnchor::LowerRight, -20, -36, 5, -50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.anchor));
    WidgetScene w;
    Text* t = w.rect("T", {0, 0}, {50, 100})->add<Text>();
    t->fontSize = 10;
    t->text = "aaaa bbbb cccc";
    t->alignment = c.anchor;
    TextLayout l = t->layout();
    // Stops the test here if the count is wrong, since the lines are indexed below.
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_FLOAT_EQ(l.lines[0].x, c.x0);
    EXPECT_FLOAT_EQ(l.lines[0].y, c.y0);
    EXPECT_FLOAT_EQ(l.lines[1].x, c.x1);
    EXPECT_FLOAT_EQ(l.lines[1].y, c.y1);
  }
}

TEST(TextLayout, RightToLeftBreaksLogicallyMeasuresAsDrawnAndAlignsRight) {
  Directional be;
  // Layout must measure with the same back end that draws, or the wrap widths and the drawn widths
  // would disagree.
  Text::setMeasurer(&be);
  WidgetScene w;
  GameObject* o = w.rect("T", {0, 0}, {30, 100});
  o->setPivot({0, 0});  // rect x 0..30
  Text* t = o->add<Text>();
  t->fontSize = 10;
  t->text = "ab cd ef";
  t->rtl = true;
  // "ab cd" would fit left to right (25) but drawn right to left it is 35, wider than 30.
  TextLayout l = t->layout();
  EXPECT_EQ(lineTexts(l), (std::vector<std::string>{"ab", "cd", "ef"}));
  for (auto& line : l.lines) EXPECT_FLOAT_EQ(line.x, 10);  // 20 wide, right edge at 30
  // Eight characters make 40, and the right-to-left extra adds 10 once for the whole line.
  EXPECT_FLOAT_EQ(t->preferredWidth(), 50);                 // "ab cd ef" right to left
  w.scene.draw(be);
  using Drawn = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(be.drawn, (Drawn{{"ab", true}, {"cd", true}, {"ef", true}}));  // logical, flagged

  t->rtl = false;  // drawn as given, left to right
  // Without the extra, "ab cd" is 25 wide and fits in 30, while adding " ef" would make 40. The
  // changed flag shows in the next layout with no other call.
  EXPECT_EQ(lineTexts(t->layout()), (std::vector<std::string>{"ab cd", "ef"}));
  EXPECT_FLOAT_EQ(t->layout().lines[0].x, 0);
  // Drops the first draw's lines so that the comparison below sees just the second draw.
  be.drawn.clear();
  w.scene.draw(be);
  EXPECT_EQ(be.drawn, (Drawn{{"ab cd", false}, {"ef", false}}));
  // The measurer is held by pointer and the back end is local, so leaving it set would give later
  // tests a dangling pointer.
  Text::setMeasurer(nullptr);
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
  struct Case {
    Vec2 box;
    std::string text;
    int expected;
  };
  // One size more fails in the first two cases: 22 needs a height of 30.8 in a box of 30, and 29
  // on two lines needs 81.2 in 80. In the third, even size 5 needs two lines, 14 high in a box of
  // 10, so the result is the minimum although it overflows.
  const Case cases[] = {
      {{100, 30}, "aaaa bbbb", 21},  // one line: 1.4 * 21 = 29.4 high, 94.5 wide
      {{100, 80}, "aaaa bbbb", 28},  // too wide for one line above 22: two lines, 2.8s <= 80
      {{20, 10}, "aaaa bbbb", 5},    // nothing fits: the minimum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    WidgetScene w;
    Text* t = w.rect("T", {0, 0}, c.box)->add<Text>();
    t->text = c.text;
    t->bestFit = true;
    t->minSize = 5;
    t->maxSize = 40;
    EXPECT_EQ(t->layout().fontSize, c.expected);
  }
}

TEST(DrawWalk, EmitsInTreeOrderWithGroupAlphaAndCanvasTransforms) {
  WidgetScene w;
  w.scene.clearColor = Color::rgb8(10, 20, 30);
  GameObject* panel = w.rect("Panel", {0, 0}, {800, 800});
  panel->add<CanvasGroup>()->alpha = 0.5f;
  panel->add<Image>()->color.a = 0.8f;
  GameObject* a = w.rect("A", {100, 50}, {100, 100}, panel);
  a->add<Image>();
  Text* label = w.rect("Label", {0, 0}, {400, 100}, panel)->add<Text>();
  label->text = "hi";
  label->color.a = 0.5f;
  // Three ways to emit nothing follow: an inactive object, a graphic with zero alpha, and a group
  // with zero alpha, which silences its child as well.
  w.rect("Hidden", {0, 0}, {10, 10}, panel)->add<Image>();
  panel->find("Hidden")->setActive(false);
  w.rect("Clear", {0, 0}, {10, 10}, panel)->add<Image>()->color.a = 0;
  GameObject* sub = w.rect("Sub", {0, 0}, {10, 10}, panel);
  sub->add<CanvasGroup>()->alpha = 0.5f;
  sub->add<Image>();
  GameObject* faded = w.rect("Faded", {0, 0}, {10, 10}, panel);
  faded->add<CanvasGroup>()->alpha = 0;
  w.rect("UnderFaded", {0, 0}, {10, 10}, faded)->add<Image>();
  GameObject* turned = w.rect("Turned", {-200, 0}, {100, 100});
  turned->setLocalEulerAngles({0, 60, 0});
  turned->add<Image>();
  // The line is created in the scene itself, not under the canvas, so its points are world
  // positions that the draw has to bring into canvas units.
  auto* line = w.scene.create("Line")->add<LineRenderer>();
  line->points = {{0, 0, 90}, {1, -0.5f, 90}};
  line->startWidth = 0.05f;

  Recording out;
  w.scene.draw(out);
  ASSERT_EQ(out.items.size(), 5u);
  std::vector<std::string> order;
  for (auto& i : out.items) order.push_back(i.what);
  EXPECT_EQ(order, (std::vector<std::string>{"image", "image", "hi", "image", "image"}));
  // Group alphas multiply down the tree with the graphic's own: 0.8 * 0.5 for the panel, 1 * 0.5
  // for A, 0.5 * 0.5 for the label, and 0.5 * 0.5 for Sub inside the panel. Turned lies outside
  // the panel and keeps 1.
  const float alphas[] = {0.4f, 0.5f, 0.25f, 0.25f, 1};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(out.items[i].alpha, alphas[i], 1e-5) << i;
  Vec2 aCentre = out.items[1].xf.apply({0, 0});
  EXPECT_NEAR(aCentre.x, 100, 1e-3);
  EXPECT_NEAR(aCentre.y, 50, 1e-3);
  EXPECT_NEAR(out.items[1].xf.a, 1, 1e-5);  // the canvas scale cancels out
  const Affine2& t = out.items[4].xf;     // turned about y: squeezed by cos 60
  EXPECT_NEAR(t.a, 0.5f, 1e-4);
  EXPECT_NEAR(t.d, 1, 1e-4);
  EXPECT_NEAR(t.tx, -200, 1e-3);
  ASSERT_EQ(out.lineDraws.size(), 1u);
  // One world unit comes to 192 canvas units at this depth, so y is -0.5 * 192 = -96 and the width
  // 0.05 * 192 = 9.6.
  EXPECT_NEAR(out.lineDraws[0].points[1].x, 192, 1e-3);
  EXPECT_NEAR(out.lineDraws[0].points[1].y, -96, 1e-3);
  EXPECT_NEAR(out.lineDraws[0].startWidth, 9.6f, 1e-4);
  EXPECT_EQ(out.frames, 1);
}

TEST(Widgets, SliderClampsRoundsAndDrivesItsFill) {
  WidgetScene w;
  GameObject* s = w.rect("Slider", {0, 0}, {400, 40});
  s->add<Image>();  // the bar the pointer hits
  // With a zero size of its own, the fill gets its width from its anchors alone.
  GameObject* fill = w.rect("Fill", {0, 0}, {0, 0}, s);
  auto* slider = s->add<Slider>();
  slider->fillRect = fill->ref();
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  std::vector<float> seen;
  slider->onValueChanged.addListener([&](float v) { seen.push_back(v); });
  // 3.6 rounds to 4 and notifies, 4.2 also rounds to 4 and stays silent, and 25 is clamped to 10.
  slider->setValue(3.6f);
  slider->setValue(4.2f);  // rounds to the same value: no change
  slider->setValue(25);
  EXPECT_EQ(seen, (std::vector<float>{4, 10}));
  EXPECT_FLOAT_EQ(fill->layout().anchorMax.x, 1);
  slider->setValue(5);
  EXPECT_FLOAT_EQ(fill->layout().anchorMax.x, 0.5f);
  // Half of the 400 wide bar.
  EXPECT_FLOAT_EQ(fill->width(), 200);
  slider->maxValue = 4;  // a new range re-clamps what is read
  EXPECT_FLOAT_EQ(slider->value(), 4);

  // Dragging along the bar sets the value from the pointer.
  w.pointer({-100, 0}, true);
  EXPECT_FLOAT_EQ(slider->value(), 1);  // a quarter of 0..4
  // The pointer is now past the bar's right end at 200, yet the drag begun on the bar goes on and
  // the value stops at the maximum.
  w.pointer({300, 0}, true);
  w.pointer({300, 0}, false);
  EXPECT_FLOAT_EQ(slider->value(), 4);
}

TEST(Widgets, ParticleBurstEndsItself) {
  WidgetScene w;
  GameObject* o = w.rect("Stars", {0, 0}, {10, 10});
  auto* burst = o->add<ParticleBurst>();
  burst->emitOnShow = 6;
  burst->lifetime = 0.5f;
  burst->destroyWhenDone = true;
  // The burst destroys its own object, after which the raw pointers must not be used; the handle
  // turns false instead.
  Ref<GameObject> handle = o->ref();
  w.frame();
  EXPECT_EQ(burst->liveCount(), 6);
  Recording out;
  w.scene.draw(out);
  EXPECT_EQ(out.items.size(), 6u);
  // The frame limit keeps the loop finite if the burst fails to end.
  for (int i = 0; i < 40 && handle; ++i) w.frame();
  EXPECT_FALSE(handle);
}

TEST(Widgets, ToggleFlipsOnClickAndShowsItsGraphic) {
  WidgetScene w;
  GameObject* o = w.rect("Music", {0, 0}, {100, 100});
  o->add<Image>();
  GameObject* check = w.rect("Check", {0, 0}, {80, 80}, o);
  auto* toggle = o->add<Toggle>();
  toggle->graphic = check->ref();
  toggle->setIsOn(true, false);
  std::vector<bool> seen;
  toggle->onValueChanged.addListener([&](bool on) { seen.push_back(on); });
  EXPECT_TRUE(check->activeSelf());
  w.tap({0, 0});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->activeSelf());
  // A tap on a toggle that is not interactable changes nothing and notifies nobody, so the record
  // below holds a single entry.
  toggle->interactable = false;
  w.tap({0, 0});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(seen, (std::vector<bool>{false}));
}

namespace {

struct Ticker : Component {
  int updates = 0;
  void update() override { ++updates; }
};

}  // namespace

// An opaque screen over the whole canvas hides what is drawn before it, its parents' own
// graphics included; what comes after it still draws, and what it hides still updates.
TEST(DrawWalk, SkipsWhatAnOpaqueScreenCovers) {
  using Texts = std::vector<std::string>;
  // Tree order: a parent's own graphic comes before its children. The covered list is the tail of
  // this one, starting at the screen's own label.
  const Texts all{"map", "item", "holder", "before", "screen", "on screen", "after", "toast"};
  const Texts covered{"screen", "on screen", "after", "toast"};
  // Each change is applied to a finished scene whose screen covers the canvas exactly, so a case
  // tests one departure from that state.
  struct Case {
    const char* name;
    std::function<void(GameObject* screen)> change;
    Texts drawn;
  } cases[] = {
      {"covering", [](GameObject*) {}, covered},
      {"not flagged", [](GameObject* s) { s->coversCanvas = false; }, all},
      {"half transparent", [](GameObject* s) { s->add<CanvasGroup>()->alpha = 0.5f; }, all},
      {"moved off one edge", [](GameObject* s) { s->setAnchoredPosition({0, -20}); }, all},
      {"scaled down", [](GameObject* s) { s->setLocalScale({0.9f, 0.9f, 1}); }, all},
      {"larger than the canvas", [](GameObject* s) { s->setSizeDelta({200, 200}); }, covered},
      {"hidden", [](GameObject* s) { s->setActive(false); },
       Texts{"map", "item", "holder", "before", "after", "toast"}},
  };
  for (const Case& c : cases) {
    WidgetScene w;
    auto label = [&](GameObject* o, const char* text) {
      Text* t = w.rect(std::string(text) + " label", {0, 0}, {400, 100}, o)->add<Text>();
      t->text = text;
    };
    GameObject* map = w.rect("Map", {0, 0}, {1080, 1920});
    label(map, "map");
    label(w.rect("Item", {0, 0}, {100, 100}, map), "item");
    auto* ticker = map->add<Ticker>();
    GameObject* holder = w.rect("Holder", {0, 0}, {1080, 1920});
    holder->add<Text>()->text = "holder";
    label(holder, "before");
    GameObject* screen = holder->addChild("Screen");
    // Stretched anchors with a zero size delta match the parent's size exactly. A delta of 200
    // adds 100 on each side and still covers, while a shift of 20 uncovers a strip.
    screen->setAnchors({0, 0}, {1, 1});
    screen->setSizeDelta({0, 0});
    screen->coversCanvas = true;
    label(screen, "screen");
    label(w.rect("On", {0, 0}, {100, 100}, screen), "on screen");
    label(holder, "after");
    label(w.canvas, "toast");
    c.change(screen);

    Recording out;
    // One frame before the draw and one after it, so the two updates show that being skipped in a
    // draw does not stop the map's components.
    w.frame();
    w.scene.draw(out);
    w.frame();
    Texts drawn;
    for (auto& i : out.items) drawn.push_back(i.what);
    EXPECT_EQ(drawn, c.drawn) << c.name;
    EXPECT_EQ(out.lastCovered, c.drawn == covered) << c.name;  // no clearing under the screen
    EXPECT_EQ(ticker->updates, 2) << c.name;
  }
}

TEST(TextDigits, NumbersTurnPersianAndWordsWithLatinLettersKeepTheirDigits) {
  struct Case {
    std::u32string in, out;
  };
  const Case cases[] = {
      {U"95/40", U"۹۵/۴۰"},
      {U"+6", U"+۶"},
      {U"1 x 1,250", U"۱ x ۱,۲۵۰"},
      {U"مرحله 12", U"مرحله ۱۲"},
      {U"حرفی5", U"حرفی۵"},                              // Persian letters are no code
      {U"Quor1234567 12", U"Quor1234567 ۱۲"},            // an invite code, then a number
      {U"ali99@mail.com\t3", U"ali99@mail.com\t۳"},      // an address
      {U"\u0665\u06F5", U"\u0665\u06F5"},                // shaped digits stay as they are
      {U"", U""},
  };
  for (const Case& c : cases) EXPECT_EQ(withPersianDigits(c.in), c.out) << utf8::encode(c.in);
}

// The modal layer: an open panel draws over every button of the screen under it, those added
// after it included, and no press reaches them, even where the panel draws nothing; panels
// stack in the order they opened; a floating bar draws over the panel that shows it and lets
// presses through to it.
TEST(ModalLayer, OpenPanelsDrawOverTheScreenAndTakeEveryPress) {
  using Texts = std::vector<std::string>;
  struct Case {
    const char* name;
    std::function<void(GameObject* first, GameObject* second, GameObject* bar)> open;
    Texts drawn;
    std::string atTop, atMiddle, atBottom;  // what a press there reaches ("" nothing)
  };
  const Case cases[] = {
      {"none open", [](GameObject*, GameObject*, GameObject*) {}, Texts{"screen", "top", "late"}, "top", "late", ""},
      {"one open",
       [](GameObject* first, GameObject*, GameObject*) { first->setActive(true); },
       Texts{"screen", "top", "late", "first"}, "", "first", ""},
      {"the later opened on top, wherever it stands",
       [](GameObject* first, GameObject* second, GameObject*) {
         first->setActive(true);
         second->setActive(true);
       },
       Texts{"screen", "top", "late", "first", "second"}, "", "second", ""},
      {"opened again goes on top",
       [](GameObject* first, GameObject* second, GameObject*) {
         first->setActive(true);
         second->setActive(true);
         first->setActive(false);
         first->setActive(true);
       },
       Texts{"screen", "top", "late", "second", "first"}, "", "first", ""},
      {"raised",
       [](GameObject* first, GameObject* second, GameObject*) {
         first->setActive(true);
         second->setActive(true);
         first->raise();
       },
       Texts{"screen", "top", "late", "second", "first"}, "", "first", ""},
      {"a bar over the panel lets presses through to it",
       [](GameObject* first, GameObject*, GameObject* bar) {
         first->setActive(true);
         bar->setActive(true);
       },
       Texts{"screen", "top", "late", "first", "bar"}, "", "first", ""},
      {"a bar alone lets presses through to the screen",
       [](GameObject*, GameObject*, GameObject* bar) { bar->setActive(true); },
       Texts{"screen", "top", "late", "bar"}, "top", "late", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WidgetScene w;
    std::string pressed;
    auto button = [&](GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
      GameObject* b = w.rect(name, pos, size, parent);
      Text* t = b->add<Text>();
      t->text = name;
      t->raycastTarget = true;
      b->add<Button>()->onClick.addListener([&pressed, name] { pressed = name; });
      return b;
    };
    // Panels hold no backdrop here: a panel blocks even where it draws nothing.
    auto panel = [&](GameObject* parent, const char* name) {
      GameObject* p = w.rect(std::string(name) + " panel", {0, 0}, {1080, 1920}, parent);
      p->setLayer(GameObject::Layer::Modal);
      button(p, name, {0, 0}, {300, 120});
      p->setActive(false);
      return p;
    };
    GameObject* second = panel(w.canvas, "second");  // before the screen in the tree
    GameObject* screen = w.rect("Screen", {0, 0}, {1080, 1920});
    screen->add<Text>()->text = "screen";
    button(screen, "top", {0, 800}, {300, 120});
    GameObject* first = panel(screen, "first");
    button(screen, "late", {0, 0}, {300, 120});  // added by a later builder, over the panel's button
    GameObject* bar = w.rect("Bar", {0, 800}, {1080, 200});
    bar->add<Text>()->text = "bar";
    bar->setLayer(GameObject::Layer::Float);
    bar->setActive(false);
    w.frame();
    c.open(first, second, bar);
    w.frame();

    Recording out;
    w.scene.draw(out);
    Texts drawn;
    for (auto& i : out.items) drawn.push_back(i.what);
    EXPECT_EQ(drawn, c.drawn);
    for (auto [point, expected] : {std::pair{Vec2{0, 800}, c.atTop}, std::pair{Vec2{0, 0}, c.atMiddle},
                                   std::pair{Vec2{0, -600}, c.atBottom}}) {
      pressed.clear();
      w.tap(point);
      EXPECT_EQ(pressed, expected) << "at y " << point.y;
    }
  }
}
