// The backend client against a scripted network: the device's code, the invite entry, the
// poll and its rewards, and gift codes, with the message box and wallet the scene builds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/Scenes.h"
#include "engine/Audio.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "online/OnlineBuild.h"
#include "online/SaveInDb.h"
#include "online/Soravind.h"
#include "online/TimeManager.h"
#include "online/VersionGame.h"
#include "platform/FakeTransport.h"
#include "platform/Platform.h"
#include "shell/CoinManager.h"
#include "shell/CoinScoreAnim.h"
#include "shell/DialogController.h"
#include "shell/MessageBox.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/ShellBuild.h"
#include "shell/Ui.h"

using plat::HttpReply;

namespace {

// The fake network files replies and sent requests under the whole address, so this prefix has to
// match what the client builds. With a different prefix the queued replies would go unused and the
// sent counts below would read 0.
const std::string kBase = "https://127.0.0.1:8443/GamesApk/quorvane/InviteFriends/";
std::string U(const std::string& script) { return kBase + script; }
// The body the tests return for a save that succeeded. A save answered "false" also arrives with a
// normal status, yet it counts as refused, so the client has to judge the text and not just the
// delivery.
const char kSaved[] = "اطلاعات با موفقیت ذخیره شد";

// One device with its scene, wallet, message box and scripted network. It installs process-wide
// state (preferences, services, platform, the three instance pointers) and its destructor clears
// part of it, so two of these must not be alive together. The audio backend is declared before the
// scene because members are destroyed in reverse order, which lets it outlive the scene.
struct World {
  eng::NullAudioBackend audio;
  eng::Scene s;
  std::shared_ptr<plat::FakeTransport> fake = std::make_shared<plat::FakeTransport>();
  SaveInDb* db = nullptr;
  TimeManager* time = nullptr;
  CoinManager* wallet = nullptr;
  MessageBox* box = nullptr;
  DialogController* dc = nullptr;
  eng::GameObject* gameScreen = nullptr;

  // There are two hooks because timing matters. beforeStart runs once the preferences are empty
  // and the platform is installed, but before any component exists, so it is the place to seed
  // stored keys. beforeFirstFrame runs when the scene is live and the partner and staff codes are
  // set, but before a frame has passed, so it is the place to replace callbacks.
  explicit World(bool inGame = false, const std::function<void()>& beforeStart = {},
                 const std::function<void(World&)>& beforeFirstFrame = {}) {
    Prefs::useInMemory();
    eng::Services::install(nullptr, &audio);
    SaveInDb::instance = nullptr;
    TimeManager::instance = nullptr;
    VersionGame::instance = nullptr;
    // The process id keeps test processes that run in parallel out of each other's directory.
    // Worlds of one process share the directory.
    auto dir = std::filesystem::temp_directory_path() / ("quorvane-backend-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    plat::Platform::install(std::make_unique<plat::Platform>(plat::Platform::Options{dir.string(), fake}));
    if (beforeStart) beforeStart();
    s.build([&] {
      eng::GameObject* managers = s.create("Managers");
      dc = managers->add<DialogController>();
      managers->add<PanelShowAndHideAnimation>();
      auto* menu = managers->add<ScrollMenu>();
      eng::GameObject* canvas = app::makeCanvas(s);
      buildWallet(canvas, managers);
      wallet = s.findComponent<CoinManager>(true);
      gameScreen = ui::fill(canvas, "GameScene");
      menu->GameScene = gameScreen;
      gameScreen->setActive(inGame);
      buildOnline(managers);
      buildOnlinePanels(canvas, managers);
      dc->Loading = ui::fill(canvas, "Loading");
      dc->Loading->setActive(false);
      buildMessageBox(canvas, managers);
      box = s.findComponent<MessageBox>(true);
      db = s.findComponent<SaveInDb>(true);
      time = s.findComponent<TimeManager>(true);
    });
    s.setLive();
    // Partner codes are given in their cleaned form, since that is what an entry is turned into:
    // "QUOR_Alpha" becomes "Quor_alpha" and earns 300 coins, where an ordinary friend's code earns
    // 80.
    db->partnerCodes = {"Quor_alpha", "Quor_beta"};
    db->staffDeviceCode = "Quor7777777";
    // Tests start the poll themselves.
    if (eng::GameObject* poll = s.findByName("BackendPoll", true)) poll->setActive(false);
    if (beforeFirstFrame) beforeFirstFrame(*this);
    // Five frames pass here before the test body starts, enough for the client to load a stored
    // code. Whatever must be in place by then belongs in one of the hooks.
    run(0.05f);
  }
  ~World() {
    SaveInDb::instance = nullptr;
    TimeManager::instance = nullptr;
    VersionGame::instance = nullptr;
    eng::Services::install(nullptr, nullptr);
  }
  // Time is simulated in frames of 0.01 s, and the platform is polled after each step so that
  // network replies advance along with the scene. Adding 0.5 before the cast rounds to the nearest
  // frame: 0.7 / 0.01f may land just under 70 and would otherwise lose a frame.
  void run(float seconds) {
    for (int i = 0; i < int(seconds / 0.01f + 0.5f); ++i) {
      s.step(0.01f);
      plat::Platform::get().poll();
    }
  }
  // Gives an empty string while the box is hidden, so "" in an expectation means that no box is on
  // show, even if the box still holds the text of an earlier message.
  std::string message() const { return box->rectTransformBackMessageBox->showing() ? box->Message() : ""; }
  std::size_t sent(const std::string& script) const { return fake->sentTo(U(script)).size(); }
  std::string field(const std::string& script, std::size_t i, std::size_t f = 0) const {
    auto v = fake->sentTo(U(script));
    return i < v.size() && f < v[i].fields.size() ? v[i].fields[f].second : "<none>";
  }
  // Reads the reward lines as pairs of count and coins for each one, so {3, 70} stands for 210
  // coins. Only the first scoreCount entries are read, because the count and not the size of
  // coinScore says how many belong to the current message.
  std::vector<std::pair<int, int>> rows() const {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < box->scoreCount; ++i) {
      auto* a = box->coinScore[std::size_t(i)]->get<CoinScoreAnim>();
      out.push_back({a->count, a->score});
    }
    return out;
  }
  int total() const { return box->sumCoinScore->get<CoinScoreAnim>()->score; }
  void closeBox() { box->centerBtn->onClick.invoke(); }
};

}  // namespace

