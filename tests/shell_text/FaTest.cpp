/*
 * Checks the conversion of Persian and Arabic text into joined letter forms in display order, and
 * a separate replacement of some yeh and kaf code points. Most tests are tables of code points:
 * each input is encoded to UTF-8, run through the function, and the result compared with the
 * expected text after both are turned into "U+XXXX" lists. Expected strings from the converter
 * read backwards, since Persian runs come out reversed. Later tests go below whole strings, to the
 * choice of a single form, the range test and the two lookup tables behind the shaping.
 */
#include "shell/Fa.h"
#include "shell/ReplaceChars.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// The test's own UTF-8 coding, kept apart from the code under test.
std::string u8(std::u32string_view s)
{
    std::string out;
    for (char32_t c : s) {
        // The size of the code point decides the number of bytes. U+06A9 takes two: 0x6A9 >> 6 is
        // 0x1A, giving 0xDA, and the low six bits are 0x29, giving 0xA9.
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Code points of well-formed UTF-8 as "U+XXXX ..." so that failures are readable.
std::string hex(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        // Plain char may be signed; without the cast a lead byte such as 0xDA would be negative
        // and pass for ASCII below.
        auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // The mask strips the length marker from the lead byte, and the loop then appends six bits
        // per following byte: 0xDA 0xA9 gives 0x1A, then 0x1A << 6 | 0x29 = 0x6A9.
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        // The size check keeps a sequence cut off at the end of the string from being read past
        // it.
        for (int k = 1; k < len && i + k < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += len;
        // The longest text is a space, "U+" and six digits, ten bytes with the terminator.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%sU+%04X", out.empty() ? "" : " ", unsigned(c));
        out += buf;
    }
    return out;
}

struct Case {
    const char* what;
    std::u32string in;
    std::u32string out;
};

// Takes a plain function pointer, so one helper serves both the shaping and the yeh and kaf
// replacement. EXPECT_EQ lets the remaining rows run after a failure.
void expectCases(const std::vector<Case>& cases, std::string (*fn)(const std::string&))
{
    for (const Case& c : cases)
        EXPECT_EQ(hex(fn(u8(c.in))), hex(u8(c.out))) << c.what;
}

} // namespace

TEST(FaConvert, ShapingSamples)
{
    // In the first row seen, kaf and heh become initial U+FEB3, medial U+FB91 and final U+FEEA,
    // then are written last to first. Runs swap places too, but a non-Persian run keeps its inner
    // order: "5 " moves behind the word as digit then space. ASCII digits become U+0660 to U+0669,
    // while Persian digits such as U+06F1 belong to the Persian run and reverse with it.
    expectCases({
        {"word: final, medial, initial", U"سکه", U"\uFEEA\uFB91\uFEB3"},
        {"number and space stay before the word", U"5 سکه", U"\uFEEA\uFB91\uFEB3\u0665 "},
        {"Latin run keeps its order", U"abc سلام", U"\u0645\uFE8E\uFEE0\uFEB3abc "},
        {"digits after the word", U"سکه 12", U" \u0661\u0662\uFEEA\uFB91\uFEB3"},
        {"beh alef", U"\u0628\u0627", U"\uFE8E\uFE91"},
        {"alef beh", U"\u0627\u0628", U"\u0628\uFE8D"},
        {"Arabic yeh alone", U"\u064A", U"\uFEF1"},
        {"Persian yeh alone", U"\u06CC", U"\u06CC"},
        {"lam alef makes no ligature", U"لا", U"\uFE8E\uFEDF"},
        {"Arabic question mark reverses, neighbour does not join",
         U"سلام\u061F", U"\u061F\u0645\uFE8E\uFEE0\uFEB3"},
        {"Persian digit splits the word",
         U"بت\u06F2پ", U"\u067E\u06F2\uFE96\uFE91"},
        {"Persian digits reverse with the letters",
         U"\u06F1\u06F2ب", U"\u0628\u06F2\u06F1"},
        {"Arabic-Indic digit is no joiner",
         U"ب\u0663ب", U"\u0628\u0663\u0628"},
        {"diacritic breaks the join",
         U"س\u064Eلام", U"\u0645\uFE8E\uFEDF\u064E\u0633"},
        {"Arabic spelling with teh marbuta and right-joiners",
         U"مدرسة", U"\uFE94\uFEB3\uFEAD\uFEAA\uFEE3"},
    }, &Fa::faConvert);
}

// The byte literal in the last check is split after \xFF because "b" is itself a hex digit and
// would be taken into the escape.
TEST(FaConvert, MixedLines)
{
    expectCases({
        {"ZWNJ keeps the halves apart",
         U"می\u200Cروم", U"\u0645\uFEED\uFEAD\u200C\uFBFD\uFEE3"},
        {"numbers between words",
         U"سطح 3 از 10", U" \u0661\u0660\u0632\uFE8D \u0663 \uFEA2\uFEC4\uFEB3"},
        {"Latin word inside a sentence",
         U"به Vazir خوش", U"\u0634\uFEEE\uFEA7 Vazir \uFEEA\uFE91"},
        {"no Persian at all: only the digits change", U"abc 123!", U"abc \u0661\u0662\u0663!"},
        {"presentation form B input is shaped again", U"\uFE8F\uFE8D", U"\uFE8E\uFE91"},
        // Forms-A code points lie outside the Persian ranges, yet a letter
        // next to one still joins it.
        {"presentation form A input is a run but a joiner", U"ب\uFB8E", U"\uFB8E\uFE91"},
    }, &Fa::faConvert);

    // Malformed bytes come out as U+FFFD, one per byte, nothing dropped.
    EXPECT_EQ(hex(Fa::faConvert("a\xFF" "b\xD8")), hex(u8(U"a\uFFFDb\uFFFD")));
}

TEST(FaConvert, LineSplittingAndJoining)
{
    // CRLF, CR and LF each count as one break and come out as LF, and one break at the very end is
    // dropped: two CRLF are two breaks, leaving a single "\n". Reversal stays within a line, so
    // the lines themselves keep their order.
    expectCases({
        {"empty text", U"", U""},
        {"only a break", U"\n", U""},
        {"trailing break dropped", U"\u0628\n", U"\u0628"},
        {"only the last break is dropped", U"a\n\n", U"a\n"},
        {"CRLF", U"\u0628\u0627\r\n\u0627\u0628", U"\uFE8E\uFE91\n\u0628\uFE8D"},
        {"CR", U"\u0628\u0627\r\u0627\u0628", U"\uFE8E\uFE91\n\u0628\uFE8D"},
        {"empty line kept", U"\u0628\u0627\n\n\u0627\u0628", U"\uFE8E\uFE91\n\n\u0628\uFE8D"},
        {"LF then CR are two breaks", U"a\n\rb", U"a\n\nb"},
        {"two CRLF", U"\r\n\r\n", U"\n"},
        {"no joining across a break", U"\u0628\n\u0628", U"\u0628\n\u0628"},
        {"lines keep their order", U"1\n2 سکه", U"\u0661\n\uFEEA\uFB91\uFEB3\u0662 "},
    }, &Fa::faConvert);
}

TEST(FaConvert, LineShapingLeavesDigitsAndBreaksToTheCaller)
{
    // The same input gives U+0661 U+0662 through faConvert; here the digits stay ASCII, as the
    // line function only shapes and reorders.
    EXPECT_EQ(hex(Fa::faConvertLine(u8(U"سکه 12"))), hex(u8(U" 12\uFEEA\uFB91\uFEB3")));
    EXPECT_EQ(Fa::faConvertLine(""), "");
}

TEST(FaConvert, ConvertCharPicksFormFromNeighbours)
{
    struct C { char32_t prev, curr, next, out; };
    // A neighbour of 0 stands for none. Alef and dal join only the letter before them, so beh
    // between two alefs takes its initial form, and dal between two behs its final one.
    const C cases[] = {
        {0, U'\u0628', 0, U'\u0628'},               // isolated: base letter
        {0, U'\u0628', U'\u0628', U'\uFE91'},        // initial
        {U'\u0628', U'\u0628', 0, U'\uFE90'},        // final
        {U'\u0628', U'\u0628', U'\u0628', U'\uFE92'}, // medial
        {U'\u0627', U'\u0628', U'\u0627', U'\uFE91'}, // alef before does not join
        {U'\u0628', U'\u062F', U'\u0628', U'\uFEAA'}, // dal between letters: final
        {0, U'\u062F', U'\u0628', U'\uFEA9'},        // dal before a letter: isolated form
        {U'\uFB56', U'\u0628', 0, U'\uFE90'},        // Forms-A peh as prev joins
        {U' ', U'\u0628', U'a', U'\u0628'},
        {U'\u0628', U'\u061F', U'\u0628', U'\u061F'}, // no forms: unchanged
        {U'\u0628', U'x', U'\u0628', U'x'},
    };
    // The casts make a failure print numbers rather than characters.
    for (const C& c : cases)
        EXPECT_EQ(unsigned(Fa::convertChar(c.prev, c.curr, c.next)), unsigned(c.out))
            << std::hex << unsigned(c.prev) << ' ' << unsigned(c.curr) << ' ' << unsigned(c.next);
}

TEST(FaConvert, IsFarsiBoundaries)
{
    struct C { char32_t ch; bool farsi; };
    // Each end of the two accepted ranges, U+0600 to U+06FF and U+FE70 to U+FEFF, is paired with
    // the value just outside it. U+FB56 is refused although it is a key in the letter table, so
    // having forms and counting as Persian are separate questions.
    const C cases[] = {
        {0x05FF, false}, {0x0600, true}, {0x06FF, true}, {0x0700, false},
        {0xFE6F, false}, {0xFE70, true}, {0xFEFF, true}, {0xFF00, false},
        {0xFB56, false}, {0xFBFF, false}, {0x200C, false},
        {U'a', false}, {U'5', false}, {U' ', false}, {U'?', false}, {0, false},
    };
    for (const C& c : cases)
        EXPECT_EQ(Fa::isFarsi(c.ch), c.farsi) << std::hex << unsigned(c.ch);
}

TEST(FaTables, EveryLetterUnderBothCodePoints)
{
    // A right-joining letter never connects to the one after it, so its initial form repeats the
    // isolated one and its medial form the final one.
    struct Row { char32_t base, iso, fin, ini, med; bool rightJoining, persian; };
    constexpr bool R = true, D = false, P = true, A = false;
    const Row rows[] = {
        {0x0627, 0xFE8D, 0xFE8E, 0xFE8D, 0xFE8E, R, P}, {0x0622, 0xFE81, 0xFE82, 0xFE81, 0xFE82, R, P},
        {0x0628, 0xFE8F, 0xFE90, 0xFE91, 0xFE92, D, P}, {0x067E, 0xFB56, 0xFB57, 0xFB58, 0xFB59, D, P},
        {0x062A, 0xFE95, 0xFE96, 0xFE97, 0xFE98, D, P}, {0x062B, 0xFE99, 0xFE9A, 0xFE9B, 0xFE9C, D, P},
        {0x062C, 0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0, D, P}, {0x0686, 0xFB7A, 0xFB7B, 0xFB7C, 0xFB7D, D, P},
        {0x062D, 0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4, D, P}, {0x062E, 0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8, D, P},
        {0x062F, 0xFEA9, 0xFEAA, 0xFEA9, 0xFEAA, R, P}, {0x0630, 0xFEAB, 0xFEAC, 0xFEAB, 0xFEAC, R, P},
        {0x0631, 0xFEAD, 0xFEAE, 0xFEAD, 0xFEAE, R, P}, {0x0632, 0xFEAF, 0xFEB0, 0xFEAF, 0xFEB0, R, P},
        {0x0698, 0xFB8A, 0xFB8B, 0xFB8A, 0xFB8B, R, P}, {0x0633, 0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4, D, P},
        {0x0634, 0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8, D, P}, {0x0635, 0xFEB9, 0xFEBA, 0xFEBB, 0xFEBC, D, P},
        {0x0636, 0xFEBD, 0xFEBE, 0xFEBF, 0xFEC0, D, P}, {0x0637, 0xFEC1, 0xFEC2, 0xFEC3, 0xFEC4, D, P},
        {0x0638, 0xFEC5, 0xFEC6, 0xFEC7, 0xFEC8, D, P}, {0x0639, 0xFEC9, 0xFECA, 0xFECB, 0xFECC, D, P},
        {0x063A, 0xFECD, 0xFECE, 0xFECF, 0xFED0, D, P}, {0x0641, 0xFED1, 0xFED2, 0xFED3, 0xFED4, D, P},
        {0x0642, 0xFED5, 0xFED6, 0xFED7, 0xFED8, D, P}, {0x06A9, 0xFB8E, 0xFB8F, 0xFB90, 0xFB91, D, P},
        {0x06AF, 0xFB92, 0xFB93, 0xFB94, 0xFB95, D, P}, {0x0644, 0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0, D, P},
        {0x0645, 0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4, D, P}, {0x0646, 0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8, D, P},
        {0x0648, 0xFEED, 0xFEEE, 0xFEED, 0xFEEE, R, P}, {0x0647, 0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC, D, P},
        {0x06CC, 0xFBFC, 0xFBFD, 0xFBFE, 0xFBFF, D, P},
        {0x064A, 0xFEF1, 0xFEF2, 0xFEF3, 0xFEF4, D, A}, {0x0629, 0xFE93, 0xFE94, 0xFE93, 0xFE94, R, A},
        {0x0649, 0xFEEF, 0xFEF0, 0xFEEF, 0xFEF0, R, A}, {0x0624, 0xFE85, 0xFE86, 0xFE85, 0xFE86, R, A},
        {0x0623, 0xFE83, 0xFE84, 0xFE83, 0xFE84, R, A}, {0x0625, 0xFE87, 0xFE88, 0xFE87, 0xFE88, R, A},
        {0x0643, 0xFED9, 0xFEDA, 0xFEDB, 0xFEDC, D, A}, {0x0626, 0xFE89, 0xFE8A, 0xFE8B, 0xFE8C, D, A},
    };
    ASSERT_EQ(std::size(rows), 41u);

    const auto& chars = Fa::charStorage();
    const auto& flags = Fa::boolStorage();
    // Each of the 41 rows is stored under its base letter and its isolated form, 82 distinct keys.
    // With the lookups below, the exact size also rules out extra entries.
    EXPECT_EQ(chars.size(), 82u);
    EXPECT_EQ(flags.size(), 82u);

    for (const Row& r : rows) {
        // The first flag is 0 for right-joining letters and 1 for the others; the second is 1 for
        // every row.
        const Fa::Flags wantFlags{r.rightJoining ? 0 : 1, 1};
        const Fa::Forms underIso{r.iso, r.fin, r.ini, r.med};
        // Under its base key a Persian letter standing alone stays the base letter, while the
        // others switch to the isolated form: U+0628 stays U+0628, but U+064A becomes U+FEF1.
        const Fa::Forms underBase{r.persian ? r.base : r.iso, r.fin, r.ini, r.med};
        for (char32_t key : {r.base, r.iso}) {
            // Adds the key to any failure in this pass, since the checks themselves do not name
            // it.
            SCOPED_TRACE(testing::Message() << std::hex << "key " << unsigned(key));
            // Fatal checks come first because at() throws on a missing key.
            ASSERT_TRUE(chars.count(key));
            ASSERT_TRUE(flags.count(key));
            EXPECT_EQ(chars.at(key), key == r.base ? underBase : underIso);
            EXPECT_EQ(flags.at(key), wantFlags);
        }
    }
}

TEST(ReplaceChars, NormalisesYehAndKaf)
{
    // Only isolated kaf U+FED9 and yeh as U+FEF1 or U+064A change; U+0643, U+FEDA and U+FBFC pass
    // through, and the order of the text is kept.
    expectCases({
        {"sample", U"\uFED9\uFEF1\u064A", U"\u06A9\u06CC\u06CC"},
        {"inside a word, Arabic kaf and other forms kept",
         U"\u0643\u062A\uFEF1 ab \u064A\uFBFC\uFEDA", U"\u0643\u062A\u06CC ab \u06CC\uFBFC\uFEDA"},
        {"empty", U"", U""},
    }, &ReplaceChars::ReplacedChars);
}
