#pragma once

// Letter normalisation of text read back from the screen, so that it compares
// equal to the matching spelling of the dictionary's words. A component of the main
// scene as well, reachable through its instance; the function itself needs none.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

class ReplaceChars : public eng::Component {
public:
    // The first one registered stays while its object lives.
    static ReplaceChars* instance;

    void onRegister() override;

    // Isolated yeh U+FEF1 and Arabic yeh U+064A become Persian yeh U+06CC, and
    // isolated kaf U+FED9 becomes keheh U+06A9; everything else is kept.
    // UTF-8 in and out; malformed bytes come out as U+FFFD.
    static std::string ReplacedChars(const std::string& target);

private:
    static eng::Ref<ReplaceChars> registered_;
};
