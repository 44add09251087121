// Two devices and one running server over verified HTTPS: the first gets its invite code,
// the second enters it on its first launch and is paid, the first's next poll pays the
// inviter; a gift code made through the control endpoint pays once and is refused after.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/Driver.h"
#include "engine/Widgets.h"
#include "online/SaveInDb.h"
#include "online/TimeManager.h"
#include "shell/CoinManager.h"
#include "shell/MessageBox.h"
#include "shell/Prefs.h"
#include "tests/e2e/Harness.h"
#include "tests/support/ServerProcess.h"

namespace {

using e2e::Await;

// Options for one device of the play. The same folder given again with the file store on makes a
// later driver the same device relaunched, keeping what the earlier run stored; invite is true
// only for the device that is to enter a code.
app::DriverOptions Device(const testsupport::ServerProcess& server, const std::string& folder, bool invite) {
  app::DriverOptions o;
  e2e::UseServer(o, server);
  o.fileStore = true;
  o.dataFolder = folder;
  o.inviteEntry = invite;
  return o;
}

const char kBox[] = "Canvas/MessageBoxPanel/BackMessageBox";
const char kBoxButton[] = "Canvas/MessageBoxPanel/BackMessageBox/CenterBtn";

// One temporary folder per device, owned for the whole test so that device a can be launched twice
// on the same data.
struct Folders {
  std::string a, b;
  Folders() {
    // Writable arrays, not pointers to literals, because mkdtemp replaces the XXXXXX in place.
    char ta[] = "/tmp/quorvane-device-a-XXXXXX", tb[] = "/tmp/quorvane-device-b-XXXXXX";
    a = ::mkdtemp(ta) ? ta : "";
    b = ::mkdtemp(tb) ? tb : "";
  }
  ~Folders() {
    // The error_code overload reports a failed removal through ec, so nothing is thrown out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(a, ec);
    std::filesystem::remove_all(b, ec);
  }
};

}  // namespace

