#pragma once

// Everything the sources say about each matching spelling of 2 to 7 letters,
// and the choices made from it: the display spelling, whether the word goes
// into the dictionary, whether it may be an answer, and whether it is common.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/wordbuild/Text.h"

namespace wb {

enum PosBit : unsigned {
    kNoun = 1, kAdj = 2, kAdv = 4, kNum = 8, kPlural = 16, kVerb = 32, kPron = 64,
    kAdpos = 128, kConj = 256, kForeign = 512, kCompar = 1024, kOtherPos = 2048,
};
constexpr unsigned kLemmaPos = kNoun | kAdj | kAdv | kNum;

struct Form {
    U32 written;
    unsigned pos = 0;       // Lilak parts of speech of this written form
    bool lilak = false, fw = false, ts = false, asp = false;
    long sub = 0;           // subtitle tokens spelled exactly so
};

struct Entry {
    U32 m;
    std::map<U32, Form> forms;
    unsigned pos = 0;       // union over the forms
    bool lilak = false, fw = false, ts = false, asp = false;
    bool offensive = false; // Lilak marks some form of it
    long sub = 0;           // subtitle tokens folding to m

    U32 display;
    bool excluded = false;  // hand-kept exclusion list: not a word for the game
    bool extraOnly = false; // hand-kept: a real word, but never an answer
    bool included = false;  // hand-kept inclusion list: in the dictionary, with its display
    bool includedAnswer = false; // ... and allowed as an answer
    bool inDict = false;
    bool answer = false;    // may be an answer of a level
    bool common = false;    // not rare: may appear among daily answers
    std::string note;       // why it is not an answer (for --dump)
};

struct SourcePaths {
    std::string wordsources;   // the shared word-source folder
    std::string aspell;        // optional expanded aspell-fa dump ("" = none)
    std::string lists;         // folder with exclude.txt and include.txt
};

class Lexicon {
public:
    bool Load(const SourcePaths& paths, std::string& error);
    void Decide();

    const Entry* Find(const U32& m) const;
    Entry* Find(const U32& m);
    const std::map<U32, Entry>& All() const { return entries_; }

    // Dictionary in output order (matching spelling order).
    std::vector<const Entry*> Dictionary() const;
    // Answer-eligible words.
    std::vector<const Entry*> Answers() const;

    void Dump(const std::string& path) const;

private:
    Entry& At(const U32& m);
    Form& FormOf(const U32& written, const U32& m);
    bool AddWritten(const U32& written, Entry*& e, Form*& f);

    std::map<U32, Entry> entries_;
    std::map<U32, U32> includeDisplay_;   // matching -> display from include.txt
    std::set<U32> includeAnswer_;         // the part of it that may be answers
    std::set<U32> exclude_;
    std::set<U32> extraOnly_;
    std::set<U32> lilakVerb_;             // matching spellings of Lilak verb forms
    std::set<U32> lilakAny_;              // every matching spelling Lilak has, any length
};

} // namespace wb
