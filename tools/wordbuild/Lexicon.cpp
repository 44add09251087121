#include "tools/wordbuild/Lexicon.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <tuple>

namespace wb {

namespace {

// Thresholds on the subtitle count: the tokens of the frequency list that fold
// to the word. The list is film dialogue, so it ranks everyday words well and
// misses written ones, which the text-derived lists confirm instead.
constexpr long kAnswerMinSub = 60;        // an answer of a level
constexpr long kDictMinSub = 5;           // a dictionary word FarsiWeb or tesseract confirms
constexpr long kSpokenDictMinSub = 150;   // a dictionary word only aspell confirms
constexpr long kCommonMinSub = 100;       // a word that may be a daily answer

bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return true;
}

unsigned PosFromName(const std::string& s)
{
    if (s == "noun_singular") return kNoun;
    if (s == "adjective") return kAdj;
    if (s == "adverb") return kAdv;
    if (s == "numeral") return kNum;
    if (s == "noun_plural") return kPlural;
    if (s == "verb") return kVerb;
    if (s == "pronoun") return kPron;
    if (s == "adposition") return kAdpos;
    if (s == "conjunction") return kConj;
    if (s == "foreign") return kForeign;
    if (s == "adjective_comparative" || s == "adjective_superlative") return kCompar;
    return kOtherPos;
}

// The words of a line of a hand-kept list: blank-separated, "#" starts a comment.
std::vector<std::string> ListItems(const std::string& line)
{
    std::vector<std::string> out;
    std::stringstream ss(line.substr(0, line.find('#')));
    std::string w;
    while (ss >> w)
        out.push_back(w);
    return out;
}

bool HasZwnj(const U32& s) { return s.find(kZwnj) != U32::npos; }

bool EndsWith(const U32& s, const U32& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
bool StartsWith(const U32& s, const U32& head)
{
    return s.size() >= head.size() && s.compare(0, head.size(), head) == 0;
}

} // namespace

Entry& Lexicon::At(const U32& m)
{
    Entry& e = entries_[m];
    if (e.m.empty())
        e.m = m;
    return e;
}

Form& Lexicon::FormOf(const U32& written, const U32& m)
{
    Entry& e = At(m);
    Form& f = e.forms[written];
    if (f.written.empty())
        f.written = written;
    return f;
}

bool Lexicon::AddWritten(const U32& raw, Entry*& e, Form*& f)
{
    const U32 written = FixArabicLetters(raw);
    const auto m = ToMatching(written);
    if (!m || m->size() < 2 || m->size() > 7)
        return false;
    f = &FormOf(written, *m);
    e = &entries_[*m];
    return true;
}

bool Lexicon::Load(const SourcePaths& paths, std::string& error)
{
    const std::string dir = paths.wordsources + "/";
    std::vector<std::string> lines;

    if (!ReadLines(dir + "lilak-lexicon.txt", lines)) {
        error = "cannot read " + dir + "lilak-lexicon.txt";
        return false;
    }
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string item;
        while (std::getline(ss, item, ','))
            f.push_back(item);
        if (f.size() < 2)
            continue;
        const unsigned pos = PosFromName(f[1]);
        const bool off = f.size() > 2 && f[2] == "1";
        const U32 written = FixArabicLetters(Cps(f[0]));
        if (auto m = ToMatching(written)) {
            lilakAny_.insert(*m);
            if (pos == kVerb)
                lilakVerb_.insert(*m);
        }
        Entry* e;
        Form* fo;
        if (!AddWritten(Cps(f[0]), e, fo))
            continue;
        fo->lilak = true;
        fo->pos |= pos;
        e->lilak = true;
        e->pos |= pos;
        e->offensive = e->offensive || off;
    }

    lines.clear();
    if (!ReadLines(dir + "opensubtitles2018-fa-freq50k.txt", lines)) {
        error = "cannot read the subtitle frequency list";
        return false;
    }
    for (const std::string& line : lines) {
        const auto sp = line.rfind(' ');
        if (sp == std::string::npos)
            continue;
        const long count = std::atol(line.c_str() + sp + 1);
        Entry* e;
        Form* fo;
        if (!AddWritten(Cps(line.substr(0, sp)), e, fo))
            continue;
        fo->sub += count;
        e->sub += count;
    }

