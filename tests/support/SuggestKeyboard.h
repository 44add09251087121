#pragma once
// The word-suggestion panel's on-screen keyboard, as a player types on it.
#include <string>

#include "engine/Widgets.h"
#include "puzzle/GetAllWord.h"
#include "tests/e2e/Harness.h"

namespace testsupport {

// Presses the key of the keyboard under `frame` that shows `letter` (one letter, UTF-8) and
// takes presses; false when no such key is showing.
inline bool PressSuggestKey(e2e::Harness& h, const std::string& frame, const std::string& letter) {
  for (int i = 0; i < 8; ++i) {
    const std::string key = frame + "/Keyboard/Row/Key" + std::to_string(i);
    if (h.showing(key) && h.text(key) == letter && h.find(key)->get<eng::Button>()->interactable)
      if (h.press(key)) return true;
  }
  return false;
}

}  // namespace testsupport
