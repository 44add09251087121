/*
 * Drives the letter wheel with pointer samples and stepped frames, and checks the picks, the
 * judged word, the line, the bubble and the keys. The drag tests build a WheelWorld, lay out a
 * level by hand and feed samples at slot positions; the drawer turns them into slot indexes, the
 * preview turns those into a word, and the release lets the game manager store an answer or colour
 * the bubble. The key tests call the shuffle and the removal of keys directly and then run the
 * clock until the moves are over. Key list, slot positions and wheel word share one index, so
 * several tests check that the three stay in step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WheelWorld.h"
#include "app/App.h"
#include "puzzle/Btns.h"

using eng::Vec2;
using eng::Vec3;

namespace {

// The wheel of "کتاب": slot 0 ک at the top, 1 ت on the left, 2 ا at the bottom, 3 ب on the
// right. Level 3 accepts two-letter words.
const std::vector<std::string> kAnswers = {"کت", "تاب", "کتاب"};

// Stands in for a slot index in a path and must be translated before slot() is called, which would
// throw on -1.
constexpr int kFar = -1;  // the wheel's centre: 170 canvas units (0.89 world) from every slot

// One pointer sample of a path, with the finger down. The offset tests the pick radius, which lies
// between 0.34 and 0.36 world units.
struct Step {
  int slot;
  float dx = 0;  // world units to the right of the slot
};

// The tolerance is smaller than one 8-bit colour step (1/255, about 0.004), so colours that differ
// by a single step in one channel still count as different.
bool sameColor(eng::Color a, eng::Color b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
         std::abs(a.a - b.a) < 1e-3f;
}

}  // namespace

// Runs each path in a world of its own, one sample a frame, and compares the picks before the
// release with the verdict after it.
TEST(WheelDrag, PicksFollowTheFingerAndTheReleaseHandsTheWordOver) {
  struct Case {
    const char* name;
    std::vector<Step> path;
    std::vector<int> picks;
  };
  // Going back undoes only one key at a time: 0, 1, 2 and then 1 leaves {0, 1}, and a further 0
  // leaves {0}. Going from 2 straight to 0 changes nothing, because 0 is picked already but is not
  // the key before the last.
  const Case cases[] = {
      {"across every key", {{0}, {1}, {2}, {3}}, {0, 1, 2, 3}},
      {"back onto the key before the last drops the last", {{0}, {1}, {2}, {1}}, {0, 1}},
      {"back twice", {{0}, {1}, {2}, {1}, {0}}, {0}},
      {"a dropped key can be picked again", {{0}, {1}, {2}, {1}, {0}, {2}}, {0, 2}},
      {"an earlier key is not taken twice nor undone out of order", {{0}, {1}, {2}, {0}}, {0, 1, 2}},
      {"through empty space between keys", {{1}, {kFar}, {2}, {kFar}, {3}}, {1, 2, 3}},
      {"far from every slot", {{kFar}}, {}},
      {"press and release on one key", {{0}}, {0}},
      {"just inside the radius", {{2, 0.34f}}, {2}},
      {"just outside the radius", {{2, 0.36f}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WheelWorld w;
    w.level(3, kAnswers);
    for (const Step& st : c.path) w.pointer(st.slot == kFar ? w.wheelCentre() : w.slot(st.slot, st.dx), true);
    // Read while the finger is still down, so these are the picks of the moves alone.
    EXPECT_EQ(w.drawer().currentIndexes, c.picks);
    // Built from the wheel's own letters: picks {1, 2, 3} give "تاب", an answer, while {0, 2} give
    // "کا", which is none.
    const std::string word = w.wordOf(c.picks);
    EXPECT_EQ(w.preview().userInputWord, word);

    const eng::Color before = w.preview().backgroundImage->color;
    // The release is at the centre, out of reach of the slots, so its own position cannot add a
    // pick.
    w.pointer(w.wheelCentre(), false);
    EXPECT_FALSE(w.drawer().isDragging);
    auto slot = std::find(kAnswers.begin(), kAnswers.end(), word);
    // The empty case has to come first: an empty word is not among the answers either and would
    // otherwise be expected to turn the bubble to the wrong colour.
    if (c.picks.empty()) {
      EXPECT_TRUE(sameColor(w.preview().backgroundImage->color, before)) << "nothing was judged";
    } else if (slot != kAnswers.end()) {
      EXPECT_EQ(w.gm->AnswerEnter[slot - kAnswers.begin()], word);
      EXPECT_TRUE(sameColor(w.preview().backgroundImage->color, w.preview().answerColorBackText));
    } else {
      EXPECT_TRUE(sameColor(w.preview().backgroundImage->color, w.preview().wrongColorBackText));
    }
  }
}

// A fast finger or a slow frame bunches samples together; the word is the same whatever the
// frame boundaries, the release's own place included.
TEST(WheelDrag, EverySampleCountsWhateverTheFrameBoundaries) {
  // A release carries a position too, so a path ends with a sample whose down is false.
  struct Sample {
    int slot;
    bool down = true;
  };
  const std::vector<Sample> across = {{0}, {1}, {2}, {3}, {3, false}};   // کتاب
  const std::vector<Sample> short_ = {{0}, {1}, {1, false}};             // کت
  // No sample with the finger down reaches slot 3. The word is "تا" unless the position of the
  // release is picked before the word is judged.
  const std::vector<Sample> liftOnKey = {{1}, {2}, {3, false}};          // تاب, the release on ب
  struct Case {
    const char* name;
    std::vector<Sample> path;
    // The counts must add up to the length of the path; {1, 4} feeds the press alone and then the
    // other four samples before the second frame.
    std::vector<int> frames;  // samples fed before each frame; 0: the app's queue decides
    int answer;
  };
  const Case cases[] = {
      {"one sample a frame", across, {1, 1, 1, 1, 1}, 2},
      {"last move and release in one frame", across, {1, 1, 1, 2}, 2},
      {"moves and release in one frame", across, {1, 4}, 2},
      {"the whole drag in one frame", across, {5}, 2},
      {"press with the first move, then the rest", across, {2, 3}, 2},
      {"queued together, through the app's queue", across, {0}, 2},
      {"two letters in one frame", short_, {3}, 0},
      {"lifted on a key not yet picked", liftOnKey, {1, 1, 1}, 1},
      {"lifted on a key, bunched", liftOnKey, {1, 2}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WheelWorld w;
    w.level(3, kAnswers);
    if (c.frames == std::vector<int>{0}) {
      // The queue and fedDown are declared outside the loop, so what one call leaves in them is
      // there for the next frame. The limit of ten frames turns a queue that never drains into a
      // failed check instead of an endless loop.
      std::deque<eng::PointerSample> queue;
      for (const Sample& smp : c.path) queue.push_back({w.slot(smp.slot), smp.down});
      bool fedDown = false;
      for (int guard = 0; !queue.empty() && guard < 10; ++guard) {
        app::feedPointer(queue, fedDown, w.s.input());
        w.frame();
      }
    } else {
      std::size_t next = 0;
      for (int n : c.frames) {
        for (int i = 0; i < n; ++i, ++next)
          w.s.input().feed(w.slot(c.path.at(next).slot), c.path.at(next).down);
        w.frame();
      }
      // Catches a table row whose counts are too small; counts that are too large already throw in
      // at().
      ASSERT_EQ(next, c.path.size());
    }
    EXPECT_FALSE(w.drawer().isDragging);
    // Looks at all three answers, so a word judged too early, such as "کت" on the way to "کتاب",
    // fails the test as well.
    for (int a = 0; a < int(kAnswers.size()); ++a)
      EXPECT_EQ(w.gm->AnswerEnter[a], a == c.answer ? kAnswers[a] : "") << kAnswers[a];
  }
}

// Pure geometry, without a scene. The result is an index into the list, or -1 when the list is
// empty.
TEST(WheelDrag, NearestSlotTakesTheLowerIndexOnATie) {
  struct Case {
    std::vector<Vec3> letters;
    Vec3 point;
    int nearest;
  };
  // In the fourth row the distances are 3, 1 and 1, so index 1 wins over index 2. In the last row
  // the first letter matches in x and y but is 10 away in depth, so the one at 0.5 is nearer.
  const Case cases[] = {
      {{}, {0, 0, 90}, -1},
      {{{-1, 0, 90}, {1, 0, 90}}, {0, 0, 90}, 0},
      {{{1, 0, 90}, {-1, 0, 90}, {0, 1, 90}}, {0, 0, 90}, 0},
      {{{3, 0, 90}, {0, 1, 90}, {0, -1, 90}}, {0, 0, 90}, 1},
      {{{0, 0, 90}, {0.2f, 0, 90}}, {0.15f, 0, 90}, 1},
      {{{0, 0, 80}, {0, 0.5f, 90}}, {0, 0, 90}, 1},  // depth counts
  };
  for (const Case& c : cases) EXPECT_EQ(LineDrawer::GetNearestPosition(c.point, c.letters), c.nearest);
}

// Checks the control points the drawer collects and the smoothed line made from them, for a finger
// near to and away from the last pick.
TEST(WheelDrag, LineRunsThroughThePicksAndToTheFingerWhenItIsAway) {
  struct Case {
    const char* name;
    std::vector<int> picks;
    // A function and not a point, because slot positions exist only once the world of the case is
    // built.
    Vec2 (*finger)(WheelWorld&);
    // Picks plus one for the finger when it counts as a point: two picks with the finger away make
    // 3, with the finger near the last one 2. A single pick takes the finger in any case, since
    // one point alone makes no line.
    std::size_t controlPoints;  // 0: no line
    bool endsAtFinger;
  };
  const Case cases[] = {
      {"no pick, no line", {}, [](WheelWorld& w) { return w.wheelCentre(); }, 0, false},
      {"one pick runs to the finger far from every key", {0},
       [](WheelWorld& w) { return w.wheelCentre(); }, 2, true},
      {"one pick with the finger on it still ends at the finger", {0},
       [](WheelWorld& w) { return w.slot(0, 0.1f); }, 2, true},
      {"two picks, finger near the last: ends at its slot", {0, 1},
       [](WheelWorld& w) { return w.slot(1, 0.2f); }, 2, false},
      {"two picks, finger away from the last", {0, 1}, [](WheelWorld& w) { return w.wheelCentre(); }, 3, true},
      {"three picks, finger on the third", {0, 1, 2}, [](WheelWorld& w) { return w.slot(2); }, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WheelWorld w;
    w.level(3, kAnswers);
    // The press lands away from the keys, so the drag is under way before the first pick, and the
    // case without picks still has a finger down.
    w.pointer(w.wheelCentre(), true);
    for (int k : c.picks) w.pointer(w.slot(k), true);
    Vec2 finger = c.finger(w);
    w.pointer(finger, true);
    // The last finger position must not alter the picks, or the expected number of control points
    // would no longer apply.
    ASSERT_EQ(w.drawer().currentIndexes, c.picks);
    EXPECT_EQ(w.drawer().points.size(), c.controlPoints);
    const auto& line = w.wheel.line->get<eng::LineRenderer>()->points;
    if (c.controlPoints < 2) {
      EXPECT_TRUE(line.empty());
      continue;
    }
    // Smoothing yields (points + 2) * 8 samples: 32 for two control points, 40 for three.
    ASSERT_EQ(line.size(), (c.controlPoints + 2) * 8);
    // The finger is a canvas point and is brought to world space at depth 90 to be compared with
    // the end of the line.
    Vec3 end = c.endsAtFinger ? eng::InputSystem::screenToWorld(finger, 90)
                              : w.drawer().letterPositions[c.picks.back()];
    EXPECT_NEAR(line.back().x, end.x, 1e-4f);
    EXPECT_NEAR(line.back().y, end.y, 1e-4f);
    Vec3 start = w.drawer().letterPositions[c.picks.front()];
    EXPECT_LT(Vec3::distance(line.front(), start), 0.2f) << "first sample just past the first pick";
  }
}

// Covers the sample count, the spacing, and the direction at the start of closed and open paths.
TEST(WheelDrag, SmoothPoints) {
  // Evenly spaced points on a line stay on it and are sampled evenly: the curve's parameter
  // runs from the first point (t = 0, not sampled) to the last.
  struct Case {
    std::vector<Vec3> points;
    std::size_t count;
    Vec3 first, last;
  };
  // A single point comes back as it is. Otherwise n points at 8 steps give (n + 2) * 8 samples:
  // for three points 40 samples spread over a length of 2, so the first lies at 2 / 40 = 0.05.
  const Case cases[] = {
      {{{2, 3, 90}}, 1, {2, 3, 90}, {2, 3, 90}},
      {{{0, 0, 90}, {1, 0, 90}}, 32, {1.f / 32, 0, 90}, {1, 0, 90}},
      {{{0, 0, 90}, {1, 0, 90}, {2, 0, 90}}, 40, {2.f / 40, 0, 90}, {2, 0, 90}},
      {{{0, 0, 90}, {0, 1, 90}, {0, 2, 90}, {0, 3, 90}}, 48, {0, 3.f / 48, 90}, {0, 3, 90}},
  };
  for (const Case& c : cases) {
    auto out = LineDrawer::GetSmoothPoints(c.points, 8);
    ASSERT_EQ(out.size(), c.count);
    EXPECT_NEAR(Vec3::distance(out.front(), c.first), 0, 1e-5f);
    EXPECT_NEAR(Vec3::distance(out.back(), c.last), 0, 1e-5f);
    // With even sampling each gap is the whole length divided by the number of samples. The
    // one-point case has no gap and skips the loop.
    for (std::size_t i = 1; i < out.size(); ++i)
      EXPECT_NEAR(Vec3::distance(out[i], out[i - 1]), Vec3::distance(c.points.front(), c.points.back()) / out.size(),
                  1e-4f);
  }

  // A closed path wraps: it leaves its start in the direction it arrives in.
  const std::vector<Vec3> loop = {{0, 0, 90}, {1, 0, 90}, {1, 1, 90}, {0, 0, 90}};
  // Four points give 48 samples whether the path is closed or open; closing it changes the shape
  // and not the count.
  EXPECT_EQ(LineDrawer::GetSmoothPoints(loop, 8).size(), 48u);
  auto fine = LineDrawer::GetSmoothPoints(loop, 64);  // fine steps: directions near the joint
  // The last sample is the joint itself, so the direction of arrival is taken from the sample
  // before it.
  Vec3 leaving = fine.front() - loop[0], arriving = loop[0] - fine[fine.size() - 2];
  // The depth is the same throughout, so x and y are enough. A cosine above 0.98 means the two
  // directions differ by less than about 11.5 degrees.
  float cosine = (leaving.x * arriving.x + leaving.y * arriving.y) / (leaving.length() * arriving.length());
  EXPECT_GT(cosine, 0.98f);
  // An open path with the same first three points leaves straight towards the second.
  auto open = LineDrawer::GetSmoothPoints({{0, 0, 90}, {1, 0, 90}, {1, 1, 90}, {0, 1, 90}}, 8);
  // 48 samples over three segments make 16 a segment, so the first sample is about 1/16 of the way
  // to the second point: x well above 0.05, y still almost 0.
  EXPECT_NEAR(open[0].y, 0, 0.01f);
  EXPECT_GT(open[0].x, 0.05f);
}

// The clear is delayed so that the verdict can be read. It empties the picks, the line and the
// bubble together, unless the finger is down again by then.
TEST(WheelDrag, ReleaseClearsHalfASecondLaterUnlessANewDragIsOn) {
  WheelWorld w;
  w.level(3, kAnswers);
  w.pointer(w.slot(0), true);
  w.pointer(w.slot(1), true);
  w.pointer(w.slot(1), false);  // "کت": a new answer
  ASSERT_EQ(w.gm->AnswerEnter[0], "کت");
  EXPECT_TRUE(w.wheel.preview->activeSelf());
  // 27 frames of 1/60 s, just short of the half second; the six frames further down carry the
  // clock past it.
  w.run(0.45f);
  EXPECT_TRUE(w.wheel.preview->activeSelf()) << "the verdict shows until the clear";
  EXPECT_FALSE(w.drawer().currentIndexes.empty());
  w.run(0.1f);
  EXPECT_TRUE(w.drawer().currentIndexes.empty());
  EXPECT_TRUE(w.wheel.line->get<eng::LineRenderer>()->points.empty());
  EXPECT_FALSE(w.wheel.preview->activeSelf());
  EXPECT_TRUE(sameColor(w.preview().backgroundImage->color, w.preview().defaultColorBackText));

  // A press 0.2 s after the release, held past the 0.5 s mark.
  w.pointer(w.slot(2), true);
  w.pointer(w.slot(3), true);
  w.pointer(w.slot(3), false);
  w.run(0.2f);
  w.pointer(w.slot(1), true);
  w.run(0.5f);
  // The press itself dropped the finished picks {2, 3}, and the clear that came due during the
  // hold left the new pick alone.
  EXPECT_EQ(w.drawer().currentIndexes, std::vector<int>{1});
  EXPECT_TRUE(w.wheel.preview->activeSelf());
  EXPECT_FALSE(w.wheel.line->get<eng::LineRenderer>()->points.empty());
}

// A drag of several keys started within half a second of the last release and held across
// that release's clear keeps every pick: the clear is for the finished word only.
TEST(WheelDrag, ADragHeldAcrossTheLastReleasesClearKeepsItsPicks) {
  WheelWorld w;
  w.level(3, kAnswers);
  w.pointer(w.slot(0), true);
  w.pointer(w.slot(1), true);
  w.pointer(w.slot(1), false);
  w.run(0.2f);
  w.pointer(w.slot(2), true);
  w.pointer(w.slot(3), true);
  w.pointer(w.slot(0), true);
  // Copied before the wait, so that the comparison afterwards is with the state before the clear
  // came due.
  const std::vector<int> picks = w.drawer().currentIndexes;
  ASSERT_EQ(picks, (std::vector<int>{2, 3, 0}));
  w.run(0.5f);  // past the first release's clear, the finger still on the third key
  EXPECT_EQ(w.drawer().currentIndexes, picks);
  EXPECT_FALSE(w.wheel.line->get<eng::LineRenderer>()->points.empty());
  EXPECT_TRUE(w.wheel.preview->activeSelf());
}

// Two separate worlds: in the first the level is won already, in the second a window opens in the
// middle of a drag.
TEST(WheelDrag, NothingIsSubmittedAfterTheWinAndNothingWhileAWindowIsOpen) {
  {
    WheelWorld w;
    w.level(3, kAnswers);
    w.gm->Win = true;
    w.pointer(w.slot(0), true);
    w.pointer(w.slot(1), true);
    w.pointer(w.slot(1), false);
    EXPECT_EQ(w.gm->AnswerEnter[0], "");
    w.run(0.7f);
    // Keys can still be picked after the win, but the release neither judges the word nor starts
    // the delayed clear, so the picks outlast the 0.7 s.
    EXPECT_EQ(w.drawer().currentIndexes, (std::vector<int>{0, 1})) << "no clear is scheduled";
  }
  {
    WheelWorld w;
    w.level(3, kAnswers);
    w.pointer(w.slot(0), true);
    // Opened after the first pick, so both the move to slot 1 and the release happen while input
    // is ignored.
    w.dc->windowShow = true;
    w.pointer(w.slot(1), true);
    w.pointer(w.slot(1), false);
    EXPECT_EQ(w.drawer().currentIndexes, std::vector<int>{0}) << "the finger is ignored";
    EXPECT_EQ(w.gm->AnswerEnter[0], "");
    w.dc->windowShow = false;
    // Longer than the half-second delay, so a clear started by the ignored release would have
    // shown by now.
    w.run(0.7f);
    EXPECT_EQ(w.drawer().currentIndexes, std::vector<int>{0}) << "the interrupted drag keeps its picks";
    w.pointer(w.slot(3), true);
    EXPECT_EQ(w.drawer().currentIndexes, std::vector<int>{3}) << "a new press starts afresh";
  }
}

// Goes from parsing the colours to the bubble's text and width, then to the colour resets and to
// hiding an empty bubble.
TEST(WheelPreview, BubbleTextWidthAndColours) {
  struct Hex {
    const char* hex;
    int r, g, b;
  };
  // The second argument sets the alpha, so the digits C8 at the end of the first row have no
  // effect. Spaces around the digits and a form with only six digits are accepted.
  const Hex hexes[] = {
      {"00EAFFC8", 0x00, 0xEA, 0xFF}, {"471005FF", 0x47, 0x10, 0x05}, {"  E60000C8 ", 0xE6, 0, 0}, {"FFCE00", 0xFF, 0xCE, 0},
  };
  for (const Hex& h : hexes)
    EXPECT_TRUE(sameColor(TextPreview::HexToColor(h.hex, 255), eng::Color::rgb8(h.r, h.g, h.b))) << h.hex;

  WheelWorld w;
  w.level(3, kAnswers);
  TextPreview& p = w.preview();
  EXPECT_TRUE(sameColor(p.existColorBackText, eng::Color::rgb8(0xFF, 0xCE, 0x00))) << "alpha is always 255";
  // Slots 3, 2 and 1 hold ب, ا and ت. With the right-to-left flag set the word keeps the order of
  // the picks; with it cleared the same picks are joined in reverse.
  p.SetIndexes({3, 2, 1});
  EXPECT_EQ(p.userInputWord, "بات");
  EXPECT_FLOAT_EQ(p.backgroundRT->sizeDelta().x, p.text->preferredWidth() + 40);
  EXPECT_FLOAT_EQ(p.backgroundRT->sizeDelta().y, 116) << "height kept";
  p.isWordRightToLeft = false;
  p.SetIndexes({3, 2, 1});
  EXPECT_EQ(p.userInputWord, "تاب");

  // While the finger is down the default colours come back every frame.
  p.SetWrongColor();
  w.pointer(w.slot(0), true);
  EXPECT_TRUE(sameColor(p.backgroundImage->color, p.defaultColorBackText));
  EXPECT_TRUE(sameColor(w.drawer().lineRenderer->startColor, p.defaultColor));
  p.SetValidColor();
  EXPECT_TRUE(sameColor(w.drawer().lineRenderer->endColor, p.validColorBackText));
  p.SetActive(true);
  EXPECT_TRUE(p.text->gameObject()->activeSelf());
  // SetActive(true) alone does not show the bubble; there must also be a word, here the ک picked
  // above and now cleared.
  p.ClearText();
  p.SetActive(true);
  EXPECT_FALSE(p.text->gameObject()->activeSelf()) << "no bubble for an empty word";
}

// Replays the shuffle from the same seed to predict the order, then follows the keys to the centre
// and out again.
TEST(WheelKeys, ShuffleDrawsOncePerLeadingKeyAndMovesEveryKeyThroughTheCentre) {
  WheelWorld w;
  w.level(3, {"اب", "بس", "اسب"});
  const std::vector<std::string> before = {w.keyLetter(0), w.keyLetter(1), w.keyLetter(2)};

  eng::Random::seed(99);
  w.keys().ChangeKeyboardPlaced(true);
  // The value drawn right after the shuffle tells how many draws it made: the replay gets the same
  // one only if it used up as many.
  const int next = eng::Random::range(0, 1000000);
  eng::Random::seed(99);
  std::vector<std::string> expected = before;
  // Position i swaps with one from i up to 2. The last key has nothing left to swap with, so three
  // keys take two draws.
  for (int i = 0; i < 2; ++i) std::swap(expected[i], expected[eng::Random::range(i, 3)]);
  EXPECT_EQ(eng::Random::range(0, 1000000), next) << "two draws for three keys";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.keyLetter(i), expected[i]);
  EXPECT_EQ(w.preview().word, expected[0] + expected[1] + expected[2]);
  ASSERT_FALSE(w.audio.played.empty());
  EXPECT_NE(w.audio.played.back().clip.find("changh_click"), std::string::npos);

  // Halfway, after 0.4 s, the keys meet at the centre and have almost faded out; after 0.8 s they
  // are at their slots and opaque again.
  const Vec3 centre = w.wheel.panel->position();
  w.run(0.4f);
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* key = w.keys().KeyboardKeys[i].get();
    EXPECT_LT(Vec3::distance(key->position(), centre), 1e-3f);
    EXPECT_LT(key->get<eng::Image>()->alpha(), 0.05f);
  }
  w.run(0.4f);
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* key = w.keys().KeyboardKeys[i].get();
    EXPECT_LT(Vec3::distance(key->position(), w.drawer().letterPositions[i]), 1e-3f);
    EXPECT_FLOAT_EQ(key->get<eng::Image>()->alpha(), 1);
  }
}

// Level 1 brings its keys in from the centre, level 2 does not. While changeStart is set a shuffle
// plays its sound but leaves the letters alone.
TEST(WheelKeys, LevelOneFlyInAndTheShuffleDuringIt) {
  struct Case {
    int level;
    bool flies;
  };
  for (const Case c : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.level);
    WheelWorld w;
    w.level(c.level, {"اب", "بس", "اسب"});
    for (auto& k : w.keys().KeyboardKeys) k->setLocalPosition({0, 0, 0});
    w.keys().StartChange();
    EXPECT_EQ(w.keys().changeStart, c.flies);
    EXPECT_EQ(w.keys().KeyboardKeys.size(), 3u);

    const std::string word = w.preview().word;
    const std::size_t sounds = w.audio.played.size();
    w.keys().ChangeKeyboardPlaced(true);
    EXPECT_EQ(w.audio.played.size(), sounds + 1) << "the sound plays in any case";
    // On level 2 the shuffle really runs and may change the word, so the checks below hold for
    // level 1 only.
    if (!c.flies) continue;
    EXPECT_EQ(w.preview().word, word) << "no shuffle during the fly-in";

    w.run(0.3f);
    EXPECT_FALSE(w.keys().changeStart);
    for (std::size_t i = 0; i < 3; ++i) {
      Vec3 p = w.keys().KeyboardKeys[i]->localPosition();
      // Local positions are in canvas units, where a slot is 170 from the centre, so half a unit
      // is as good as arrived.
      EXPECT_LT(Vec3::distance(p, w.keys().KeyboardKeyLocalPositions[i]), 0.5f);
    }
  }
}

// Removing keys renumbers the rest: of the slots 0 to 4 the keys 0, 2 and 4 stay and become 0, 1
// and 2.
TEST(WheelKeys, DisabledKeysLeaveTheWheel) {
  WheelWorld w;
  w.level(12, {"تاب", "کتاب", "کتابی"});
  const std::string letters = w.preview().word;
  // A copy, because CheckKeyboardsEnable shortens the drawer's list and the old places are needed
  // for the drag below.
  const auto slots = w.drawer().letterPositions;
  w.keys().KeyboardKeys[1]->get<eng::Button>()->interactable = false;
  w.keys().KeyboardKeys[3]->get<eng::Button>()->interactable = false;
  w.keys().CheckKeyboardsEnable();

  std::u32string all = GetAllWord::Decode(letters);
  EXPECT_EQ(w.preview().word, GetAllWord::Encode(std::u32string{all[0], all[2], all[4]}));
  ASSERT_EQ(w.drawer().letterPositions.size(), 3u);
  EXPECT_EQ(w.drawer().letterPositions[1], slots[2]);
  EXPECT_EQ(w.keys().KeyboardKeys.size(), 3u);

  auto at = [&](int oldSlot) { return eng::InputSystem::worldToScreen(slots[oldSlot]); };
  w.pointer(at(1), true);
  w.pointer(at(2), true);
  w.pointer(at(3), true);
  w.pointer(at(4), true);
  // The drag crosses the old slots 1 to 4. The old 1 and 3 no longer take a pick, and the old 2
  // and 4 are reported under their new numbers 1 and 2.
  EXPECT_EQ(w.drawer().currentIndexes, (std::vector<int>{1, 2}));
  EXPECT_EQ(w.preview().userInputWord, GetAllWord::Encode(std::u32string{all[2], all[4]}));
}

// The letter-count hint takes a key whose letter no unfound answer needs out of play; if
// that happens during a shuffle, the key still ends on the slot it was dealt, in sight.
TEST(WheelKeys, AKeyTakenOutDuringAShuffleStaysInSight) {
  for (float hintAt : {0.1f, 0.5f}) {  // on the way to the centre; on the way out again
    SCOPED_TRACE(hintAt);
    Prefs::useInMemory();
    WheelWorld w;
    w.level(12, {"تاب", "کتاب", "کتابی"});
    // The unfound answers "تاب" and "کتاب" still need the other four letters, so ی is the only key
    // to go.
    w.gm->AnswerEnter[2] = "کتابی";  // found: no answer left needs the ی
    Prefs::set(keys::ShowNumberChar, 12, true);
    w.keys().ChangeKeyboardPlaced(true);
    int dealt = -1;
    for (int i = 0; i < 5; ++i)
      if (w.keyLetter(i) == "ی") dealt = i;
    ASSERT_GE(dealt, 0);
    // Held by its own handle together with its slot, since the hint drops the key from the list
    // and shifts the indexes after it.
    eng::Ref<eng::GameObject> yeh = w.keys().KeyboardKeys[dealt];
    const Vec3 slot = w.drawer().letterPositions[dealt];
    w.run(hintAt);
    w.gm->GetNumberOfCharInAnswers();
    ASSERT_EQ(w.keys().KeyboardKeys.size(), 4u) << "the ی is out of play";
    // The whole shuffle takes at most 0.8 s, so the moves have ended at either hint time.
    w.run(1);
    ASSERT_TRUE(yeh);
    EXPECT_TRUE(yeh->showing());
    EXPECT_LT(Vec3::distance(yeh->position(), slot), 1e-3f);
    EXPECT_FLOAT_EQ(yeh->get<eng::Image>()->alpha(), 1);
    // The list and the slot positions must lose the same entry, or the keys after the ی would be
    // compared with a neighbour's slot.
    for (int i = 0; i < 4; ++i) {
      eng::GameObject* key = w.keys().KeyboardKeys[i].get();
      EXPECT_LT(Vec3::distance(key->position(), w.drawer().letterPositions[i]), 1e-3f);
      EXPECT_FLOAT_EQ(key->get<eng::Image>()->alpha(), 1);
    }
  }
}

// The check runs in the frame step and depends on WinGMR: a key whose count is not "0" loses both
// its count label and its input, and the others keep both.
TEST(WheelKeys, AfterADailyWinKeysWhoseCountIsNotZeroStopTakingInput) {
  WheelWorld w;
  w.level(3, kAnswers);
  const char* counts[] = {"0", "2", "1", "0"};
  for (int i = 0; i < 4; ++i) {
    eng::GameObject* c = w.keys().KeyboardKeys[i]->find("Count");
    c->setActive(true);
    c->get<eng::Text>()->text = counts[i];
  }
  // A frame with the counts showing but WinGMR still false proves that the counts alone disable
  // nothing.
  w.frame();
  EXPECT_TRUE(w.keys().KeyboardKeys[1]->get<eng::Button>()->interactable) << "only after a daily win";
  w.gm->WinGMR = true;
  w.frame();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    bool zero = std::string(counts[i]) == "0";
    EXPECT_EQ(w.keys().KeyboardKeys[i]->find("Count")->activeSelf(), zero);
    EXPECT_EQ(w.keys().KeyboardKeys[i]->get<eng::Button>()->interactable, zero);
  }
}

// The move routines outlive the keys here, and the key list still holds handles to them, so each
// use has to check the handle first.
TEST(WheelKeys, DestroyedKeysAreNeverTouched) {
  WheelWorld w;
  w.level(3, kAnswers);
  w.keys().ChangeKeyboardPlaced(true);  // moves under way when the keys go, as at the win
  w.run(0.1f);
  for (eng::GameObject* k : w.s.findAllWithTag("Keys")) k->destroy();
  // Lets the removal take effect before the next shuffle, which then finds only dead handles.
  w.frame();
  w.keys().ChangeKeyboardPlaced(true);
  // Long enough for the interrupted moves and those of the second call to run to their end.
  w.run(0.8f);
  // Drops dead handles as it does disabled keys, so the list, the slots and the word end up empty
  // together.
  w.keys().CheckKeyboardsEnable();
  EXPECT_TRUE(w.keys().KeyboardKeys.empty());
  EXPECT_TRUE(w.drawer().letterPositions.empty());
  EXPECT_EQ(w.preview().word, "");
}
