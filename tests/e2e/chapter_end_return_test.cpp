// A chapter end won and left through its continue button: the next launch opens on the title
// page as every launch does, not straight into the menu as a return from an ordinary win would.
#include <gtest/gtest.h>

#include "menu/ScrollMenu.h"
#include "puzzle/GameManager.h"
#include "shell/Prefs.h"
#include "tests/e2e/Harness.h"
#include "tests/engine_base/TempDir.h"

namespace {

constexpr const char* kTitle = "Canvas/MainPage";
constexpr const char* kResume = "Canvas/GameScene/WinMenu/WinPanel/BtnResume";

TEST(ChapterEndReturn, NextLaunchOpensOnTheTitlePage) {
  TempDir folder;  // outlives the first launch, for the second
  ASSERT_FALSE(folder.path.empty());
  const e2e::HarnessOptions o{.fileStore = true, .dataFolder = folder.path.string()};
  {
    e2e::Harness h(o);
    ASSERT_TRUE(h.start());
    Prefs::set(keys::LastLevelName, 5);
    ScrollMenu::instance->Start1();
    ASSERT_TRUE(h.press("Canvas/MainPage/BtnStartGame"));
    h.run(1);
    ASSERT_TRUE(h.press("Canvas/Menu/MainScene/Panel/Fasl1"));
    h.run(1);
    ASSERT_TRUE(h.pressLevel(5));
    h.run(1.5f);
    ASSERT_EQ(GameManager::instance->LevelName, 5);
    for (const std::string& a : GameManager::instance->Answer) {
      ASSERT_TRUE(h.dragWord(a)) << a;
      h.run(0.3f);
    }
    ASSERT_TRUE(h.runUntil([&] { return h.ready(kResume); }, 20));
    ASSERT_TRUE(h.press(kResume));
    h.run(1);
    EXPECT_FALSE(ScrollMenu::InGame());
    EXPECT_FALSE(Prefs::get(keys::SolveLevelAndReturn));
  }
  {
    e2e::Harness again(o);
    ASSERT_TRUE(again.start());
    again.run(0.5f);
    EXPECT_TRUE(again.showing(kTitle));
    EXPECT_EQ(Prefs::get(keys::LastLevelName), 6);
  }
}

}  // namespace
