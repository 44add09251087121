/*
 * Feeds pointer samples, keys and text to a live scene and checks which component reacts: hit
 * tests, clicks, drags, scrolling and text editing. A case builds its own WidgetScene, lays out
 * rects and steps frames through pointer(), tap() or frame(); listeners then count or log what
 * reached them. Points are in canvas units from the canvas centre with y upwards, and a sibling
 * created later lies in front of an earlier one. Input is fed first and takes effect in the
 * following frame, so checks come after that frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WidgetScene.h"

using namespace eng;

namespace {

// Logs the pointer events that reach its object, in order. log has to be set before the first
// event, since the handlers use it unchecked. Drag steps are rounded to whole units so that the
// text compares exactly.
struct Recorder : Component, PointerDownHandler, PointerUpHandler, DragHandler {
  std::vector<std::string>* log = nullptr;
  void onPointerDown(PointerEvent&) override { log->push_back("down"); }
  void onPointerUp(PointerEvent&) override { log->push_back("up"); }
  void onBeginDrag(PointerEvent&) override { log->push_back("begin"); }
  void onDrag(PointerEvent& e) override { log->push_back("drag " + std::to_string(std::lround(e.delta.y))); }
  void onEndDrag(PointerEvent&) override { log->push_back("end"); }
};

}  // namespace

TEST(Input, OverlaysBlockUnlessTheirGroupLetsRaysThrough) {
  enum Overlay { None, OpaqueImage, InvisibleImage, GroupNotBlocking, GroupFadedOut, TextOnly };
  struct Case {
    Overlay overlay;
    bool clicked;
  };
  // Being seen is not what blocks: an image with zero alpha and one in a group faded to zero still
  // take the press. Text alone lets it through, and so does a group with blocksRaycasts off.
  const Case cases[] = {
      {None, true},           {OpaqueImage, false},  {InvisibleImage, false},
      {GroupNotBlocking, true}, {GroupFadedOut, false}, {TextOnly, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.overlay));
    WidgetScene w;
    GameObject* b = w.rect("Play", {0, 0}, {200, 100});
    b->add<Image>();
    int clicks = 0;
    b->add<Button>()->onClick.addListener([&] { ++clicks; });
    if (c.overlay != None) {
      // Created after the button and as large as the canvas, so it lies in front of the whole
      // button.
      GameObject* o = w.rect("Overlay", {0, 0}, {1080, 1920});
      if (c.overlay == TextOnly) {
        o->add<Text>()->text = "covering";
      } else {
        o->add<Image>()->color.a = c.overlay == InvisibleImage ? 0.f : 1.f;
      }
      if (c.overlay == GroupNotBlocking) o->add<CanvasGroup>()->blocksRaycasts = false;
      if (c.overlay == GroupFadedOut) o->add<CanvasGroup>()->alpha = 0;
    }
    w.tap({30, -20});
    EXPECT_EQ(clicks, c.clicked ? 1 : 0);
  }
}

TEST(Input, HitTestFollowsRotatedScaledAndMirroredRects) {
  struct Case {
    Vec3 euler, scale;
    Vec2 point;
    bool hit;
  };
  // A 200x40 bar centred at the origin.
  const Case cases[] = {
      {{0, 0, 0}, {1, 1, 1}, {90, 15}, true},
      {{0, 0, 0}, {1, 1, 1}, {0, 30}, false},
      {{0, 0, 90}, {2, 1, 1}, {0, 190}, true},    // turned upright and twice as long
      {{0, 0, 90}, {2, 1, 1}, {60, 0}, false},
      {{0, 0, 45}, {1, 1, 1}, {60, 60}, true},    // along the diagonal
      {{0, 0, 45}, {1, 1, 1}, {70, -70}, false},
      {{0, 60, 0}, {1, 1, 1}, {45, 0}, true},     // turned about y: squeezed to half width
      {{0, 60, 0}, {1, 1, 1}, {60, 0}, false},
      {{0, 0, 0}, {-1, 1, 1}, {-90, 0}, true},    // mirrored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << " rot " << c.euler.z);
    WidgetScene w;
    GameObject* bar = w.rect("Bar", {0, 0}, {200, 40});
    bar->setLocalEulerAngles(c.euler);
    bar->setLocalScale(c.scale);
    bar->add<Image>();
    // The comparison also covers a ray that hits nothing, since that result is not the bar either.
    EXPECT_EQ(InputSystem::raycast(w.scene, c.point) == bar, c.hit);
  }
}

TEST(Input, ButtonClickRunsASnapshotOfItsListeners) {
  WidgetScene w;
  GameObject* b = w.rect("Ok", {0, 0}, {200, 100});
  b->add<Image>();
  Button* btn = b->add<Button>();
  std::vector<std::string> log;
  btn->onClick.bindListener([&] { log.push_back("bound"); });
  // Both ids are declared ahead because listener A reads them by reference when it runs, long
  // after addListener has filled them in.
  int a = 0, bId = 0;
  // A changes the list in the middle of a click: it removes itself and B and adds C. The running
  // click still calls B and not yet C; the next click sees the new list.
  a = btn->onClick.addListener([&] {
    log.push_back("A");
    btn->onClick.removeListener(a);
    btn->onClick.removeListener(bId);
    btn->onClick.addListener([&] { log.push_back("C"); });
  });
  bId = btn->onClick.addListener([&] { log.push_back("B"); });

  w.tap({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"bound", "A", "B"}));  // B was in the snapshot
  log.clear();
  w.tap({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"bound", "C"}));
  log.clear();
  // The bound listener is kept apart from the added ones: it runs ahead of them and survives their
  // removal.
  btn->onClick.removeAllListeners();
  w.tap({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"bound"}));
}

TEST(Input, ClickNeedsAnInteractableButtonAndPressAndReleaseOverIt) {
  enum Setup { Plain, NotInteractable, GroupNotInteractable, ReleasedOutside, PressedOutside, OneFrameTap };
  struct Case {
    Setup setup;
    bool clicked;
  };
  const Case cases[] = {{Plain, true},           {NotInteractable, false}, {GroupNotInteractable, false},
                        {ReleasedOutside, false}, {PressedOutside, false},  {OneFrameTap, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.setup));
    WidgetScene w;
    GameObject* panel = w.rect("Panel", {0, 0}, {600, 600});
    GameObject* b = w.rect("Ok", {0, 0}, {200, 100}, panel);
    Image* img = b->add<Image>();
    Button* btn = b->add<Button>();
    int clicks = 0;
    btn->onClick.addListener([&] { ++clicks; });
    if (c.setup == NotInteractable) btn->interactable = false;
    // The group sits on the button's parent, so the refusal has to reach down to the child.
    if (c.setup == GroupNotInteractable) panel->add<CanvasGroup>()->interactable = false;
    // off is outside the button, which ends at 100 by 50, but still inside the panel.
    Vec2 on{0, 0}, off{250, 250};
    switch (c.setup) {
      case ReleasedOutside:
        w.pointer(on, true);
        w.pointer(off, false);
        break;
      case PressedOutside:
        w.pointer(off, true);
        w.pointer(on, false);
        break;
      case OneFrameTap:
        // Press and release both arrive before a single frame. Keeping just the latest sample
        // would lose the press, and the click with it.
        w.scene.input().feed(on, true);
        w.scene.input().feed(on, false);
        w.frame();
        EXPECT_TRUE(w.scene.input().pointerPressedThisFrame());
        EXPECT_TRUE(w.scene.input().pointerReleasedThisFrame());
        break;
      default:
        w.tap(on);
    }
    EXPECT_EQ(clicks, c.clicked ? 1 : 0);
    NullRenderBackend out;
    w.scene.draw(out);
    // With the pointer up again, the tint depends on whether clicks are accepted, be it the button
    // or its group that refuses them.
    bool disabled = c.setup == NotInteractable || c.setup == GroupNotInteractable;
    EXPECT_EQ(img->tint, disabled ? btn->disabledColor : btn->normalColor);
  }
}

// A closing panel's buttons take presses (nothing behind them gets one) but click nothing,
// and keep their look; a button whose click took its own screen away drops the second press
// of a double tap at the same place, and only that one.
TEST(Input, OnePressForButtonsThatCloseOrLeave) {
  struct Case {
    const char* name;
    bool closing;     // the panel's group refuses clicks
    bool leaves;      // the click hides the panel
    Vec2 second;      // where the second press lands
    float after;      // seconds after the first press
    int front, back;  // clicks on the panel's button and on the one behind it
    bool dropped;     // the second press is dropped whole
  };
  // A second press 0.1 s later is dropped at the same place and also 50 units off (40, 30), so the
  // button behind gets nothing. At 300 units, or after 0.35 s, it counts as a new press and
  // reaches that button. Without leaving, both presses click the front button.
  const Case cases[] = {
      {"plain", false, false, {0, 0}, 0.1f, 2, 0, false},
      {"closing", true, false, {0, 0}, 0.1f, 0, 0, false},
      {"leaving: double tap", false, true, {0, 0}, 0.1f, 1, 0, true},
      {"leaving: a little off", false, true, {40, 30}, 0.1f, 1, 0, true},
      {"leaving: elsewhere", false, true, {0, 300}, 0.1f, 1, 1, false},
      {"leaving: later", false, true, {0, 0}, 0.35f, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WidgetScene w;
    GameObject* behind = w.rect("Behind", {0, 0}, {1080, 1920});
    behind->add<Image>();
    int front = 0, back = 0;
    behind->add<Button>()->onClick.addListener([&] { ++back; });
    GameObject* panel = w.rect("Panel", {0, 0}, {600, 600});
    GameObject* b = w.rect("Yes", {0, 0}, {200, 100}, panel);
    Image* img = b->add<Image>();
    Button* btn = b->add<Button>();
    btn->onClick.addListener([&] {
      ++front;
      // Hiding the panel inside its own click uncovers the button behind, which a second press
      // would otherwise hit.
      if (c.leaves) panel->setActive(false);
    });
    if (c.closing) CanvasGroup::setAcceptsClicks(panel, false);
    w.tap({0, 0});
    // The tap took two frames and the next press takes one, so counting from 2 puts that press
    // c.after seconds behind the first: 0.1 s is 6 frames, 4 of them idle here.
    for (int i = 2; i < int(std::lround(c.after * 60)); ++i) w.frame();
    w.scene.input().feed(c.second, true);
    w.frame();
    // Taken before the release is fed, because the list covers one frame.
    const bool listed = !w.scene.input().pointerSamplesThisFrame().empty();
    w.pointer(c.second, false);
    EXPECT_EQ(front, c.front);
    EXPECT_EQ(back, c.back);
    EXPECT_EQ(listed, !c.dropped) << "a dropped press is not listed for the frame";
    NullRenderBackend out;
    w.scene.draw(out);
    // setAcceptsClicks(false) refuses clicks without the disabled colour, unlike a group with
    // interactable off.
    EXPECT_EQ(img->tint, btn->normalColor);
  }
  // Shown again, a panel takes clicks.
  WidgetScene w;
  GameObject* panel = w.rect("Panel", {0, 0}, {600, 600});
  GameObject* b = w.rect("Yes", {0, 0}, {200, 100}, panel);
  b->add<Image>();
  int clicks = 0;
  b->add<Button>()->onClick.addListener([&] { ++clicks; });
  CanvasGroup::setAcceptsClicks(panel, false);
  w.tap({0, 0});
  CanvasGroup::setAcceptsClicks(panel, true);
  w.tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

// A button inside a scroll view: a press that moves past the threshold drags the view
// (the events bubble up from the button to it) and never clicks the button.
TEST(Input, DragBubblesToTheScrollViewAndCancelsTheClick) {
  WidgetScene w;
  GameObject* list = w.rect("List", {0, 0}, {400, 400});
  list->add<Image>();
  auto* sv = list->add<ScrollView>();
  std::vector<std::string> log;
  list->add<Recorder>()->log = &log;
  GameObject* content = w.rect("Content", {0, 0}, {400, 1000}, list);
  // Anchored and pivoted at the top, the content has y = 0 when its top edge meets the view's, and
  // y grows as it scrolls towards the end, up to 1000 - 400 = 600.
  content->setAnchors({0.5f, 1}, {0.5f, 1});
  content->setPivot({0.5f, 1});
  sv->content = content->ref();
  sv->horizontal = false;
  sv->movementType = ScrollView::Movement::Clamped;
  sv->inertia = false;
  GameObject* b = w.rect("Item", {0, -100}, {300, 80}, content);
  b->setAnchors({0.5f, 1}, {0.5f, 1});
  b->add<Image>();
  int clicks = 0;
  b->add<Button>()->onClick.addListener([&] { ++clicks; });
  Vec2 p = InputSystem::canvasPointOf(*b);
  // The view's top edge is at 200 and the item hangs 100 below it. The presses below rely on this
  // point being over the button.
  ASSERT_NEAR(p.y, 100, 1e-3);

  // A wobble under the threshold is still a tap.
  w.pointer(p, true);
  // The release is also 5 units off the press, yet still over the button, so it clicks.
  w.pointer(p + Vec2{0, 5}, true);
  w.pointer(p + Vec2{0, 5}, false);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.empty());  // the button took down and up itself
  w.tap({150, -150});        // the list's own background
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
  log.clear();

  w.pointer(p, true);
  // 30 units pass the threshold, so this one frame both begins the drag and reports its first
  // step.
  w.pointer(p + Vec2{0, 30}, true);
  w.pointer(p + Vec2{0, 130}, true);
  EXPECT_TRUE(w.scene.input().dragging());
  w.pointer(p + Vec2{0, 130}, false);
  // The release is no click although the press began on the button; the count is still the one
  // from the wobble.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "drag 30", "drag 100", "end"}));
  // The content followed the pointer from where the drag began: 100 of 600 scrollable.
  EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3);
  EXPECT_NEAR(sv->verticalNormalizedPosition(), 1 - 100 / 600.f, 1e-4);

  // Clamped: it stops with its bottom edge on the view's.
  w.pointer(p, true);
  w.pointer(p + Vec2{0, 20}, true);
  w.pointer(p + Vec2{0, 2000}, true);
  w.pointer(p + Vec2{0, 2000}, false);
  // The pull of 1980 from where the drag began would carry the content from 100 to 2080; it stops
  // at 600, where the normalized position is 0.
  EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3);
  EXPECT_NEAR(sv->verticalNormalizedPosition(), 0, 1e-4);
}

TEST(Input, ElasticScrollViewGivesLessThanThePullAndSpringsBack) {
  WidgetScene w;
  GameObject* list = w.rect("List", {0, 0}, {400, 400});
  list->add<Image>();
  auto* sv = list->add<ScrollView>();
  GameObject* content = w.rect("Content", {0, 0}, {400, 1000}, list);
  content->setAnchors({0.5f, 1}, {0.5f, 1});
  content->setPivot({0.5f, 1});
  sv->content = content->ref();
  sv->horizontal = false;
  // Neither movement type nor inertia is set, so this runs on the view's defaults. The middle
  // sample starts the drag, and the pull counts from there.
  w.pointer({0, 0}, true);
  w.pointer({0, -20}, true);
  w.pointer({0, -220}, true);  // 200 down past the top
  float pulled = content->anchoredPosition().y;
  // The bounds leave the exact resistance open: the content has to follow noticeably, but by less
  // than the 200 pulled.
  EXPECT_LT(pulled, -50);
  EXPECT_GT(pulled, -200);
  w.pointer({0, -220}, false);
  // One second of frames without input, enough for the content to settle back at the top.
  for (int i = 0; i < 60; ++i) w.frame();
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5);
  EXPECT_NEAR(sv->verticalNormalizedPosition(), 1, 1e-3);
}

TEST(Input, TextInputFocusTypingAndEndOfEdit) {
  WidgetScene w;
  GameObject* f = w.rect("Email", {0, 300}, {600, 100});
  f->add<Image>();
  Text* label = w.rect("Text", {0, 0}, {600, 100}, f)->add<Text>();
  GameObject* hint = w.rect("Placeholder", {0, 0}, {600, 100}, f);
  auto* field = f->add<InputField>();
  field->textComponent = label->refAs<Text>(label);
  field->placeholder = hint->ref();
  std::vector<std::string> changes, ends;
  field->onValueChanged.addListener([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit.addListener([&](const std::string& s) { ends.push_back(s); });
  InputSystem& in = w.scene.input();

  // Text typed without a focus is lost, not kept for the field that gets the focus next.
  in.typeText("ignored");  // nothing has the focus
  w.frame();
  EXPECT_EQ(field->text(), "");
  w.tap({0, 300});
  EXPECT_TRUE(field->isFocused());
  // Text and keys wait for the frame and are then handled in the order they came: "ab", "a",
  // "acd". If the keys ran apart from the text, the backspace would remove another letter.
  in.typeText("ab");
  in.pressKey(Key::Backspace);
  in.typeText("cd");
  w.frame();
  EXPECT_EQ(field->text(), "acd");
  EXPECT_EQ(label->text, "acd");
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_EQ(changes, (std::vector<std::string>{"ab", "a", "acd"}));  // once per typed piece
  in.pressKey(Key::Enter);
  w.frame();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"acd"}));

  // A press elsewhere ends the edit too.
  w.tap({0, 300});
  // The point is far below the field, which spans 250 to 350. The edit ends and reports again
  // although nothing was typed.
  w.tap({0, -500});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends.size(), 2u);

  // A masked field shows one star per letter and keeps the text itself.
  field->masked = true;
  // The literal is split before the digit because a hex escape takes in all hex digits that follow
  // it. The text is 7 bytes but 4 letters, hence four stars.
  field->setText("\xD8\xB1\xD9\x85\xD8\xB2" "1");  // three Persian letters and a digit
  w.frame();
  EXPECT_EQ(label->text, "****");
  EXPECT_EQ(field->text(), "\xD8\xB1\xD9\x85\xD8\xB2" "1");
}

TEST(Input, TextInputFiltersByContentType) {
  struct Case {
    ContentType type;
    int limit;
    std::string typed, expected;
  };
  // A minus is kept only in front. A name loses leading and doubled spaces and the second
  // apostrophe, and its words get capitals, though not the n after the apostrophe; a digit goes, a
  // single trailing space stays. An address drops the doubled dot, the second @ and the space. A
  // limit of 3 keeps three letters, here six bytes.
  const Case cases[] = {
      {ContentType::Standard, 0, "Hi there!", "Hi there!"},
      {ContentType::Standard, 5, "abcdefg", "abcde"},
      {ContentType::Standard, 3, "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", "\xD8\xB3\xD9\x84\xD8\xA7"},  // limit in letters
      {ContentType::IntegerNumber, 0, "-12a-3", "-123"},
      {ContentType::Name, 0, "  john o'neil  smith'", "John O'neil Smith"},
      {ContentType::Name, 0, "\xD8\xB9\xD9\x84\xDB\x8C 7", "\xD8\xB9\xD9\x84\xDB\x8C "},
      {ContentType::EmailAddress, 0, "a..b@@c.d e", "a.b@c.de"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    WidgetScene w;
    auto* field = w.rect("Field", {0, 0}, {400, 100})->add<InputField>();
    // Type and limit are set before typing because the filter works on text as it comes in.
    field->contentType = c.type;
    field->characterLimit = c.limit;
    // Goes straight to the field, so neither a focus nor a frame is needed.
    field->typeText(c.typed);
    EXPECT_EQ(field->text(), c.expected);
  }
}
