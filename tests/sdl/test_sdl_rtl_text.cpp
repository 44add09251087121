// Right-to-left lines through the SDL text back end: the directional runs FriBidi gives, the
// glyphs HarfBuzz picks and their visual order, checked against the font's own glyphs for
// the code points a reader expects to see from the left.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Utf8.h"
#include "engine/Widgets.h"
#include "engine/sdl/SdlBackends.h"
#include "engine/sdl/SdlText.h"
#include "shell/Fa.h"
#include "tests/engine_widgets/WidgetScene.h"

using namespace eng;

namespace eng {
void PrintTo(const BidiRun& r, std::ostream* os) {
  *os << "{" << r.start << "," << r.length << (r.rtl ? ",rtl}" : ",ltr}");
}
}  // namespace eng

namespace {

constexpr int kPx = 48;

std::u32string u32(const std::string& s) { return utf8::decode(s); }
// The contextual forms of a Persian word in visual order, as the one-by-one labels draw it.
std::u32string fa(const std::string& word) { return u32(Fa::faConvert(word)); }


// The letter form a glyph draws, by its name in the font: the font's longer variants of a
// form ("uniFE98.long") are the form, and its copies of the isolated presentation forms
// ("uniFEED") are the letter itself ("uni0648").
std::string formOf(GlyphRuns& runs, std::uint32_t glyph) {
  static const std::unordered_map<char32_t, char32_t> isolatedToLetter = [] {
    std::unordered_map<char32_t, char32_t> finalToLetter, out;
    for (auto& [cp, forms] : Fa::charStorage())
      if (cp < 0xFB00) finalToLetter[forms[1]] = cp;
    for (auto& [cp, forms] : Fa::charStorage())
      if (cp >= 0xFB00 && finalToLetter.count(forms[1])) out[cp] = finalToLetter[forms[1]];
    return out;
  }();
  std::string name = runs.glyphName(glyph, kPx, FontStyle::Regular);
  name = name.substr(0, name.find('.'));
  if (name.size() == 7 && name.rfind("uni", 0) == 0) {
    auto it = isolatedToLetter.find(char32_t(std::strtoul(name.c_str() + 3, nullptr, 16)));
    if (it != isolatedToLetter.end()) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%04X", unsigned(it->second));
      name = std::string("uni") + hex;
    }
  }
  return name.empty() ? "#" + std::to_string(glyph) : name;
}

struct Shaped {
  std::vector<std::uint32_t> glyphs;  // visual order, zero-width non-joiners left out
  std::vector<int> xs;
};

Shaped visible(const ShapedLine& l) {
  Shaped s;
  for (const ShapedGlyph& g : l.glyphs) {
    if (l.logical[g.cluster] == U'\u200C') continue;
    s.glyphs.push_back(g.glyph);
    s.xs.push_back(g.x);
  }
  return s;
}

std::vector<std::string> forms(GlyphRuns& runs, const std::vector<std::uint32_t>& glyphs) {
  std::vector<std::string> out;
  for (std::uint32_t g : glyphs) out.push_back(formOf(runs, g));
  return out;
}

std::vector<std::uint32_t> fontGlyphs(GlyphRuns& runs, const std::u32string& visual) {
  std::vector<std::uint32_t> out;
  for (char32_t c : visual)
    if (c != U'\u200C') out.push_back(runs.glyphIndex(c, kPx, FontStyle::Regular));
  return out;
}

}  // namespace

TEST(RightToLeftText, LinesComeOutInVisualOrderWithTheFontsForms) {
  auto be = createHeadless(540, 960);
  ASSERT_TRUE(be);
  GlyphRuns& runs = be->glyphRuns();
  struct Case {
    const char* name;
    std::string logical;
    std::vector<BidiRun> runs;  // visual order
    std::u32string visual;      // what a reader sees, from the left
  };
  const std::string ZWNJ = "\u200C";
  const Case cases[] = {
      // Without lam-alef, the shaper and the one-by-one forms agree glyph for glyph.
      {"pure Persian", "کتاب خوب پژوهش", {{0, 14, true}}, fa("کتاب خوب پژوهش")},
      {"zero-width non-joiner", "می" + ZWNJ + "خواهم کتاب" + ZWNJ + "ها", {{0, 16, true}},
       fa("می" + ZWNJ + "خواهم کتاب" + ZWNJ + "ها")},
      // The level header: the number reads left to right, in Persian digits, with the blank
      // between it and the word.
      {"Persian with a number", " مرحله 12", {{7, 2, false}, {0, 7, true}}, U"۱۲ " + fa("مرحله") + U" "},
      {"Persian with a Latin word", "فونت Vazir", {{5, 5, false}, {0, 5, true}}, U"Vazir " + fa("فونت")},
      // Brackets and quotation marks are mirrored: each still opens towards its words.
      {"brackets and guillemets", "«کتاب» (نو)", {{0, 11, true}},
       U"(" + fa("نو") + U") «" + fa("کتاب") + U"»"},
      // A line of only a sign and digits is a number: it keeps its order.
      {"signed number", "-45", {{0, 3, false}}, U"-۴۵"},
      {"empty", "", {}, U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ShapedLine* l = runs.shapeRightToLeft(c.logical, kPx, FontStyle::Regular);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->runs, c.runs);
    Shaped s = visible(*l);
    EXPECT_EQ(forms(runs, s.glyphs), forms(runs, fontGlyphs(runs, c.visual)));
    for (std::size_t i = 1; i < s.xs.size(); ++i) EXPECT_GT(s.xs[i], s.xs[i - 1]) << "glyph " << i;
  }
}

