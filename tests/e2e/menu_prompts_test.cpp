// The title page's prompts and the menu's first-time guides in the whole game: the buttons
// reach the store channel, and each guide gives way to what its copy opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Driver.h"
#include "engine/Scene.h"
#include "menu/RbtnsHGG.h"
#include "online/ForInApp.h"
#include "platform/Platform.h"
#include "shell/DialogController.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"

namespace {

const char* Shots() { return std::getenv("QUORVANE_SHOTS"); }

app::DriverOptions Drawn(bool guides = false) {
  app::DriverOptions o;
  o.draw = Shots() != nullptr;
  o.drawEveryFrame = false;
  o.menuGuides = guides;
  return o;
}

void Shot(app::Driver& h, const char* name) {
  if (Shots()) h.screenshot(std::string(Shots()) + "/" + name);
}

constexpr const char* kPrompt = "Canvas/NewVersionPanel/BackNewVersion";

// Updating opens the store's page and frees the window list, the prompt staying for the
// player's return; "later" then closes it.
TEST(MenuPrompts, NewVersionUpdateThenLater) {
  app::Driver h(Drawn());
  ASSERT_TRUE(h.start());
  Prefs::set(keys::NewVersion, true);
  ASSERT_TRUE(h.press("Canvas/MainPage/BtnStartGame"));
  h.run(0.8f);
  ASSERT_TRUE(h.ready(std::string(kPrompt) + "/BtnUpdate"));
  Shot(h, "prompt_new_version.png");
  const auto& started = plat::Platform::get().intents.started();
  const std::size_t before = started.size();
  ASSERT_TRUE(h.press(std::string(kPrompt) + "/BtnUpdate"));
  ASSERT_EQ(started.size(), before + 1);
  EXPECT_EQ(started.back().intent.data, ForInApp::UpdateIntent(int(build::Store)).data);
  EXPECT_TRUE(h.showing(kPrompt));
  EXPECT_FALSE(DialogController::instance->IsOpen(h.find(kPrompt)));
  h.run(0.5f);
  ASSERT_TRUE(h.press(std::string(kPrompt) + "/BtnNoUpdate"));
  h.run(0.8f);
  EXPECT_FALSE(h.showing("Canvas/NewVersionPanel"));
  EXPECT_TRUE(DialogController::instance->windowOpend.empty());
}

// The game screen's options hold its rating and channel buttons: each opens its page and
// stores its flag, whose one-time reward then follows.
TEST(MenuPrompts, GameOptionsRateAndChannel) {
  app::Driver h(Drawn());
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.press("Canvas/MainPage/BtnStartGame"));
  h.run(1);
  ASSERT_TRUE(h.press("Canvas/Menu/MainScene/Panel/Fasl1"));
  h.run(1.5f);
  ASSERT_TRUE(h.pressLevel(1));
  h.run(1.5f);
  const auto& started = plat::Platform::get().intents.started();
  struct Case {
    const char* button;
    std::string data;
    keys::Key<bool> flag;
  } cases[] = {{"BtnSabtNazar", ForInApp::RateIntent(int(build::Store)).data, keys::SabtNazar},
               {"BtnTelegram", std::string(build::TelegramLink), keys::Telegram}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(h.press("Canvas/GameScene/TopBar/BtnOptions"));
    h.run(0.8f);
    const std::size_t before = started.size();
    ASSERT_TRUE(h.press(std::string("Canvas/OptionPanelG/BackSettingMenu/") + c.button));
    ASSERT_EQ(started.size(), before + 1);
    EXPECT_EQ(started.back().intent.data, c.data);
    h.run(1.5f);
    EXPECT_TRUE(Prefs::get(c.flag));
    ASSERT_TRUE(h.press("Canvas/OptionPanelG/BackSettingMenu/BtnClose"));
    h.run(0.8f);
  }
}

TEST(MenuPrompts, RateOpensTheStoresRatingPage) {
  app::Driver h(Drawn());
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.press("Canvas/MainPage/BtnStartGame"));
  h.run(1);
  PanelShowAndHideAnimation::instance->ShowPanel(h.find("Canvas/SabtNazarPmPanel/BackSabteNazarEndFasl"));
  h.run(0.8f);
  Shot(h, "prompt_rate.png");
  const auto& started = plat::Platform::get().intents.started();
  const std::size_t before = started.size();
  ASSERT_TRUE(h.press("Canvas/SabtNazarPmPanel/BackSabteNazarEndFasl/BtnSabtNazar"));
  EXPECT_TRUE(Prefs::get(keys::SabtNazar));
  ASSERT_EQ(started.size(), before + 1);
  EXPECT_EQ(started.back().intent.data, ForInApp::RateIntent(int(build::Store)).data);
  EXPECT_FALSE(h.showing("Canvas/SabtNazarPmPanel"));
}

}  // namespace