    auto plainList = [&](const std::string& path, bool Form::*fflag, bool Entry::*eflag) {
        std::vector<std::string> ls;
        if (!ReadLines(path, ls))
            return false;
        for (const std::string& w : ls) {
            Entry* e;
            Form* fo;
            if (w.empty() || !AddWritten(Cps(w), e, fo))
                continue;
            fo->*fflag = true;
            e->*eflag = true;
        }
        return true;
    };
    if (!plainList(dir + "farsiweb-generic-words.txt", &Form::fw, &Entry::fw) ||
        !plainList(dir + "tesseract-fas-words.txt", &Form::ts, &Entry::ts)) {
        error = "cannot read the FarsiWeb or tesseract list";
        return false;
    }
    if (!paths.aspell.empty() && !plainList(paths.aspell, &Form::asp, &Entry::asp)) {
        error = "cannot read " + paths.aspell;
        return false;
    }
    for (auto& [m, e] : entries_)
        e.m = m;

    lines.clear();
    if (!ReadLines(paths.lists + "/exclude.txt", lines)) {
        error = "cannot read " + paths.lists + "/exclude.txt";
        return false;
    }
    // Sections: "[never]" words are not words for the game (names, colloquial
    // spellings, vulgar words); "[extra-only]" words are real but no answer.
    bool never = true;
    for (const std::string& line : lines) {
        for (const std::string& w : ListItems(line)) {
            if (w == "[never]" || w == "[extra-only]") {
                never = w == "[never]";
                continue;
            }
            auto m = ToMatching(FixArabicLetters(Cps(w)));
            if (!m) {
                error = "exclude.txt: not a Persian word: " + w;
                return false;
            }
            (never ? exclude_ : extraOnly_).insert(*m);
        }
    }
    lines.clear();
    if (!ReadLines(paths.lists + "/include.txt", lines)) {
        error = "cannot read " + paths.lists + "/include.txt";
        return false;
    }
    // Sections: "[answers]" words may be answers anywhere; "[dictionary]" words
    // are only needed in the dictionary (hand-written rows use them).
    bool answers = true;
    for (const std::string& line : lines) {
        for (const std::string& w : ListItems(line)) {
            if (w == "[answers]" || w == "[dictionary]") {
                answers = w == "[answers]";
                continue;
            }
            const U32 display = FixArabicLetters(Cps(w));
            auto m = ToMatching(display);
            if (!m) {
                error = "include.txt: not a Persian word: " + w;
                return false;
            }
            includeDisplay_[*m] = display;
            if (answers)
                includeAnswer_.insert(*m);
            At(*m);
        }
    }
    return true;
}

