// The coins panel on a device that has no invite code yet: the code is asked for first (the
// loading overlay up), and the panel opens once it has arrived, from the game screen and from
// the chapter map, over verified HTTPS to the running server. With the server down the player
// is told so and nothing stays on the window list.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "online/ForInApp.h"
#include "online/SaveInDb.h"
#include "shell/DialogController.h"
#include "shell/MessageBox.h"
#include "shell/Prefs.h"
#include "tests/e2e/Harness.h"
#include "tests/support/ServerProcess.h"

namespace {

using e2e::Await;

constexpr const char* kPanel = "Canvas/BuyPanel/BackGroundBuy";
constexpr const char* kBox = "Canvas/MessageBoxPanel/BackMessageBox";
constexpr const char* kBoxButton = "Canvas/MessageBoxPanel/BackMessageBox/CenterBtn";

}  // namespace

TEST(CoinsPanelPlay, TheInviteCodeComesFirst) {
  testsupport::ServerProcess server;
  ASSERT_TRUE(server.ok());
  struct Case {
    const char* name;
    bool inGame, serverUp;
    const char* counter;  // nullptr: the second opener, ForInApp's
  } cases[] = {
      {"game screen", true, true, "Canvas/GameScene/TopBar/CoinCounter"},
      {"chapter map", false, true, "Canvas/Menu/MenuTopBar/CoinCounter"},
      {"server down", true, false, "Canvas/GameScene/TopBar/CoinCounter"},
      {"second opener", true, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::DriverOptions o;
    if (c.serverUp) {
      e2e::UseServer(o, server);
    } else {
      o.webHost = "127.0.0.1:1";  // nothing listens there
      o.caBundle = server.caFile();
    }
    app::Driver h(o);
    ASSERT_TRUE(h.start());
    h.run(1);
    if (c.inGame) {
      h.startLevel(1);
    } else {
      ASSERT_TRUE(h.press("Canvas/MainPage/BtnStartGame"));
    }
    h.run(1.5f);
    ASSERT_FALSE(Prefs::has(keys::InviteCodeDevice));
    if (c.counter) {
      ASSERT_TRUE(h.press(c.counter));
    } else {
      ForInApp::instance->ShowBuyPanel();
      h.step();
    }
    EXPECT_TRUE(h.showing("Canvas/Loading"));
    EXPECT_FALSE(h.showing(kPanel));
    DialogController* dc = DialogController::instance;
    if (c.serverUp) {
      ASSERT_TRUE(Await(h, [&] { return h.ready(kPanel); }));
      EXPECT_FALSE(Prefs::get(keys::InviteCodeDevice).empty());
      EXPECT_EQ(SaveInDb::instance->InviteCodeDevice, Prefs::get(keys::InviteCodeDevice));
      EXPECT_EQ(SaveInDb::instance->BtnClick, "");
      EXPECT_FALSE(h.showing("Canvas/Loading"));
      ASSERT_EQ(dc->windowOpend.size(), 1u);
      EXPECT_EQ(dc->windowOpend[0].get(), h.find(kPanel));
      ASSERT_TRUE(h.press(std::string(kPanel) + "/BtnClose"));
    } else {
      ASSERT_TRUE(Await(h, [&] { return h.ready(kBox) && h.showing(kBoxButton); }));
      EXPECT_EQ(MessageBox::Instance->Message(), SaveInDb::kNoServer);
      EXPECT_FALSE(h.showing("Canvas/Loading"));
      EXPECT_FALSE(h.showing(kPanel));
      EXPECT_EQ(SaveInDb::instance->BtnClick, "");
      ASSERT_TRUE(h.press(kBoxButton));
    }
    h.run(1);
    EXPECT_TRUE(dc->windowOpend.empty());
    EXPECT_FALSE(dc->windowShow);
  }
}