// Three launches run one after another, each in its own block so that its driver is gone before
// the next starts and the instance pointers are read anew. The server and the folders are declared
// first and so outlive every driver.
TEST(BackendPlay, TwoDevicesInviteAndAGiftCode) {
  testsupport::ServerProcess server;
  ASSERT_TRUE(server.ok());
  Folders dirs;
  std::string codeA;
  {
    app::Driver a(Device(server, dirs.a, false));
    ASSERT_TRUE(a.start());
    SaveInDb* db = SaveInDb::instance;
    ASSERT_TRUE(db);
    db->CreateInviteCod();  // as the invite-friends button asks for it
    ASSERT_TRUE(Await(a, [&] { return !db->InviteCodeDevice.empty(); }));
    // Copied into the outer string, since device b needs the code after this driver has ended.
    codeA = db->InviteCodeDevice;
    EXPECT_EQ(Prefs::get(keys::InviteCodeDevice), codeA);
  }
  // Checked before substr(4) below, which throws on a string shorter than four characters.
  ASSERT_EQ(codeA.size(), 11u);
  {
    app::Driver b(Device(server, dirs.b, true));
    ASSERT_TRUE(b.start());
    b.run(1.0f);
    ASSERT_TRUE(b.showing("Canvas/InsertInviteCode/BackInvite"));
    const int before = CoinManager::instance->Coins();
    ASSERT_TRUE(b.press("Canvas/InsertInviteCode/BackInvite/InputInvite"));
    // The code is entered untidily, in capitals with a stray mark: Quor1234567 would be typed as
    // QUOR!1234567, and the payment below requires it to be accepted.
    SaveInDb::instance->txtInviteCod->typeText("QUOR" + std::string("!") + codeA.substr(4));
    ASSERT_TRUE(b.press("Canvas/InsertInviteCode/BackInvite/BtnSabt"));
    ASSERT_TRUE(Await(b, [&] { return CoinManager::instance->Coins() == before + 80; }))
        << CoinManager::instance->Coins() << " " << MessageBox::Instance->Message();
    ASSERT_TRUE(Await(b, [&] { return b.showing(kBoxButton); }));
    EXPECT_EQ(MessageBox::Instance->Message(), "شما با کد دعوت وارد بازی شدید\nجایزه شما");
    ASSERT_TRUE(b.press(kBoxButton));
    b.run(1.0f);
    EXPECT_EQ(Prefs::get(keys::InsertInviteCode), "Insert");
    EXPECT_FALSE(b.showing("Canvas/InsertInviteCode/BackInvite"));
  }
  // Five uses, so the refusal at the end cannot come from a code used up by its single redemption.
  ASSERT_EQ(server.control("giftcode", "code=Yalda_1403&coins=150&uses=5").status, 200);
  {
    app::Driver a(Device(server, dirs.a, false));
    ASSERT_TRUE(a.start());
    const int before = CoinManager::instance->Coins();
    // The menu's poll: one invitee, 70 coins, stored at once; the gift code is offered.
    ASSERT_TRUE(Await(a, [&] { return Prefs::get(keys::CounterCod) == 1; }));
    // No step runs between the wait and this check, so the coins must be stored by the time the
    // counter reads 1.
    EXPECT_EQ(CoinManager::instance->Coins(), before + 70);
    ASSERT_TRUE(Await(a, [&] { return a.showing(kBoxButton); }));
    EXPECT_EQ(MessageBox::Instance->Message(), "1 نفر با کد دعوت شما وارد بازی شدند\nجایزه شما");
    ASSERT_TRUE(a.press(kBoxButton));
    a.run(1.0f);

    ASSERT_TRUE(Await(a, [&] { return TimeManager::instance && TimeManager::instance->TimeResaveFromNet; }));
    ASSERT_TRUE(a.showing("Canvas/MainPage/BtnCodeHadye"));
    ASSERT_TRUE(a.press("Canvas/MainPage/BtnCodeHadye"));
    a.run(0.8f);
    ASSERT_TRUE(a.press("Canvas/CodeHadyePanel/BackCodeHadye/InputCodeHadye"));
    // Typed in lower case although the code was made as Yalda_1403; it must still pay, for 70 +
    // 150 = 220 coins over the start.
    SaveInDb::instance->InputCodeHadye->typeText("yalda_1403");
    ASSERT_TRUE(a.press("Canvas/CodeHadyePanel/BackCodeHadye/BtnSabt"));
    ASSERT_TRUE(Await(a, [&] { return CoinManager::instance->Coins() == before + 70 + 150; }));
    ASSERT_TRUE(Await(a, [&] { return a.showing(kBoxButton); }));
    ASSERT_TRUE(a.press(kBoxButton));
    // Lets the box close; otherwise the wait for the refusal below could be met by this one.
    a.run(1.0f);
    // Asked directly, past the game, the server still answers with the 150 coins after the
    // redemption, so the refusal that follows is the device's own.
    EXPECT_EQ(server.post("/GamesApk/quorvane/InviteFriends/CodeHadye/CheckCodeHadyeJadid.php",
                          "Code-Post=Yalda_1403")
                  .body,
              "4,150,Yalda_1403");

    // The same code again on this device: refused here.
    SaveInDb::instance->ShowCodeHadyePanel();
    a.run(0.8f);
    SaveInDb::instance->InputCodeHadye->setText("Yalda_1403");
    ASSERT_TRUE(a.press("Canvas/CodeHadyePanel/BackCodeHadye/BtnSabt"));
    ASSERT_TRUE(Await(a, [&] { return a.showing(kBoxButton); }));
    EXPECT_EQ(MessageBox::Instance->Message(), SaveInDb::kGiftUsedHere);
    EXPECT_EQ(CoinManager::instance->Coins(), before + 70 + 150);
  }
}
