// Every panel that goes on the window list comes off it when the player closes it: after the
// close the list is empty, and the wheel takes words again (or the menu takes presses).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menu/ScrollMenu.h"
#include "puzzle/GameManager.h"
#include "shell/DialogController.h"
#include "shell/Prefs.h"
#include "tests/e2e/Harness.h"

namespace {

constexpr const char* kSuggest = "Canvas/SuggestedPanel/Frame";

bool Found(const std::string& answer) {
  const std::string found = "," + Prefs::get(keys::Javabha, GameManager::instance->LevelName) + ",";
  return found.find("," + answer + ",") != std::string::npos;
}

// The wheel takes a word: an answer not found yet is dragged and lands in the store.
bool WheelTakesAWord(e2e::Harness& h) {
  for (const std::string& a : std::vector<std::string>(GameManager::instance->Answer)) {
    if (Found(a)) continue;
    if (!h.dragWord(a)) return false;
    h.run(0.3f);
    return Found(a);
  }
  return false;
}

bool Press(e2e::Harness& h, const std::string& path, float settle = 0.8f) {
  if (!h.press(path)) return false;
  h.run(settle);
  return true;
}

bool ListEmpty() {
  DialogController* dc = DialogController::instance;
  return dc && dc->windowOpend.empty() && !dc->windowShow;
}

}  // namespace

// New players meet it through the level-5 hint guide: the suggestion panel, closed, then any
// other panel opened and closed, and the wheel still took no word.
TEST(WindowList, TheSuggestionPanelsCloseFreesTheWheelForGood) {
  e2e::Harness h;
  ASSERT_TRUE(h.start());
  h.startLevel(1);
  h.run(1);
  ASSERT_TRUE(Press(h, "Canvas/GameScene/HelpMenu/MainButton", 0.5f));
  ASSERT_TRUE(Press(h, "Canvas/GameScene/HelpMenu/BtnSuggest"));
  ASSERT_TRUE(Press(h, "Canvas/NokateSuggestPanel/Frame/BtnOk", 0.3f));
  ASSERT_TRUE(Press(h, std::string(kSuggest) + "/BtnClose", 0.3f));
  EXPECT_FALSE(h.showing("Canvas/SuggestedPanel"));
  EXPECT_TRUE(ListEmpty());
  ASSERT_TRUE(Press(h, "Canvas/GameScene/TopBar/BtnOptions", 1));
  ASSERT_TRUE(Press(h, "Canvas/OptionPanelG/BackSettingMenu/BtnClose", 1));
  EXPECT_TRUE(ListEmpty());
  EXPECT_TRUE(WheelTakesAWord(h));
}