TEST(RightToLeftText, LamAlefBecomesTheFontsLigature) {
  auto be = createHeadless(540, 960);
  ASSERT_TRUE(be);
  GlyphRuns& runs = be->glyphRuns();
  const ShapedLine* l = runs.shapeRightToLeft("سلام", kPx, FontStyle::Regular);
  ASSERT_TRUE(l);
  // Four letters, three glyphs: lam and alef are one, where the one-by-one forms keep two.
  EXPECT_EQ(l->glyphs.size(), 3u);
  EXPECT_EQ(fa("سلام").size(), 4u);
  for (const ShapedGlyph& g : l->glyphs)
    EXPECT_NE(g.glyph, runs.glyphIndex(U'\uFE8E', kPx, FontStyle::Regular));  // no lone final alef
}

TEST(RightToLeftText, DrawnRunsPutTheFirstLetterOnTheRightAndAreShapedOnce) {
  auto be = createHeadless(540, 960);
  ASSERT_TRUE(be);
  // A heavy letter, then dots: right to left the letter's ink lands on the right.
  const std::string s = "م.....";
  Vec2 box = be->measureText(s, 160, FontStyle::Regular, true);
  TextDraw d;
  d.text = s;
  d.rtl = true;
  d.fontSize = 160;
  d.xf = {1, 0, 0, 1, -400, 0};
  be->beginFrame(Color::rgb8(0, 0, 0));
  be->drawText(d);
  be->drawText(d);  // the next frame's draw: the same run
  be->endFrame();
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(be->readFrame(px, w, h));
  Vec2 a = be->canvasToPixel({-400, box.y}), b = be->canvasToPixel({-400 + box.x, 0});
  long left = 0, right = 0;
  for (int y = int(a.y); y < int(b.y); ++y)
    for (int x = int(a.x); x < int(b.x); ++x)
      if (px[(std::size_t(y) * w + x) * 4] > 100) (x < (a.x + b.x) / 2 ? left : right)++;
  EXPECT_GT(right, 2 * left);
  LruStats st = be->textCacheStats();
  EXPECT_EQ(st.misses, 1);
  EXPECT_EQ(st.hits, 1);
  // Measuring and drawing share one shaping of the line.
  const ShapedLine* once = be->glyphRuns().shapeRightToLeft(s, be->fontPixelSize(160), FontStyle::Regular);
  EXPECT_EQ(be->glyphRuns().shapeRightToLeft(s, be->fontPixelSize(160), FontStyle::Regular), once);
  EXPECT_EQ(int(std::lround(box.x * be->canvasScale())), once->width);
}

TEST(RightToLeftText, TwoLinesBreakAtBlanksOnTheLogicalTextAndAlignRight) {
  auto be = createHeadless(1080, 1920);  // one pixel a canvas unit
  ASSERT_TRUE(be);
  Text::setMeasurer(be.get());
  WidgetScene w;
  GameObject* o = w.rect("T", {0, 0}, {400, 300});
  o->setPivot({0, 0});
  Text* t = o->add<Text>();
  t->fontSize = 48;
  t->rtl = true;
  const std::string first = "کتاب خوب", second = "پژوهش 12";
  t->text = first + " " + second;
  float wide = be->measureText(first + " پژوهش", 48, FontStyle::Regular, true).x;
  ASSERT_GT(wide, 0);
  o->setSizeDelta({wide - 1, 300});  // the third word no longer fits on the first line
  TextLayout l = t->layout();
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.lines[0].text, first);  // logical lines: the first words on the first line
  EXPECT_EQ(l.lines[1].text, second);
  for (const TextLine& line : l.lines) EXPECT_FLOAT_EQ(line.x + line.width, wide - 1);
  EXPECT_FLOAT_EQ(l.lines[1].width, be->measureText(second, 48, FontStyle::Regular, true).x);
  // Right-to-left runs are as high as the line boxes the layout measures.
  EXPECT_FLOAT_EQ(be->measureText(second, 48, FontStyle::Regular, true).y, l.lineHeight);
  Text::setMeasurer(nullptr);
}
