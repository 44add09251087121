// The dictionary's word lists as the game holds them: one text with the place of each line,
// split eight bytes at a time, looked up through a hash index.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "puzzle/GetAllWord.h"
#include "puzzle/WordList.h"

namespace {

// The plain reading: split at every line feed, ASCII white space off both ends.
std::vector<std::string> PlainSplit(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t lf = text.find('\n', start);
        std::string line = text.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        const char* white = " \t\r\v\f";
        const std::size_t b = line.find_first_not_of(white);
        line = b == std::string::npos ? "" : line.substr(b, line.find_last_not_of(white) - b + 1);
        lines.push_back(line);
        if (lf == std::string::npos)
            return lines;
        start = lf + 1;
    }
}

// Every text of up to four lines made of these pieces, with and without a final line feed, so
// line feeds fall at every place of an eight-byte step and texts end at every place of the last.
// U+064A is D9 8A: a byte that is a line feed but for its top bit.
TEST(WordList, SplitAgreesWithAPlainSplitWhereverTheLineFeedsFall)
{
    const std::vector<std::string> pieces = {"", "ب", "a\u064ac", " سیب\r", "\tکتابها  ", "x"};
    std::vector<std::string> texts = {""};
    for (std::size_t from = 0, lines = 0; lines < 4; ++lines) {
        const std::size_t to = texts.size();
        for (std::size_t t = from; t < to; ++t)
            for (const std::string& p : pieces)
                texts.push_back(texts[t] + (lines > 0 ? "\n" : "") + p);
        from = to;
    }
    for (const std::string& body : texts)
        for (const std::string& text : {body, body + "\n", body + "\r\n"}) {
            SCOPED_TRACE(testing::Message() << "text of " << text.size() << " bytes: \"" << text << "\"");
            const std::vector<std::string> want = PlainSplit(text);
            ASSERT_EQ(GetAllWord::LoadWordList(text), want);
            ASSERT_EQ(WordList::FromText(text), want);
        }
}

TEST(WordList, FindsAWordsFirstLineAfterEveryReplacementAndKeepsItsWordsInCopies)
{
    struct Case {
        std::string word;
        int line;
    };
    const WordList read = WordList::FromText("اب\r\n  سیب\n\nسیب\nاب ");  // no final line feed
    ASSERT_EQ(read, (std::vector<std::string>{"اب", "سیب", "", "سیب", "اب"}));
    for (const Case& c : {Case{"اب", 0}, Case{"سیب", 1}, Case{"", 2}, Case{"کتاب", -1}, Case{"اب ", -1},
                          Case{"سی", -1}}) {
        EXPECT_EQ(read.Find(c.word), c.line) << c.word;
        EXPECT_EQ(read.Contains(c.word), c.line >= 0) << c.word;
    }

    // A list replaced after a lookup is looked up in its new words.
    WordList given;
    given = std::vector<std::string>{"اب", "", "سیب"};
    EXPECT_EQ(given.Find("سیب"), 2);
    given = {"بس", "بس", "اب"};
    EXPECT_EQ(given, (std::vector<std::string>{"بس", "بس", "اب"}));
    EXPECT_EQ(given.Find("سیب"), -1);
    EXPECT_EQ(given.Find("بس"), 0);
    EXPECT_EQ(given.Find("اب"), 2);
    EXPECT_EQ(given.Find(""), -1);
    EXPECT_EQ(WordList().Find(""), -1);

    // Copies outlive the list they came from; a short text is held inside its string object.
    WordList copy;
    {
        const WordList small = WordList::FromText("ab\ncd");
        copy = small;
    }
    const WordList moved = std::move(copy);
    EXPECT_EQ(moved, (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(moved.Find("cd"), 1);
}

} // namespace