void Lexicon::Decide()
{
    static const U32 kYeh = U"ی";
    static const U32 kYehYeh = U"یی";
    for (auto& [m, e] : entries_) {
        e.excluded = exclude_.count(m) > 0;
        e.extraOnly = extraOnly_.count(m) > 0;
        const auto inc = includeDisplay_.find(m);
        e.included = inc != includeDisplay_.end();
        e.includedAnswer = includeAnswer_.count(m) > 0;

        // Display: the form the best source writes; Lilak's lemmas first, then
        // its other forms, then the other lists; the form used most in the
        // subtitles within that; then one written with ZWNJ, as Persian does.
        const Form* best = nullptr;
        // A hamza seat the lexicon writes (تأسف, دائم, سؤال) is the correct
        // form even where casual text drops it; ئ before ی is not (آیین).
        auto seated = [](const U32& w) {
            for (std::size_t i = 0; i < w.size(); ++i)
                if (w[i] == 0x0623 || w[i] == 0x0624 || (w[i] == 0x0626 && (i + 1 == w.size() || w[i + 1] != 0x06CC)))
                    return 1;
            return 0;
        };
        auto rank = [&](const Form& f) {
            const int tier = (f.lilak && (f.pos & ~kVerb & ~kForeign)) ? 0
                             : f.lilak ? 1 : f.asp ? 2 : f.fw ? 3 : f.ts ? 4 : 5;
            const int votes = int(f.lilak) + int(f.fw) + int(f.ts) + int(f.asp) + int(f.sub > 0);
            return std::make_tuple(-tier, tier == 0 ? seated(f.written) : 0, f.sub, votes, int(HasZwnj(f.written)));
        };
        for (const auto& [w, f] : e.forms)
            if (!best || rank(f) > rank(*best))
                best = &f;
        e.display = e.included ? inc->second : best ? best->written : m;

        if (e.excluded || e.offensive) {
            e.note = e.excluded ? "excluded" : "offensive";
            continue;
        }

        // Dictionary: words Lilak knows that another list confirms (Lilak alone
        // holds many names). Those of FarsiWeb's and tesseract's lists must be
        // heard a few times in the subtitles too, since their written-only words
        // are mostly names, places and rare literary words; those only aspell
        // confirms must be heard often, since the subtitles are full of names and
        // colloquial forms that happen to be in Lilak.
        const bool confirmed = (e.sub >= kDictMinSub && (e.fw || e.ts)) || (e.sub >= kSpokenDictMinSub && e.asp);
        const bool lilakWord = e.lilak && (e.pos & ~kForeign);
        e.inDict = e.included || (lilakWord && confirmed);
        if (!e.inDict) {
            e.note = "unconfirmed";
            continue;
        }

        // Answers: non-verb lemmas, confirmed by the written lists and heard
        // often enough, spelled letter for letter, and not a derived form whose
        // base is a word of its own (adjectives in -ی, infinitives, negated
        // participles), unless include.txt lists them.
        std::string why;
        const int len = static_cast<int>(m.size());
        const U32 stem = m.substr(0, m.size() - 1);
        const char32_t last = m.back();
        const bool pastStem = !stem.empty() && (stem.back() == U'د' || stem.back() == U'ت') && lilakVerb_.count(stem);
        if (e.extraOnly)
            why = "extra only";
        else if (len < 3)
            why = "short";
        else if (!(e.pos & kLemmaPos))
            why = "not a lemma";
        else if (!SameLetterCount(e.display, m) || HasZwnj(e.display))
            why = "display differs";
        else if (HasHamzaOrTaMarbuta(e.display))
            why = "hamza";
        else if (!(e.fw || e.ts))
            why = "spoken only";
        else if (e.sub < kAnswerMinSub)
            why = "infrequent";
        else if (EndsWith(m, kYeh) &&
                 (lilakAny_.count(m.substr(0, m.size() - 1)) ||
                  (EndsWith(m, kYehYeh) && lilakAny_.count(m.substr(0, m.size() - 2)))))
            why = "derived -i";
        else if (last == U'ن' && pastStem)
            why = "infinitive";
        else if (EndsWith(m, U"ترین") || EndsWith(m, U"تری"))
            why = "comparative";
        else if (StartsWith(m, U"ن") && EndsWith(m, U"ه") && len > 3 &&
                 lilakAny_.count(m.substr(1, m.size() - 2) + U"ن"))
            why = "negated participle";
        else if ((StartsWith(m, U"می") || StartsWith(m, U"نمی")) && (e.pos & kVerb))
            why = "verb form";
        e.answer = e.includedAnswer || why.empty();
        if (!e.answer)
            e.note = why;
        e.common = e.answer || (e.sub >= kCommonMinSub && !e.extraOnly);
    }
}

const Entry* Lexicon::Find(const U32& m) const
{
    auto it = entries_.find(m);
    return it == entries_.end() ? nullptr : &it->second;
}

Entry* Lexicon::Find(const U32& m)
{
    auto it = entries_.find(m);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<const Entry*> Lexicon::Dictionary() const
{
    std::vector<const Entry*> out;
    for (const auto& [m, e] : entries_)
        if (e.inDict)
            out.push_back(&e);
    return out;
}

std::vector<const Entry*> Lexicon::Answers() const
{
    std::vector<const Entry*> out;
    for (const auto& [m, e] : entries_)
        if (e.answer)
            out.push_back(&e);
    return out;
}

void Lexicon::Dump(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary);
    out << "matching\tdisplay\tsub\tlilak_pos\tfw\tts\tasp\tdict\tanswer\tcommon\tnote\n";
    for (const auto& [m, e] : entries_) {
        if (!e.lilak && !e.fw && !e.ts && !e.included && e.sub < kDictMinSub)
            continue;
        out << Utf8(m) << '\t' << Utf8(e.display) << '\t' << e.sub << '\t' << e.pos << '\t' << e.fw << '\t'
            << e.ts << '\t' << e.asp << '\t' << e.inDict << '\t' << e.answer << '\t' << e.common << '\t'
            << e.note << '\n';
    }
}

} // namespace wb
