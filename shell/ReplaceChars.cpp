#include "shell/ReplaceChars.h"

#include "engine/Utf8.h"

ReplaceChars* ReplaceChars::instance = nullptr;
eng::Ref<ReplaceChars> ReplaceChars::registered_;

void ReplaceChars::onRegister()
{
    // An instance already registered is kept; one whose object is gone (a scene of an
    // earlier run of the tests, say) is not.
    if (registered_) return;
    instance = this;
    registered_ = refAs(this);
}

std::string ReplaceChars::ReplacedChars(const std::string& target)
{
    std::u32string text = eng::utf8::decode(target);
    for (char32_t& c : text) {
        if (c == U'\uFEF1' || c == U'\u064A')
            c = U'\u06CC';
        else if (c == U'\uFED9')
            c = U'\u06A9';
    }
    return eng::utf8::encode(text);
}
