/*
 * Builds answer grids from hand-made levels and checks their geometry, the reveal of a found
 * answer and the row's animations. The area has to have its size before the builder runs, and row
 * i is then read back through gm->Array_GmMaker[i], the same index as its answer. Reveals and
 * shakes start on the row's own components and advance as frames are stepped. A frame lasts 1/60
 * s, so frame counts stand for fixed times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WheelWorld.h"
#include "puzzle/GmMakerAnim.h"
#include "puzzle/GmShowAnim.h"

using eng::GameObject;
using eng::Vec2;

namespace {

// Answers of the given letter counts, made of distinct letters so each is its own word.
std::vector<std::string> answersOfLengths(const std::vector<int>& lengths) {
  // Word i starts at pool index 3 * i, wrapping at the pool's 32 letters: word 1 starts at index
  // 3, word 14 at 42 - 32 = 10. As 3 and 32 share no factor, first letters repeat only after 32
  // words.
  const std::u32string pool = U"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی";
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    std::u32string w;
    for (int k = 0; k < lengths[i]; ++k) w.push_back(pool[(i * 3 + k) % pool.size()]);
    out.push_back(GetAllWord::Encode(w));
  }
  return out;
}

// Child 0 also receives the revealed letters and stars, so this equals the number of cells only
// before ShowAnswer has added to it.
int cellCount(GameObject* row) { return row->child(0)->childCount(); }

}  // namespace

TEST(AnswerGrid, SizingAndColumnSplit) {
  // The values index the columns array in the loop below, so both must keep the same order.
  enum Col { M, R, L, B };
  struct Case {
    const char* name;
    Vec2 area;
    std::vector<int> lengths;
    float cell;
    std::vector<Col> columns;  // of each slot
    Vec2 right{}, left{}, bottom{};  // column sizes (split grids only)
    Vec2 rightPos{}, leftPos{}, bottomPos{};
  };
  // Three answers in 600 x 400 get 400 / 4 = 100, as for four rows. The split grid with cell 125
  // is limited by width: 1000 / (3 + 4 + 1), the longest word on each side plus one cell. The one
  // with 15 answers is limited by height: 720 / (6 + 3) = 80. Side offsets are a third of the free
  // width, cut to a whole number: (1000 - 240 - 320) / 3 = 146.67 gives 146.
  const Case cases[] = {
      {"3 answers, longest 4", {600, 400}, {3, 3, 4}, 100, {M, M, M}},
      {"4 answers: sized for 4 rows", {600, 800}, {3, 3, 3, 3}, 200, {M, M, M, M}},
      {"5 answers: sized for 5 rows", {600, 400}, {3, 3, 4, 4, 5}, 80, {M, M, M, M, M}},
      {"5 answers, wide word", {600, 900}, {3, 3, 4, 4, 5}, 120, {M, M, M, M, M}},
      {"6 answers: 2 each side, 2 below", {1000, 720}, {3, 3, 3, 4, 4, 5}, 125, {R, R, L, L, B, B},
       {375, 250}, {500, 250}, {1000, 250}, {-41, -110}, {41, -110}, {0, 110}},
      {"6 answers, gaps of a whole 33", {1000, 720}, {4, 4, 5, 5, 5, 5}, 100, {R, R, L, L, B, B},
       {400, 200}, {500, 200}, {1000, 200}, {-33, -160}, {33, -160}, {0, 160}},
      {"7 answers: 3 below", {1100, 720}, {3, 3, 3, 3, 4, 4, 4}, 144, {R, R, L, L, B, B, B},
       {432, 288}, {432, 288}, {1100, 432}, {-78, 0}, {78, 0}, {0, 0}},
      {"7 answers, longest word decides", {1000, 1000}, {2, 2, 2, 2, 4, 4, 7}, 1000.f / 7,
       {R, R, L, L, B, B, B}},
      {"15 answers: 6 each side, 3 below",
       {1000, 720},
       {3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 5, 5, 6},
       80,
       {R, R, R, R, R, R, L, L, L, L, L, L, B, B, B},
       {240, 480},
       {320, 480},
       {1000, 240},
       {-146, 0},
       {146, 0},
       {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WheelWorld w;
    w.grid.area->setSizeDelta(c.area);
    const auto answers = answersOfLengths(c.lengths);
    w.level(12, answers);
    CreateAndSetAnswersPos& g = *w.grid.builder;
    EXPECT_FLOAT_EQ(g.GmMakerHeight, c.cell);
    EXPECT_FLOAT_EQ(w.gm->GmMakerHeight, c.cell);
    GameObject* columns[] = {g.middleColumn, g.rightColumn, g.leftColumn, g.buttomColumn};
    for (std::size_t i = 0; i < answers.size(); ++i) {
      GameObject* row = w.gm->Array_GmMaker[i].get();
      ASSERT_TRUE(row);
      EXPECT_EQ(row->parent(), columns[c.columns[i]]) << "slot " << i;
      EXPECT_FLOAT_EQ(row->sizeDelta().x, c.cell * float(c.lengths[i]));
      EXPECT_FLOAT_EQ(row->sizeDelta().y, c.cell);
    }
    // Grids in the middle column end with M and have no column sizes to compare; a split case that
    // leaves right at zero checks just cells and columns.
    if (c.columns.back() != B) continue;
    if (c.right.x == 0) continue;
    EXPECT_EQ(g.rightColumn->sizeDelta(), c.right);
    EXPECT_EQ(g.leftColumn->sizeDelta(), c.left);
    EXPECT_EQ(g.buttomColumn->sizeDelta(), c.bottom);
    EXPECT_EQ(g.rightColumn->anchoredPosition(), c.rightPos);
    EXPECT_EQ(g.leftColumn->anchoredPosition(), c.leftPos);
    EXPECT_EQ(g.buttomColumn->anchoredPosition(), c.bottomPos);
  }
}

TEST(AnswerGrid, RowsRunRightToLeftOneCellPerShownLetter) {
  WheelWorld w;
  // The second answer is shown with a blank, which its row leaves out.
  w.level(12, {"سبد", "خوشامد"}, {"سبد", "خوش آمد"});
  GameObject* row = w.gm->Array_GmMaker[1].get();
  // The row takes its letters from the display spelling, so it keeps آ where the matching spelling
  // has ا.
  EXPECT_EQ(row->get<GmMaker>()->Answer, "خوشآمد");
  ASSERT_EQ(cellCount(row), 6);
  const float cell = w.grid.builder->GmMakerHeight;
  EXPECT_FLOAT_EQ(row->sizeDelta().x, 6 * cell);

  // Cell k is k cells left of the first, which sits in the row's rightmost cell.
  const float rowRight = eng::localToCanvas(*row).apply({row->rect().x + row->rect().width, 0}).x;
  for (int k = 0; k < 6; ++k) {
    GameObject* c = row->child(0)->child(k);
    EXPECT_NEAR(eng::InputSystem::canvasPointOf(*c).x, rowRight - cell / 2 - k * cell, 0.01f) << k;
    EXPECT_FLOAT_EQ(c->sizeDelta().x, cell - 10);
  }
  EXPECT_FLOAT_EQ(row->child(0)->localPosition().x, 0) << "the shaken container rests at 0";
}

TEST(AnswerGrid, RevealIsLetterByLetterWithAStarEachWhenFound) {
  struct Case {
    bool particles;
    bool sameFrameAsRows;  // a restored answer at level start
  };
  for (const Case c : {Case{true, false}, Case{false, false}, Case{false, true}}) {
    SCOPED_TRACE(testing::Message() << "stars " << c.particles << " restored " << c.sameFrameAsRows);
    WheelWorld w;
    // Set up without level(), which ends by stepping a frame: the restored case needs ShowAnswer
    // to run before the new rows have had their first one.
    const std::vector<std::string> answers = {"کتاب", "تاب", "کتابی"};
    w.gm->LevelName = 12;
    w.gm->Answer = answers;
    w.gm->KalamatEzafi = w.gm->KalamatEzafiShow = answers;
    w.gm->Array_GmMaker.assign(3, {});
    w.grid.builder->SetSizeForNormalGame();
    w.grid.builder->CreateWordNormalGame();
    GameObject* row = w.gm->Array_GmMaker[0].get();
    GmMaker* maker = row->get<GmMaker>();
    if (!c.sameFrameAsRows) w.frame();
    maker->ShowParticle = c.particles;
    maker->ShowAnswer();

    auto count = [&](const char* name) {
      int n = 0;
      for (int i = 0; i < row->child(0)->childCount(); ++i) n += row->child(0)->child(i)->name == name;
      return n;
    };
    // Letters land at 0.08, 0.16, 0.24 and 0.32 s.
    const int frames[] = {4, 5, 9, 10, 14, 15, 19, 20};
    // Each pair of frame counts brackets one landing: 0.08 s is 4.8 frames, so the first letter is
    // missing after frame 4 and there after frame 5.
    const int shown[] = {0, 1, 1, 2, 2, 3, 3, 4};
    int done = 0;
    for (int i = 0; i < 8; ++i) {
      while (done < frames[i]) {
        w.frame();
        ++done;
      }
      EXPECT_EQ(count("Show"), shown[i]) << "after frame " << frames[i];
    }
    EXPECT_EQ(count("Cell"), 4);
    EXPECT_EQ(count("ParticleStar"), c.particles ? 4 : 0);

    // Letter k lies on empty cell k.
    const std::u32string letters = GetAllWord::Decode("کتاب");
    // The four empty cells were added first, as children 0 to 3, so child k is the cell under the
    // k-th Show child.
    int k = 0;
    for (int i = 0; i < row->child(0)->childCount(); ++i) {
      GameObject* cell = row->child(0)->child(i);
      if (cell->name != "Show") continue;
      EXPECT_EQ(cell->child(1)->get<eng::Text>()->text, GetAllWord::Encode(std::u32string(1, letters[k])));
      EXPECT_FLOAT_EQ(cell->localPosition().x, row->child(0)->child(k)->localPosition().x);
      ++k;
    }
    // The last star comes with the last letter at about 0.32 s, so the 3 s are counted from there.
    w.run(3.1f);
    EXPECT_EQ(count("ParticleStar"), 0) << "stars end after 3 s";
  }
}

TEST(AnswerGrid, RowSetUpSizesTheLetterBox) {
  WheelWorld w;
  w.grid.area->setSizeDelta({1000, 500});  // four rows of 125
  w.gm->Answer = {"سبد", "سبز", "بسد"};
  w.gm->KalamatEzafi = w.gm->KalamatEzafiShow = w.gm->Answer;
  w.gm->Array_GmMaker.assign(3, {});
  w.grid.builder->SetSizeForNormalGame();
  w.grid.builder->CreateWordNormalGame();
  GameObject* row = w.gm->Array_GmMaker[0].get();
  GmMaker* maker = row->get<GmMaker>();
  maker->keyboardHeight = 115;  // the proportions' defaults, before the row's first frame
  maker->keyboardTextHeight = 85;
  maker->keyboardTextFontSize = 60;
  w.frame();
  // 500 / 4 = 125. The cell object is then 125 - 10 = 115 wide, equal to keyboardHeight, and the
  // 85 and 60 set above are expected back unchanged.
  EXPECT_FLOAT_EQ(maker->GmMakerHeight, 125);
  EXPECT_FLOAT_EQ(maker->textHeight, 85);
  EXPECT_EQ(maker->maxFontSize, 60);
  EXPECT_EQ(row->find("Animate")->sizeDelta(), Vec2(125, 125));
}

TEST(AnswerGrid, PopInAndShake) {
  WheelWorld w;
  w.level(12, {"سبد", "سبز", "بسد"});
  GameObject* row = w.gm->Array_GmMaker[0].get();
  GmMaker* maker = row->get<GmMaker>();
  maker->ShowAnswer();
  w.run(0.1f);
  // Three letters mean empty cells at 0 to 2, so child 3 is the first revealed letter. It landed
  // at 0.08 s and is still popping at 0.1 s: the image grows to 1, the text shrinks to 1.
  GameObject* cell = row->child(0)->child(3);
  ASSERT_EQ(cell->name, "Show");
  GmShowAnim* pop = cell->get<GmShowAnim>();
  EXPECT_LT(pop->targetImage->localScale().x, 0.9f);
  EXPECT_GT(pop->targetText->localScale().x, 1.5f);
  w.run(0.6f);
  EXPECT_FLOAT_EQ(pop->targetImage->localScale().x, 1);
  EXPECT_FLOAT_EQ(pop->targetText->localScale().x, 1);

  // The shake: right, centre, left, centre, twice, 0.05 s a leg.
  GmMakerAnim* anim = row->get<GmMakerAnim>();
  anim->startAnim = true;
  struct Sample {
    int frame;  // 60 per second
    float min, max;
  };
  // A leg of 0.05 s is 3 frames: right at frame 3, centre at 6, left at 9, centre at 12, then the
  // same again, so the row is at rest from frame 24.
  const Sample samples[] = {{3, 9, 11}, {9, -11, -9}, {15, 9, 11}, {21, -11, -9}, {25, -0.01f, 0.01f}};
  int done = 0;
  for (const Sample& s : samples) {
    while (done < s.frame) {
      w.frame();
      ++done;
    }
    float x = anim->target->localPosition().x;
    EXPECT_GE(x, s.min) << "frame " << s.frame;
    EXPECT_LE(x, s.max) << "frame " << s.frame;
  }
}
