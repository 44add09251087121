#include "shell/Fa.h"

#include "engine/Utf8.h"

#include <algorithm>
#include <vector>

namespace {

struct Letter {
    char32_t base;
    char32_t isolated;   // isolated presentation form; final, initial, medial follow it
    bool rightJoining;   // joins only the letter before it: no initial or medial form
};

// The Persian alphabet. Under its base code point a letter's isolated slot is the
// letter itself; under its isolated presentation form, that form.
constexpr Letter PersianLetters[] = {
    {U'\u0627', U'\uFE8D', true},  // ا
    {U'\u0622', U'\uFE81', true},  // آ
    {U'\u0628', U'\uFE8F', false}, // ب
    {U'\u067E', U'\uFB56', false}, // پ
    {U'\u062A', U'\uFE95', false}, // ت
    {U'\u062B', U'\uFE99', false}, // ث
    {U'\u062C', U'\uFE9D', false}, // ج
    {U'\u0686', U'\uFB7A', false}, // چ
    {U'\u062D', U'\uFEA1', false}, // ح
    {U'\u062E', U'\uFEA5', false}, // خ
    {U'\u062F', U'\uFEA9', true},  // د
    {U'\u0630', U'\uFEAB', true},  // ذ
    {U'\u0631', U'\uFEAD', true},  // ر
    {U'\u0632', U'\uFEAF', true},  // ز
    {U'\u0698', U'\uFB8A', true},  // ژ
    {U'\u0633', U'\uFEB1', false}, // س
    {U'\u0634', U'\uFEB5', false}, // ش
    {U'\u0635', U'\uFEB9', false}, // ص
    {U'\u0636', U'\uFEBD', false}, // ض
    {U'\u0637', U'\uFEC1', false}, // ط
    {U'\u0638', U'\uFEC5', false}, // ظ
    {U'\u0639', U'\uFEC9', false}, // ع
    {U'\u063A', U'\uFECD', false}, // غ
    {U'\u0641', U'\uFED1', false}, // ف
    {U'\u0642', U'\uFED5', false}, // ق
    {U'\u06A9', U'\uFB8E', false}, // ک
    {U'\u06AF', U'\uFB92', false}, // گ
    {U'\u0644', U'\uFEDD', false}, // ل
    {U'\u0645', U'\uFEE1', false}, // م
    {U'\u0646', U'\uFEE5', false}, // ن
    {U'\u0648', U'\uFEED', true},  // و
    {U'\u0647', U'\uFEE9', false}, // ه
    {U'\u06CC', U'\uFBFC', false}, // ی
};

// Arabic spellings that turn up in typed or pasted text; these always show
// their presentation forms, even when isolated.
constexpr Letter ArabicVariants[] = {
    {U'\u064A', U'\uFEF1', false}, // ي
    {U'\u0629', U'\uFE93', true},  // ة
    {U'\u0649', U'\uFEEF', true},  // ى
    {U'\u0624', U'\uFE85', true},  // ؤ
    {U'\u0623', U'\uFE83', true},  // أ
    {U'\u0625', U'\uFE87', true},  // إ
    {U'\u0643', U'\uFED9', false}, // ك
    {U'\u0626', U'\uFE89', false}, // ئ
};

struct Tables {
    std::unordered_map<char32_t, Fa::Forms> chars;
    std::unordered_map<char32_t, Fa::Flags> flags;

    Tables()
    {
        for (const Letter& l : PersianLetters) {
            add(l, l.base, l.base);
            add(l, l.isolated, l.isolated);
        }
        for (const Letter& l : ArabicVariants) {
            add(l, l.base, l.isolated);
            add(l, l.isolated, l.isolated);
        }
    }

    void add(const Letter& l, char32_t key, char32_t isolatedSlot)
    {
        const char32_t fin = l.isolated + 1;
        // A right-joining letter has no initial or medial form; with the
        // isolated and final forms in those slots, "joins the next letter"
        // simply has no effect on it.
        if (l.rightJoining) {
            chars[key] = {isolatedSlot, fin, l.isolated, fin};
            flags[key] = {0, 1};
        } else {
            chars[key] = {isolatedSlot, fin, l.isolated + 2, l.isolated + 3};
            flags[key] = {1, 1};
        }
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

std::u32string convertLine(const std::u32string& line)
{
    std::u32string run; // characters outside the Persian ranges, in reading order
    std::u32string out;
    out.reserve(line.size());
    const std::size_t n = line.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t curr = line[i];
        if (!Fa::isFarsi(curr)) {
            run.push_back(curr);
            continue;
        }
        const char32_t prev = i > 0 ? line[i - 1] : 0;
        const char32_t next = i + 1 < n ? line[i + 1] : 0;
        out.append(run.rbegin(), run.rend());
        run.clear();
        out.push_back(Fa::convertChar(prev, curr, next));
    }
    out.append(run.rbegin(), run.rend());
    std::reverse(out.begin(), out.end());
    return out;
}

} // namespace

const std::unordered_map<char32_t, Fa::Forms>& Fa::charStorage()
{
    return tables().chars;
}

const std::unordered_map<char32_t, Fa::Flags>& Fa::boolStorage()
{
    return tables().flags;
}

bool Fa::isFarsi(char32_t ch)
{
    return (ch >= 0x0600 && ch <= 0x06FF) || (ch >= 0xFE70 && ch <= 0xFEFF);
}

char32_t Fa::convertChar(char32_t prev, char32_t curr, char32_t next)
{
    const Tables& t = tables();
    int a = 0;
    if (auto it = t.flags.find(prev); it != t.flags.end())
        a = it->second[0];
    int b = 0;
    if (auto it = t.flags.find(next); it != t.flags.end())
        b = it->second[1];
    if (auto it = t.chars.find(curr); it != t.chars.end())
        return it->second[static_cast<std::size_t>(a + 2 * b)];
    return curr;
}

std::string Fa::faConvertLine(const std::string& input)
{
    return eng::utf8::encode(convertLine(eng::utf8::decode(input)));
}

std::string Fa::faConvert(const std::string& input)
{
    const std::u32string text = eng::utf8::decode(input);

    std::vector<std::u32string> lines;
    std::u32string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r' || c == U'\n') {
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
                ++i;
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    // What follows the last break is a line only if it holds something.
    if (!line.empty())
        lines.push_back(std::move(line));

    std::u32string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k > 0)
            out.push_back(U'\n');
        out += convertLine(lines[k]);
    }
    for (char32_t& c : out) {
        if (c >= U'0' && c <= U'9')
            c = U'\u0660' + (c - U'0');
    }
    return eng::utf8::encode(out);
}
