#include "shell/ReplaceChars.h"

#include "shell/FaUtf8.h"

std::string ReplaceChars::ReplacedChars(const std::string& target)
{
    std::u32string text = FaUtf8::decode(target);
    for (char32_t& c : text) {
        if (c == U'\uFEF1' || c == U'\u064A')
            c = U'\u06CC';
        else if (c == U'\uFED9')
            c = U'\u06A9';
    }
    return FaUtf8::encode(text);
}