// The cleaner drops punctuation but keeps underscores and spaces, and makes the first character
// upper case and the rest lower case. A leading space therefore takes the first place, and the Q
// after it ends up small. Gift codes lose their punctuation too but keep their letter case.
TEST(InviteCode, EnteredCodesAreCleanedToTheServersForm) {
  struct Case {
    const char* typed;
    const char* cleaned;
  } cases[] = {
      {"QUOR12@34,56!", "Quor123456"},   {"quor_ALPHA", "Quor_alpha"}, {" Quor1234567", " quor1234567"},
      {"q(u)o#r{1}~<2>%=`3$&'/?", "Quor123"}, {"", ""},                {"@@", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SaveInDb::CleanInviteCode(c.typed), c.cleaned) << c.typed;
  EXPECT_EQ(SaveInDb::CleanGiftCode("No@wRuz_1404!"), "NowRuz_1404");
}

// Plays two runs of the game. The first has no code, asks the server and stores the answer, whose
// fields are the code, the already-invited flag and the invitee count. The second finds the stored
// code and sends nothing at all.
TEST(InviteCode, FirstRequestStoresTheCodeAndALaterRunLoadsIt) {
  {
    World w;
    w.fake->queue(U("CreateInviteCod.php"), HttpReply::ok("Quor1234567,0,2"));
    // The name of the button that led here is remembered while the code is fetched and must be
    // empty again once the reply has been handled.
    w.db->BtnClick = "BuyPanel";
    w.db->CreateInviteCod();
    EXPECT_TRUE(w.dc->Loading->showing());
    w.run(0.1f);
    EXPECT_EQ(w.field("CreateInviteCod.php", 0), plat::Platform::get().deviceId());
    EXPECT_EQ(Prefs::get(keys::InviteCodeDevice), "Quor1234567");
    EXPECT_EQ(w.db->CounterCod, 2);
    EXPECT_FALSE(w.dc->Loading->showing());
    EXPECT_EQ(w.db->BtnClick, "");
  }
  int reviews = 0;
  // The stored code equals the staff device's code, so loading it starts the review. That already
  // happens in the constructor's own frames, which is why the counter is hooked in before the
  // first frame; set afterwards, it would miss the call.
  World w(false, [] { Prefs::set(keys::InviteCodeDevice, std::string("Quor7777777")); },
          [&](World& w) { w.db->startReview = [&] { ++reviews; }; });
  w.run(0.1f);
  w.db->InviteCodeDevice.clear();  // loaded again: still one review
  w.run(0.1f);
  EXPECT_EQ(w.db->InviteCodeDevice, "Quor7777777");
  EXPECT_EQ(reviews, 1);  // the staff's device, once per run
  EXPECT_EQ(w.fake->sent().size(), 0u);
}

// A code reply needs exactly three fields, a code that begins with a capital Q and has no space in
// it, and readable numbers. Each string breaks one of these rules or is no such reply at all. The
// invite entry is waiting for the code, so it has to end as well: no friend is looked up, nothing
// is stored, and the loading overlay goes away.
TEST(InviteCode, AMalformedCodeReplyIsAServerFailure) {
  const char* replies[] = {"", "Quor1234567,0", "Quor1234567,0,2,9", "Quor1234567,x,2", "Quor1234567,0,",
                           "<html>error</html>", "quor1234567,0,0", "Quor12 34,0,0", "false"};
  for (const char* r : replies) {
    World w;
    w.fake->queue(U("CreateInviteCod.php"), HttpReply::ok(r));
    w.db->txtInviteCod->setText("Quor2222222");
    w.db->SabteInviteCode();
    w.run(1.0f);
    EXPECT_FALSE(Prefs::has(keys::InviteCodeDevice)) << r;
    EXPECT_EQ(w.db->InviteCodeDevice, "") << r;
    EXPECT_FALSE(w.dc->Loading->showing()) << r;
    EXPECT_EQ(w.message(), SaveInDb::kNoServer) << r;
    EXPECT_EQ(w.sent("SearchInviteCod.php"), 0u) << r;
    EXPECT_FALSE(w.db->inviteEntryRunning()) << r;
  }
}

// Follows the full chain: own code, friend's record, own record, the friend's new count, the mark
// that this device has entered a code, and last the payment. The payment hangs on the mark, so a
// lost connection, an HTTP 500 and a "false" for SaveUsedCod pay nothing alike.
TEST(InviteEntry, AFriendsCodePaysOnceTheMarkIsSaved) {
  struct Case {
    const char* entered;
    bool markSaved;
    int paid;
    HttpReply markReply = HttpReply::ok(kSaved);
  } cases[] = {{"Quor2222222", true, 80},
               {"QUOR_Alpha", true, 300},
               {"quor_beta", true, 300},
               {"Quor2222222", false, 0, HttpReply::failure("reset")},
               {"Quor2222222", false, 0, HttpReply::withStatus(500)},
               {"Quor2222222", false, 0, HttpReply::ok("false")}};
  for (const auto& c : cases) {
    World w;
    // The last argument delays the reply, which keeps the chain running long enough for the edits
    // and repeated submits further down to fall in the middle of it.
    w.fake->queue(U("CreateInviteCod.php"), HttpReply::ok("Quor1111111,0,0"), 2);
    std::string friendCode = SaveInDb::CleanInviteCode(c.entered);
    w.fake->queue(U("SearchInviteCod.php"), HttpReply::ok(friendCode + ",4,0"), 2);
    w.fake->queue(U("SearchInviteCod.php"), HttpReply::ok("Quor1111111,0,0"), 2);
    w.fake->always(U("SaveInvite.php"), HttpReply::ok(kSaved));
    w.fake->queue(U("SaveUsedCod.php"), c.markReply, 2);
    const int before = w.wallet->Coins();
    w.db->txtInviteCod->setText(c.entered);
    w.db->SabteInviteCode();
    EXPECT_EQ(w.db->txtInviteCod->text(), friendCode);
    // Editing the field or submitting again while it runs changes nothing.
    w.run(0.02f);
    // This is the device's own code, which would be refused if the chain read the field again. The
    // request counts and the looked-up code below show that it works with the code taken at the
    // first submit.
    w.db->txtInviteCod->setText("Quor1111111");
    w.db->SabteInviteCode();
    w.run(0.1f);
    w.db->txtInviteCod->setText("Quor9999999");
    w.db->SabteInviteCode();
    w.run(0.3f);
    EXPECT_EQ(w.sent("CreateInviteCod.php"), 1u) << c.entered;
    ASSERT_EQ(w.sent("SearchInviteCod.php"), 2u) << c.entered;
    EXPECT_EQ(w.field("SearchInviteCod.php", 0), friendCode);
    EXPECT_EQ(w.field("SearchInviteCod.php", 1), "Quor1111111");
    // The friend's record came back with a count of 4, and the client sends the new total, 4 + 1 =
    // 5, rather than an increment.
    EXPECT_EQ(w.field("SaveInvite.php", 0, 1), "5");
    EXPECT_EQ(w.field("SaveUsedCod.php", 0, 1), "1");
    // Stored before any coin flies.
    EXPECT_EQ(w.wallet->Coins(), before + c.paid) << c.entered;
    w.run(1.0f);
    if (c.markSaved) {
      EXPECT_EQ(w.message(), "شما با کد دعوت وارد بازی شدید\nجایزه شما");
      EXPECT_EQ(w.rows(), (std::vector<std::pair<int, int>>{{1, c.paid}}));
      EXPECT_EQ(w.total(), c.paid);
      w.run(4.0f);
      w.closeBox();
      EXPECT_EQ(Prefs::get(keys::InsertInviteCode), "Insert");
    } else {
      EXPECT_EQ(w.message(), SaveInDb::kNoServer);
      // With no stored "Insert" the entry still counts as open, so the player can try again after
      // the failure.
      EXPECT_FALSE(Prefs::has(keys::InsertInviteCode));
    }
    EXPECT_EQ(w.wallet->Coins(), before + c.paid);
    EXPECT_FALSE(w.db->inviteEntryRunning());
  }
}

// Each row stops the chain at a different point, and lookupsSent shows where. The own code and the
// already-invited flag are settled from the code reply alone, so 0 lookups go out; an unknown
// friend is found out by the first lookup and a missing own record by the second. No row gets as
// far as SaveUsedCod.
TEST(InviteEntry, RefusalsLeaveThePanelOpen) {
  struct Case {
    const char* name;
    std::string entered, codeReply;
    std::vector<std::string> lookups;
    std::string message;
    std::size_t lookupsSent;
  } cases[] = {
      {"own code", "Quor1111111", "Quor1111111,0,0", {}, SaveInDb::kBadInvite, 0},
      {"already invited, unknown code", "Quor5555555", "Quor1111111,1,0", {}, SaveInDb::kAlreadyInvited, 0},
      {"unknown friend", "Quor5555555", "Quor1111111,0,0", {"false"}, SaveInDb::kBadInvite, 1},
      {"own record missing", "Quor5555555", "Quor1111111,0,0", {"Quor5555555,3,0", "false"}, SaveInDb::kBadInvite, 2},
      {"unreadable count", "Quor5555555", "Quor1111111,0,0", {"Quor5555555,x"}, "", 1},
  };
  for (const auto& c : cases) {
    World w;
    w.fake->queue(U("CreateInviteCod.php"), HttpReply::ok(c.codeReply));
    for (const auto& l : c.lookups) w.fake->queue(U("SearchInviteCod.php"), HttpReply::ok(l));
    w.fake->always(U("SaveInvite.php"), HttpReply::ok(kSaved));
    w.db->InsertInviteCode->setActive(true);
    w.db->txtInviteCod->setText(c.entered);
    w.db->SabteInviteCode();
    w.run(1.0f);
    EXPECT_EQ(w.message(), c.message) << c.name;
    EXPECT_EQ(w.sent("SearchInviteCod.php"), c.lookupsSent) << c.name;
    EXPECT_EQ(w.sent("SaveUsedCod.php"), 0u) << c.name;
    EXPECT_TRUE(w.db->InsertInviteCode->showing()) << c.name;
    EXPECT_FALSE(w.db->inviteEntryRunning()) << c.name;
  }
}

// Text left in the field is no request to submit it. The code arrives while another button is
// remembered, so the entry must not go on to a lookup, and the remembered button is cleared all
// the same.
TEST(InviteCode, TheMenuResumesOnlyTheCoinsPanelAndTheInviteEntry) {
  World w;
  w.fake->queue(U("CreateInviteCod.php"), HttpReply::ok("Quor1111111,0,0"));
  w.db->txtInviteCod->setText("Quor2222222");  // left in the field from an earlier try
  w.db->BtnClick = "suggest";
  w.db->CreateInviteCod();
  w.run(1.0f);
  EXPECT_EQ(w.sent("SearchInviteCod.php"), 0u);
  EXPECT_EQ(w.message(), "");
  EXPECT_EQ(w.db->BtnClick, "");
}

// A reply has one of two shapes. The long one has six fields: invitees, approved suggestions,
// message, gift uses, gift coins and gift code. The short one is "false" directly followed by the
// first three, with or without a trailing comma. In the short shape SLower equals the code stored
// on the device, here "last"; in the long one it is the offered code in lower case.
TEST(Poll, RepliesAreReadFieldByField) {
  struct Case {
    const char* reply;
    bool ok;
    int counter = 0, suggested = 0;
    const char* message = "";
    int count = 0, coins = 0;
    const char* lower = "";
  } cases[] = {
      {"12,0,سلام,5,250,Nowruz_1404", true, 12, 0, "سلام", 5, 250, "nowruz_1404"},
      {"12,0,,,,Gift1", true, 12, 0, "", 0, 0, "gift1"},
      {"false12,0,", true, 12, 0, "", 0, 0, "last"},
      {"false12,0,,", true, 12, 0, "", 0, 0, "last"},
      {"false3,4,hi", true, 3, 4, "hi", 0, 0, "last"},
      {"false", false},
      {"false12,0", false},
      {"false12,x,", false},
      {"fail12,0,", false},
      {"", false},
      {"12,0,m", false},
      {"x,0,m,1,2,c", false},
      {"12,0,m,a,2,c", false},
      {"1,2,3,4,5,6,7", false},
  };
  for (const auto& c : cases) {
    World w(false, [] { Prefs::set(keys::CodeHadye, std::string("last")); });
    // A marker that no accepted reply here produces. "false12,x," starts with a readable 12, so a
    // parser that assigned fields as it went would leave 12 behind; the -1 that remains shows that
    // a refused reply changes nothing.
    w.db->CounterCod = -1;
    EXPECT_EQ(w.db->ApplyAllNeeded(c.reply), c.ok) << c.reply;
    if (!c.ok) {
      EXPECT_EQ(w.db->CounterCod, -1) << c.reply;
      continue;
    }
    EXPECT_EQ(w.db->CounterCod, c.counter) << c.reply;
    EXPECT_EQ(w.db->SuggestedCount, c.suggested) << c.reply;
    EXPECT_EQ(w.db->Message0, c.message) << c.reply;
    EXPECT_EQ(w.db->CountHadye, c.count) << c.reply;
    EXPECT_EQ(w.db->CoinHadye, c.coins) << c.reply;
    EXPECT_EQ(w.db->SLower, c.lower) << c.reply;
  }
}

// The price depends on the invitee's place in the order: 70 coins for the 1st to 5th, 80 up to the
// 15th, 90 up to the 30th, 100 up to the 50th and 110 beyond. From 3 to 20 that is 2 at 70, 10 at
// 80 and 5 at 90, so 140 + 800 + 450 = 1390. A tier without new invitees gives no row.
TEST(Poll, InviterRewardTiers) {
  using Rows = std::vector<std::pair<int, int>>;
  struct Case {
    int previous, total;
    Rows rows;
    int sum;
  } cases[] = {
      {3, 20, {{2, 70}, {10, 80}, {5, 90}}, 1390},
      {49, 60, {{1, 100}, {10, 110}}, 1200},
      {0, 5, {{5, 70}}, 350},
      {15, 16, {{1, 90}}, 90},
      {0, 51, {{5, 70}, {10, 80}, {15, 90}, {20, 100}, {1, 110}}, 350 + 800 + 1350 + 2000 + 110},
  };
  for (const auto& c : cases) {
    Rows rows = SaveInDb::InviterRows(c.previous, c.total);
    EXPECT_EQ(rows, c.rows) << c.previous << ".." << c.total;
    int sum = 0;
    for (auto [n, coins] : rows) sum += n * coins;
    EXPECT_EQ(sum, c.sum);
  }
}

// The reply reports 3 invitees and 4 approved suggestions. The invitee reward is paid only in the
// menu and only after the device's own invite entry is done.
TEST(Poll, InviterRewardWaitsForTheMenuAndTheOwnEntry) {
  struct Case {
    const char* name;
    bool inserted, inGame;
    bool paid;
  } cases[] = {{"menu, entry done", true, false, true},
               {"game screen", true, true, false},
               {"own entry pending", false, false, false}};
  for (const auto& c : cases) {
    World w(c.inGame, [&] {
      Prefs::set(keys::InviteCodeDevice, std::string("Quor1111111"));
      if (c.inserted) Prefs::set(keys::InsertInviteCode, std::string("Insert"));
    });
    w.fake->always(U("CheckAllNeeded.php"), HttpReply::ok("false3,4,"));
    w.fake->always(U("SaveSuggestCount.php"), HttpReply::ok(kSaved));
    const int before = w.wallet->Coins();
    w.db->CallGetAllNeeded();
    w.run(0.05f);
    EXPECT_EQ(w.wallet->Coins(), before + (c.paid ? 210 : 0)) << c.name;
    // The count is stored together with the payment. While the reward has to wait, the key stays
    // absent, so the same 3 invitees are still due at a later poll.
    EXPECT_EQ(Prefs::has(keys::CounterCod), c.paid) << c.name;
    EXPECT_EQ(w.sent("SaveSuggestCount.php"), 0u) << c.name;  // the chain waits with it
    w.run(1.0f);
    if (c.paid) {
      EXPECT_EQ(w.message(), "3 نفر با کد دعوت شما وارد بازی شدند\nجایزه شما");
      EXPECT_EQ(w.rows(), (std::vector<std::pair<int, int>>{{3, 70}}));
      EXPECT_EQ(w.total(), 210);
      EXPECT_EQ(Prefs::get(keys::CounterCod), 3);
      w.run(4.0f);
      w.closeBox();
      w.run(1.0f);
      // The same counts again: no new invitee, so the suggestions come next.
      w.db->CallGetAllNeeded();
      w.run(1.0f);
      // The second poll finds 3 invitees stored and 3 reported, so it moves on to the suggestions:
      // 4 at 10 coins are 40, on top of the 210 already paid.
      EXPECT_EQ(w.wallet->Coins(), before + 210 + 40);
      EXPECT_EQ(w.message(), "4 کلمه پیشنهادی شما تأیید شد\nجایزه شما");
      EXPECT_EQ(w.rows(), (std::vector<std::pair<int, int>>{{4, 10}}));
      ASSERT_EQ(w.sent("SaveSuggestCount.php"), 1u);
      // Sending 0 clears the approved suggestions on the server; without it the next poll would
      // report the same 4 again.
      EXPECT_EQ(w.field("SaveSuggestCount.php", 0, 1), "0");
    } else {
      EXPECT_EQ(w.message(), "") << c.name;
    }
  }
}

// The steps run in order: the message is cleared on the server first, and the version is reported
// after that. The version is stored on the device only when the server accepts it, so a refusal or
// a lost connection leaves the key absent.
TEST(Poll, StaffMessageThenTheVersionReport) {
  struct Case {
    const char* name;
    HttpReply versionReply;
    bool stored;
  } cases[] = {{"accepted", HttpReply::ok(kSaved), true},
               {"refused", HttpReply::ok("false"), false},
               {"failed", HttpReply::failure("reset"), false}};
  for (const auto& c : cases) {
    World w(false, [] {
      Prefs::set(keys::InviteCodeDevice, std::string("Quor1111111"));
      Prefs::set(keys::InsertInviteCode, std::string("Insert"));
    });
    w.db->LastVersion = "1.0.0";
    w.db->SaveLastVersion = true;
    w.fake->queue(U("CheckAllNeeded.php"), HttpReply::ok("false0,0,خوش آمدید"));
    w.fake->queue(U("SaveMessage.php"), HttpReply::ok(kSaved), 3);
    w.fake->queue(U("SaveVersionName.php"), c.versionReply);
    w.db->CallGetAllNeeded();
    // The reply to SaveMessage is delayed, so at this moment the clearing is still under way and a
    // version report sent too early would be caught.
    w.run(0.03f);
    EXPECT_EQ(w.sent("SaveVersionName.php"), 0u);  // after the message is cleared
    w.run(1.0f);
    EXPECT_EQ(w.message(), "خوش آمدید") << c.name;
    EXPECT_EQ(w.field("SaveMessage.php", 0, 1), "");
    EXPECT_EQ(w.field("SaveVersionName.php", 0, 1), "1.0.0");
    EXPECT_EQ(Prefs::has(keys::LastVersion), c.stored) << c.name;
  }
}

namespace {

// Sets the version that the gift-code check compares against. With an empty one, as before the
// first server answer, a code is refused without a request.
void SetLatest(World& w, const std::string& version) { w.time->_currentVersion = version; }

// Goes through the panel as a player would. The panel gets 0.7 s to open before the code is typed,
// and the last second covers the check, the report of the uses left and the message box.
void Submit(World& w, const std::string& code) {
  w.db->ShowCodeHadyePanel();
  w.run(0.7f);
  w.db->InputCodeHadye->setText(code);
  w.db->SabtCodeHadye();
  w.run(1.0f);
}

}  // namespace

// Replies carry the uses left, the coins and the code. The device stores only the last redeemed
// code, in lower case, so GIFTA is refused locally right after GiftA but GiftA is asked about
// again once GiftB has replaced it. The payments add up to 200 + 50 + 200 = 450.
TEST(GiftCode, CodesABAAndTheLastUse) {
  World w;
  SetLatest(w, "100");
  w.fake->always(U("CodeHadye/SaveCodeHadyeCount.php"), HttpReply::ok(kSaved));
  w.fake->queue(U("CodeHadye/CheckCodeHadyeJadid.php"), HttpReply::ok("5,200,GiftA"));
  w.fake->queue(U("CodeHadye/CheckCodeHadyeJadid.php"), HttpReply::ok("1,50,GiftB"));
  w.fake->queue(U("CodeHadye/CheckCodeHadyeJadid.php"), HttpReply::ok("4,200,GiftA"));
  const int before = w.wallet->Coins();

  Submit(w, "Gift@A");
  EXPECT_EQ(w.field("CodeHadye/CheckCodeHadyeJadid.php", 0), "GiftA");
  // The server said 5 uses were left, and the client reports 5 - 1 = 4 after redeeming one.
  EXPECT_EQ(w.field("CodeHadye/SaveCodeHadyeCount.php", 0, 1), "4");
  EXPECT_EQ(w.wallet->Coins(), before + 200);
  EXPECT_EQ(Prefs::get(keys::CodeHadye), "gifta");
  // A gift has nothing to count, so its row has a count of 0 and the sum line is switched off.
  EXPECT_EQ(w.rows(), (std::vector<std::pair<int, int>>{{0, 200}}));
  EXPECT_FALSE(w.box->showSumCoinScore);
  EXPECT_FALSE(w.db->CodeHadyePanel->showing());
  w.run(4.0f);
  w.closeBox();

  // Another letter case of the last code: refused here, nothing sent.
  Submit(w, "GIFTA");
  EXPECT_EQ(w.message(), SaveInDb::kGiftUsedHere);
  EXPECT_EQ(w.sent("CodeHadye/CheckCodeHadyeJadid.php"), 1u);
  w.closeBox();
  // A refusal leaves the panel open, unlike a payment, so it has to be closed before Submit opens
  // it afresh.
  w.db->ExitCodeHadyePanel();

  Submit(w, "GiftB");  // its last use: pays and reports 0 left
  EXPECT_EQ(w.field("CodeHadye/SaveCodeHadyeCount.php", 1, 1), "0");
  EXPECT_EQ(w.wallet->Coins(), before + 250);
  w.run(4.0f);
  w.closeBox();

  Submit(w, "GiftA");  // only the last code is remembered: A goes to the server again
  EXPECT_EQ(w.sent("CodeHadye/CheckCodeHadyeJadid.php"), 3u);
  EXPECT_EQ(w.wallet->Coins(), before + 450);
}

// A check reply is believed only for the code asked about, with 0 < coins <= 100,000 and
// 0 <= uses <= 1,000,000; any other reply is a failed check: the server-failure message, the
// panel left open for another try, nothing paid.
TEST(GiftCode, RefusalsAndMalformedReplies) {
  const std::string noServer = SaveInDb::kNoServer;
  // latest is the version set before the submit, sent tells whether a request goes out at all, and
  // panelOpen whether the player can correct the code at once. A used-up code is the one refusal
  // that closes the panel. The HTTP 500 row carries a body that would otherwise pay, so the status
  // has to be looked at before the text.
  struct Case {
    const char* name;
    std::string latest;
    HttpReply reply;
    std::string message;
    bool sent, panelOpen;
    int paid = 0;
  } cases[] = {
      {"no server time yet", "", HttpReply::ok("5,10,G"), SaveInDb::kGiftVersion, false, true},
      {"older version", "999", HttpReply::ok("5,10,G"), SaveInDb::kGiftVersion, false, true},
      {"unknown", "100", HttpReply::ok("false"), SaveInDb::kGiftBad, true, true},
      {"used up", "100", HttpReply::ok("0,10,G"), SaveInDb::kGiftGone, true, false},
      {"failed", "100", HttpReply::failure("reset"), noServer, true, true},
      {"HTTP 500", "100", HttpReply::withStatus(500, "5,10,G"), noServer, true, true},
      {"an HTML page", "100", HttpReply::ok("<html><body>502 Bad Gateway</body></html>"), noServer, true, true},
      {"two fields", "100", HttpReply::ok("5,10"), noServer, true, true},
      {"not a number", "100", HttpReply::ok("x,10,G"), noServer, true, true},
      {"four fields", "100", HttpReply::ok("5,10,G,1"), noServer, true, true},
      {"another code", "100", HttpReply::ok("5,10,Other"), noServer, true, true},
      {"no code", "100", HttpReply::ok("5,10,"), noServer, true, true},
      {"no coins", "100", HttpReply::ok("5,0,G"), noServer, true, true},
      {"empty coins", "100", HttpReply::ok("5,,G"), noServer, true, true},
      {"negative coins", "100", HttpReply::ok("5,-100000000,G"), noServer, true, true},
      {"a billion coins", "100", HttpReply::ok("5,1000000000,G"), noServer, true, true},
      {"coins one above", "100", HttpReply::ok("5,100001,G"), noServer, true, true},
      {"negative uses", "100", HttpReply::ok("-1,10,G"), noServer, true, true},
      {"uses one above", "100", HttpReply::ok("1000001,10,G"), noServer, true, true},
      {"the most coins", "100", HttpReply::ok("1,100000,G"), "", true, false, 100000},
      {"the most uses", "100", HttpReply::ok("1000000,1,G"), "", true, false, 1},
      {"the code in another case", "100", HttpReply::ok("5,10,g"), "", true, false, 10},
  };
  for (const auto& c : cases) {
    World w;
    SetLatest(w, c.latest);
    w.fake->queue(U("CodeHadye/CheckCodeHadyeJadid.php"), c.reply);
    w.fake->always(U("CodeHadye/SaveCodeHadyeCount.php"), HttpReply::ok(kSaved));
    const int before = w.wallet->Coins();
    w.dc->ShowLoading();  // an overlay of the player's, up while the check waits
    Submit(w, "G");
    EXPECT_EQ(w.sent("CodeHadye/CheckCodeHadyeJadid.php"), c.sent ? 1u : 0u) << c.name;
    // Uses are reported only together with a payment, so a refused check does not use up the code.
    EXPECT_EQ(w.sent("CodeHadye/SaveCodeHadyeCount.php"), c.paid ? 1u : 0u) << c.name;
    EXPECT_EQ(w.wallet->Coins(), before + c.paid) << c.name;
    EXPECT_EQ(Prefs::has(keys::CodeHadye), c.paid > 0) << c.name;
    EXPECT_EQ(w.db->CodeHadyePanel->showing(), c.panelOpen) << c.name;
    EXPECT_FALSE(w.db->SabtHadye) << c.name;
    if (c.paid) {
      EXPECT_EQ(w.rows(), (std::vector<std::pair<int, int>>{{0, c.paid}})) << c.name;
    } else {
      EXPECT_EQ(w.message(), c.message) << c.name;
    }
    if (!c.message.empty() || c.paid) {
      EXPECT_FALSE(w.dc->Loading->showing()) << c.name;
    }
  }
}

// The reply is held back so that a second submit and the closing of the panel both happen while
// the check waits. The second submit sends nothing. Closing gives up the redemption: no coins, no
// report and no stored code, which leaves the code open for a later try.
TEST(GiftCode, OneCheckAtATimeAndNothingPaidOnceClosed) {
  World w;
  SetLatest(w, "100");
  w.fake->queue(U("CodeHadye/CheckCodeHadyeJadid.php"), HttpReply::ok("5,10,G"), 20);
  w.db->ShowCodeHadyePanel();
  w.run(0.7f);
  w.db->InputCodeHadye->setText("G");
  w.db->SabtCodeHadye();
  w.db->SabtCodeHadye();
  w.run(0.05f);
  EXPECT_EQ(w.sent("CodeHadye/CheckCodeHadyeJadid.php"), 1u);
  w.db->ExitCodeHadyePanel();
  w.run(1.0f);
  EXPECT_TRUE(w.db->BtnCodeHadye->activeSelf());  // a valid reply still shows the button
  EXPECT_EQ(w.sent("CodeHadye/SaveCodeHadyeCount.php"), 0u);
  EXPECT_FALSE(Prefs::has(keys::CodeHadye));
}

namespace {

// A device whose invite entry is done and whose code is known, polled once.
struct Polled {
  int paid = 0;
  std::string message;
};
// Runs one poll and gives back the coins gained and the message on show after one second. Both are
// read before the box is closed, so a payment made later in the chain is not part of the result.
// If a box came up, it is closed after its coins have had time to fly, which leaves the scene
// ready for another poll.
Polled PollOnce(World& w, const std::string& reply) {
  w.fake->queue(U("CheckAllNeeded.php"), HttpReply::ok(reply));
  w.fake->always(U("SaveSuggestCount.php"), HttpReply::ok(kSaved));
  w.fake->always(U("SaveMessage.php"), HttpReply::ok(kSaved));
  const int before = w.wallet->Coins();
  w.db->CallGetAllNeeded();
  w.run(1.0f);
  Polled p{w.wallet->Coins() - before, w.message()};
  if (!p.message.empty()) {
    w.run(5.0f);
    w.closeBox();
    w.run(1.0f);
  }
  return p;
}

// Both keys matter, since the invitee reward waits for as long as the device's own entry is open.
// Pass it as beforeStart so that the scene finds them when it starts.
void DeviceWithCode() {
  Prefs::set(keys::InviteCodeDevice, std::string("Quor1111111"));
  Prefs::set(keys::InsertInviteCode, std::string("Insert"));
}

}  // namespace

// Every count of the poll's reply is range-checked (invitees 0..100,000, approved suggestions
// 0..1,000): a reply outside is a failed poll, nothing paid, stored or reported.
TEST(Poll, CountsOutOfRangeAreAFailedPoll) {
  struct Case {
    const char* reply;
    int paid;
    bool counterStored;
    std::size_t suggestReports;
    bool giftButton = false;
  } cases[] = {
      {"false999999999,0,", 0, false, 0},
      {"false100001,0,", 0, false, 0},
      {"false-1,0,", 0, false, 0},
      {"false2147483648,0,", 0, false, 0},
      {"false0,1000000000,", 0, false, 0},
      {"false0,1001,", 0, false, 0},
      {"false0,-4,", 0, false, 0},
      {"0,0,,-1,10,G", 0, false, 0},
      {"0,0,,1000001,10,G", 0, false, 0},
      {"0,0,,5,-10,G", 0, false, 0},
      {"0,0,,5,1000000000,G", 0, false, 0},
      {"0,0,,1000000,100000,G", 0, false, 0, true},
      {"false100000,0,", 350 + 800 + 1350 + 2000 + (100000 - 50) * 110, true, 0},
      {"false0,1000,", 10000, false, 1},
  };
  for (const auto& c : cases) {
    World w(false, DeviceWithCode);
    // Hidden beforehand, so that finding it active afterwards can only come from the poll.
    w.db->BtnCodeHadye->setActive(false);
    const Polled p = PollOnce(w, c.reply);
    EXPECT_EQ(p.paid, c.paid) << c.reply;
    EXPECT_EQ(Prefs::has(keys::CounterCod), c.counterStored) << c.reply;
    EXPECT_EQ(w.sent("SaveSuggestCount.php"), c.suggestReports) << c.reply;
    EXPECT_EQ(w.db->BtnCodeHadye->activeSelf(), c.giftButton) << c.reply;
    if (!c.paid) {
      EXPECT_EQ(p.message, "") << c.reply;
    }
  }
}

// A stored "CounterCod" that no poll could have stored (text, another type, negative, beyond
// the range) is replaced by the server's count and pays nothing; later invitees pay from there.
TEST(Poll, ABadStoredInviteeCountIsCorrectedWithoutPaying) {
  struct Case {
    const char* name;
    std::function<void()> store;
    int paidFirst;  // the server says 5
    int storedAfter;
  } cases[] = {
      {"text", [] { Prefs::store().setString("CounterCod", "abc"); }, 0, 5},
      {"a fraction as text", [] { Prefs::store().setString("CounterCod", "3.75"); }, 0, 5},
      {"a bool", [] { Prefs::store().setBool("CounterCod", true); }, 0, 5},
      {"negative", [] { Prefs::set(keys::CounterCod, -5); }, 0, 5},
      {"INT_MIN", [] { Prefs::set(keys::CounterCod, -2147483647 - 1); }, 0, 5},
      {"beyond the range", [] { Prefs::set(keys::CounterCod, 100001); }, 0, 5},
      {"INT_MAX", [] { Prefs::set(keys::CounterCod, 2147483647); }, 0, 5},
      // The missions store 0 on a device that has no count yet: a fresh device is paid.
      {"zero", [] { Prefs::set(keys::CounterCod, 0); }, 350, 5},
      {"three paid before", [] { Prefs::set(keys::CounterCod, 3); }, 140, 5},
      {"all paid", [] { Prefs::set(keys::CounterCod, 5); }, 0, 5},
  };
  for (const auto& c : cases) {
    World w(false, [&] {
      DeviceWithCode();
      c.store();
    });
    Polled p = PollOnce(w, "false5,0,");
    EXPECT_EQ(p.paid, c.paidFirst) << c.name;
    EXPECT_EQ(Prefs::get(keys::CounterCod), c.storedAfter) << c.name;
    if (!c.paidFirst) {
      EXPECT_EQ(p.message, "") << c.name;
    }
    p = PollOnce(w, "false6,0,");  // one more invitee: the sixth, 80 coins
    EXPECT_EQ(p.paid, 80) << c.name;
    EXPECT_EQ(p.message, "1 نفر با کد دعوت شما وارد بازی شدند\nجایزه شما") << c.name;
    EXPECT_EQ(Prefs::get(keys::CounterCod), 6) << c.name;
  }
}

// The gift-code button shows only while the code on offer is not the one redeemed here.
TEST(Poll, TheGiftButtonShowsOnlyForACodeNotRedeemedHere) {
  struct Case {
    const char* reply;
    bool shown;
  } cases[] = {
      {"0,0,,5,100,Yalda_1403", true},
      {"0,0,,5,100,YALDA_1402", false},
      {"false0,0,", false},
      {"0,0,,5,100", false},  // not a reply: nothing changes
  };
  for (const auto& c : cases) {
    World w(false, [] {
      DeviceWithCode();
      Prefs::set(keys::CodeHadye, std::string("yalda_1402"));
    });
    w.db->BtnCodeHadye->setActive(false);
    PollOnce(w, c.reply);
    EXPECT_EQ(w.db->BtnCodeHadye->activeSelf(), c.shown) << c.reply;
  }
}

// The progress report sends the stored date, level and coins, in that order, and nothing
// before the device has a server date or a code.
TEST(ProgressReport, SendsTheDateTheLevelAndTheCoins) {
  struct Case {
    const char* name;
    const char* date;
    const char* code;
    bool reachable;
    bool sent;
  } cases[] = {
      {"sent", "1403-10-13", "Quor1111111", true, true},
      {"no server date yet", "", "Quor1111111", true, false},
      {"no code", "1403-10-13", "", true, false},
      {"no network", "1403-10-13", "Quor1111111", false, false},
  };
  for (const auto& c : cases) {
    World w(false, [&] {
      // The key is left absent for the row without a code, as on a device that has not been given
      // one, rather than stored as an empty string.
      if (*c.code) Prefs::set(keys::InviteCodeDevice, std::string(c.code));
      Prefs::set(keys::DateForSaveInDb, std::string(c.date));
      Prefs::set(keys::LastLevelName, 37);
      Prefs::set(keys::Coin, 1234);
    });
    w.fake->always(U("SaveDateLevelCoincount.php"), HttpReply::ok(kSaved));
    if (!c.reachable) plat::Platform::get().reachability.force(false);
    w.db->CallSaveLastDateLastLevel();
    w.run(0.1f);
    // Lifted before the assertion below, which leaves the test at once when it fails.
    plat::Platform::get().reachability.unforce();
    ASSERT_EQ(w.sent("SaveDateLevelCoincount.php"), c.sent ? 1u : 0u) << c.name;
    if (!c.sent) continue;
    const auto sent = w.fake->sentTo(U("SaveDateLevelCoincount.php"))[0].fields;
    // Compares names, values and order together. Taking the first request above relies on the
    // assertion that exactly one was sent.
    EXPECT_EQ(sent, (plat::FormFields{{"Invite-CodPost", "Quor1111111"},
                                      {"LastDate-Post", "1403-10-13"},
                                      {"LastLevel-Post", "37"},
                                      {"CoinCount-Post", "1234"}}));
  }
}

// The invitee reward when SaveUsedCod's reply is lost: the device stored that it asked before
// the request, so the retry that meets "already entered" finds its own mark and pays, once.
TEST(InviteEntry, AMarkWhoseReplyWasLostIsPaidOnTheRetry) {
  struct Case {
    const char* entered;
    int paid;
  } cases[] = {{"Quor2222222", 80}, {"Quor_alpha", 300}};
  for (const auto& c : cases) {
    World w;
    w.fake->queue(U("CreateInviteCod.php"), HttpReply::ok("Quor1111111,0,0"));
    w.fake->queue(U("SearchInviteCod.php"), HttpReply::ok(std::string(c.entered) + ",4,0"));
    w.fake->queue(U("SearchInviteCod.php"), HttpReply::ok("Quor1111111,0,0"));
    w.fake->always(U("SaveInvite.php"), HttpReply::ok(kSaved));
    w.fake->queue(U("SaveUsedCod.php"), HttpReply::failure("connection reset"), 5);
    const int before = w.wallet->Coins();
    w.db->InsertInviteCode->setActive(true);
    w.db->txtInviteCod->setText(c.entered);
    w.db->SabteInviteCode();
    w.run(0.05f);
    // The failure is delayed, so the request is still unanswered here. Finding the entered code in
    // the preferences at this point proves that it is written before the outcome is known; stored
    // only after a reply, it would be missing in just the case this test plays.
    ASSERT_EQ(w.fake->inFlight(), 1u) << c.entered;
    EXPECT_EQ(Prefs::get(keys::InviteMarkAsked), c.entered) << "stored before the request";
    w.run(1.0f);
    EXPECT_EQ(w.message(), SaveInDb::kNoServer) << c.entered;
    EXPECT_EQ(w.wallet->Coins(), before) << c.entered;
    w.closeBox();
    w.run(1.0f);

    // The server stored the mark: the retry's code request says this device has entered one.
    w.fake->queue(U("CreateInviteCod.php"), HttpReply::ok("Quor1111111,1,0"), 0);
    w.db->InviteCodeDevice.clear();
    w.db->SabteInviteCode();
    w.run(0.2f);
    EXPECT_EQ(w.wallet->Coins(), before + c.paid) << c.entered;
    // The stored mark is used up by the payment. That is why the third submit, which gets the same
    // already-invited reply, finds no mark and shows only the notice.
    EXPECT_FALSE(Prefs::has(keys::InviteMarkAsked)) << c.entered;
    w.run(1.0f);
    EXPECT_EQ(w.message(), "شما با کد دعوت وارد بازی شدید\nجایزه شما") << c.entered;
    EXPECT_EQ(w.rows(), (std::vector<std::pair<int, int>>{{1, c.paid}}));
    // The retry does not send the mark again, because the flag 1 in the code reply already shows
    // that the server has it.
    EXPECT_EQ(w.sent("SaveUsedCod.php"), 1u) << c.entered;
    w.run(4.0f);
    w.closeBox();
    w.run(1.0f);
    EXPECT_EQ(Prefs::get(keys::InsertInviteCode), "Insert");

    // Once more: paid already, so only the notice.
    w.fake->queue(U("CreateInviteCod.php"), HttpReply::ok("Quor1111111,1,0"));
    w.db->SabteInviteCode();
    w.run(1.0f);
    EXPECT_EQ(w.message(), SaveInDb::kAlreadyInvited) << c.entered;
    EXPECT_EQ(w.wallet->Coins(), before + c.paid) << c.entered;
  }
}

// The registrations review on the staff's device: a count of new registrations is shown, and
// nothing else is (no "0 new", no error text, no failed request).
TEST(RegistrationsReview, OnlyANewCountIsShown) {
  struct Case {
    const char* name;
    HttpReply reply;
    std::string message;
  } cases[] = {
      {"three new", HttpReply::ok("3"), "تعداد 3 شماره جدید در بانک ثبت شده است"},
      {"none new", HttpReply::ok("0"), ""},
      {"none new, two digits", HttpReply::ok("00"), ""},
      {"empty", HttpReply::ok(""), ""},
      {"refused", HttpReply::ok("false"), ""},
      {"negative", HttpReply::ok("-2"), ""},
      {"failed", HttpReply::failure("reset"), ""},
      {"HTTP 500", HttpReply::withStatus(500, "3"), ""},
  };
  for (const auto& c : cases) {
    World w;
    Soravind* review = w.s.create("Review")->add<Soravind>();
    review->_Url_soravindforme = U("soravindforme.php");
    // The component joins a scene that is already live, so it gets a few frames to start before
    // the check is asked for.
    w.run(0.05f);
    w.fake->queue(U("soravindforme.php"), c.reply);
    review->startCheckForMe();
    w.run(1.0f);
    // Makes the silent rows meaningful: the request did go out, so an empty message comes from how
    // the reply was read and not from a check that was skipped.
    EXPECT_EQ(w.sent("soravindforme.php"), 1u) << c.name;
    EXPECT_EQ(w.message(), c.message) << c.name;
  }
}
