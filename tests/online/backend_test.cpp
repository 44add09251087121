// The backend client against a scripted network: the device's code, the invite entry, the
// poll and its rewards, and gift codes, with the message box and wallet the scene builds.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Scenes.h"
#include "engine/Audio.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "online/OnlineBuild.h"
#include "online/SaveInDb.h"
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

const std::string kBase = "https://127.0.0.1:8443/GamesApk/quorvane/InviteFriends/";
// Replies are queued and sent requests are looked up under the full address built here, so a
// script in a subfolder carries the folder in its name, as CodeHadye/CheckCodeHadyeJadid.php does.
std::string U(const std::string& script) { return kBase + script; }
// The body that counts as a successful save. Where a test answers a save with "false", an error
// status or a failed connection instead, nothing is paid or stored for it.
const char kSaved[] = "اطلاعات با موفقیت ذخیره شد";

// One run of the menu scene over a scripted transport. The components are reached through the raw
// pointers below, which the scene owns, so they are valid only as long as this World. Saved
// values, the platform and the component instances are global: two Worlds must not live at once,
// and a test that simulates a second run ends the first one's scope before it builds the next.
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

  // The two hooks mark the moments at which a test can still influence startup. beforeStart runs
  // on the fresh in-memory Prefs before a component exists, so it is the place for values saved by
  // an earlier run. beforeFirstFrame runs when the components exist but no frame has passed, so it
  // is the place for callbacks and fields that the first frame already uses.
  explicit World(bool inGame = false, const std::function<void()>& beforeStart = {},
                 const std::function<void(World&)>& beforeFirstFrame = {}) {
    Prefs::useInMemory();
    eng::Services::install(nullptr, &audio);
    // The instances are static and outlive a scene. Many tests build a World for each table row,
    // so a pointer left from the row before would lead into a destroyed scene.
    SaveInDb::instance = nullptr;
    TimeManager::instance = nullptr;
    VersionGame::instance = nullptr;
    auto dir = std::filesystem::temp_directory_path() / "quorvane-backend-test";
    std::filesystem::create_directories(dir);
    plat::Platform::install(std::make_unique<plat::Platform>(plat::Platform::Options{dir.string(), fake}));
    // Has to come after Prefs::useInMemory and the platform install, and before the build, or a
    // value set here would be wiped or read too late.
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
      // Decides whether the player is on the game screen or in the menu. The poll's inviter reward
      // is held back while this object is active.
      gameScreen->setActive(inGame);
      buildOnline(managers);
      buildOnlinePanels(canvas, managers);
      dc->Loading = ui::fill(canvas, "Loading");
      // Starts hidden, so that a test which finds it showing knows a request put it up, and one
      // which finds it hidden again knows the request ended.
      dc->Loading->setActive(false);
      buildMessageBox(canvas, managers);
      box = s.findComponent<MessageBox>(true);
      db = s.findComponent<SaveInDb>(true);
      time = s.findComponent<TimeManager>(true);
    });
    s.setLive();
    // Entering one of these partner codes pays 300 coins, where an ordinary friend's code pays 80.
    // The tests enter them in other letter cases, and the cleaned form has to equal the spelling
    // given here.
    db->partnerCodes = {"Quor_alpha", "Quor_beta"};
    db->staffDeviceCode = "Quor7777777";
    // Tests start the poll themselves.
    if (eng::GameObject* poll = s.findByName("BackendPoll", true)) poll->setActive(false);
    // The db pointer is set by now, so a hook can replace startReview before the saved device code
    // is loaded in the frames that follow.
    if (beforeFirstFrame) beforeFirstFrame(*this);
    run(0.05f);
  }
  ~World() {
    // The members are destroyed after this body. Clearing the globals first means that nothing
    // reaches the scene through an instance, or the audio backend through Services, while they go
    // away.
    SaveInDb::instance = nullptr;
    TimeManager::instance = nullptr;
    VersionGame::instance = nullptr;
    eng::Services::install(nullptr, nullptr);
  }
  // Advances in frames of 0.01 s. Adding 0.5 before the cut to int rounds to the nearest frame, as
  // 0.05f / 0.01f may land just under 5 and would otherwise lose a frame. Each frame steps the
  // scene first and polls the transport after it, so what a reply changes is seen by the scene's
  // next step.
  void run(float seconds) {
    for (int i = 0; i < int(seconds / 0.01f + 0.5f); ++i) {
      s.step(0.01f);
      plat::Platform::get().poll();
    }
  }
  // Gives "" while the box is hidden, whatever text it last held, so comparing with "" checks that
  // no message is up.
  std::string message() const { return box->rectTransformBackMessageBox->showing() ? box->Message() : ""; }
  std::size_t sent(const std::string& script) const { return fake->sentTo(U(script)).size(); }
  std::string field(const std::string& script, std::size_t i, std::size_t f = 0) const {
    auto v = fake->sentTo(U(script));
    return i < v.size() && f < v[i].fields.size() ? v[i].fields[f].second : "<none>";
  }
  // Reads the reward lines as {count, coins for each}. Only the first scoreCount entries belong to
  // the current message, so the loop stops there and not at the end of coinScore.
  std::vector<std::pair<int, int>> rows() const {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < box->scoreCount; ++i) {
      auto* a = box->coinScore[std::size_t(i)]->get<CoinScoreAnim>();
      out.push_back({a->count, a->score});
    }
    return out;
  }
  int total() const { return box->sumCoinScore->get<CoinScoreAnim>()->score; }
  // Closes by the button's own click event, so whatever the box attached to that button runs as it
  // would for a player.
  void closeBox() { box->centerBtn->onClick.invoke(); }
};

}  // namespace

// The rows pin down three steps: punctuation is dropped, letters become lower case, and a leading
// "quor" gets its capital back. So "QUOR12@34,56!" turns into "Quor123456". A leading space is
// kept, which means " Quor1234567" no longer begins with the prefix and stays lower case. Gift
// codes go through their own routine, which drops "@" and "!" but keeps the letter case.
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

// Covers both ways to get the device's code. With nothing saved it is requested with the device id
// and stored; with a saved one it is loaded and no request goes out.
TEST(InviteCode, FirstRequestStoresTheCodeAndALaterRunLoadsIt) {
  {
    World w;
    // The three fields are the device's code, the mark that tells whether its owner has already
    // entered a friend's code, and the number of players invited so far. The last one ends up in
    // CounterCod.
    w.fake->queue(U("CreateInviteCod.php"), HttpReply::ok("Quor1234567,0,2"));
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
  World w(false, [] { Prefs::set(keys::InviteCodeDevice, std::string("Quor7777777")); },
          [&](World& w) { w.db->startReview = [&] { ++reviews; }; });
  w.run(0.1f);
  // Emptying the field in memory while the pref stays makes the component load the code a second
  // time, which is what could trigger a second startReview.
  w.db->InviteCodeDevice.clear();  // loaded again: still one review
  w.run(0.1f);
  EXPECT_EQ(w.db->InviteCodeDevice, "Quor7777777");
  EXPECT_EQ(reviews, 1);  // the staff's device, once per run
  EXPECT_EQ(w.fake->sent().size(), 0u);
}

// The reply must have exactly three fields, a code in the server's form and two numbers. The rows
// break one rule each: too few or too many fields, a letter or nothing in place of a number, a
// small q, a space inside the code. An invite entry is waiting for this reply, so the failure also
// has to end the entry, hide Loading and stop before a friend is looked up.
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

// Follows one entry through its chain: the device's own code, the friend's record, the own record,
// the friend's raised count, the used mark, then the coins. The mark decides the payment. If
// saving it fails by a lost connection, a status 500 or a "false", nothing is paid and
// InsertInviteCode stays unset, so the entry is still open.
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
    w.fake->queue(U("CreateInviteCod.php"), HttpReply::ok("Quor1111111,0,0"), 2);
    std::string friendCode = SaveInDb::CleanInviteCode(c.entered);
    // Replies for one address are handed out in the order they were queued: the friend's record
    // answers the first lookup, the own record the second. The friend's count of 4 here is why
    // SaveInvite.php is expected to carry "5".
    w.fake->queue(U("SearchInviteCod.php"), HttpReply::ok(friendCode + ",4,0"), 2);
    w.fake->queue(U("SearchInviteCod.php"), HttpReply::ok("Quor1111111,0,0"), 2);
    w.fake->always(U("SaveInvite.php"), HttpReply::ok(kSaved));
    w.fake->queue(U("SaveUsedCod.php"), c.markReply, 2);
    const int before = w.wallet->Coins();
    w.db->txtInviteCod->setText(c.entered);
    w.db->SabteInviteCode();
    // The cleaned code is written back into the field at once, so the player sees the form that is
    // sent.
    EXPECT_EQ(w.db->txtInviteCod->text(), friendCode);
    // Editing the field or submitting again while it runs changes nothing.
    w.run(0.02f);
    w.db->txtInviteCod->setText("Quor1111111");
    w.db->SabteInviteCode();
    w.run(0.1f);
    // By now the chain has moved on to a later request. The entry must go on with the code it was
    // started with, and this second press must not start another chain, so the counts below stay
    // at one and two.
    w.db->txtInviteCod->setText("Quor9999999");
    w.db->SabteInviteCode();
    w.run(0.3f);
    EXPECT_EQ(w.sent("CreateInviteCod.php"), 1u) << c.entered;
    ASSERT_EQ(w.sent("SearchInviteCod.php"), 2u) << c.entered;
    EXPECT_EQ(w.field("SearchInviteCod.php", 0), friendCode);
    EXPECT_EQ(w.field("SearchInviteCod.php", 1), "Quor1111111");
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
      EXPECT_FALSE(Prefs::has(keys::InsertInviteCode));
    }
    // Checked again after the box was closed: the coin animation and the closing only display the
    // reward and must not add it a second time.
    EXPECT_EQ(w.wallet->Coins(), before + c.paid);
    EXPECT_FALSE(w.db->inviteEntryRunning());
  }
}

// Each row stops the chain at a different link, and lookupsSent tells which. The own code and an
// owner already invited are refused before any lookup, an unknown friend after one, a missing own
// record after two. A friend's record that cannot be read ends the entry after one lookup with no
// message. In none of them is the used mark sent, and the panel stays up for another try.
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
    // The entry panel is opened by hand, since the test submits directly. Without this the check
    // that it is still showing would prove nothing.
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

// A code request remembers in BtnClick which button asked for it. With "suggest" the reply only
// clears that name: the code left in the entry field must not be taken as a submitted invite, so
// no lookup and no message follow.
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

// A full reply has six fields: invited count, accepted suggestions, message, gift count, gift
// coins, gift code. A reply that begins with "false" carries no gift and holds the first three
// only, with one empty field allowed after them. So "false12,0," gives 12, 0 and an empty message,
// while "false12,0" is one field short. Empty gift numbers read as 0, but letters in a number or a
// seventh field reject the whole reply.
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
    // The stored code shows what SLower holds when a reply brings no gift: the last used code, not
    // an empty one. A code that does come with the reply is lowered before it is kept.
    World w(false, [] { Prefs::set(keys::CodeHadye, std::string("last")); });
    // No valid row has this value, so finding it afterwards shows that a rejected reply changed
    // nothing, even when its first field was a good number.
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

// Each new invitee is paid by their place in the total: places 1 to 5 give 70, 6 to 15 give 80, 16
// to 30 give 90, 31 to 50 give 100, later ones 110. Going from 3 to 20 covers places 4 and 5, then
// 6 to 15, then 16 to 20: 2 x 70 + 10 x 80 + 5 x 90 = 1390. Tiers without a new invitee give no
// row.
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

// The reward is paid only in the menu and only after the player's own invite entry is done.
// Otherwise neither the coins nor the new count are stored, so the invitees still count as new.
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
    // Three invitees and four accepted suggestions, no message and no gift. The reply stays the
    // same for both polls, so what differs the second time comes from the stored count alone.
    w.fake->always(U("CheckAllNeeded.php"), HttpReply::ok("false3,4,"));
    w.fake->always(U("SaveSuggestCount.php"), HttpReply::ok(kSaved));
    const int before = w.wallet->Coins();
    w.db->CallGetAllNeeded();
    w.run(0.05f);
    // With no stored count all three invitees are in the first tier: 3 x 70 = 210. The wallet is
    // checked after 0.05 s, well before the message is read.
    EXPECT_EQ(w.wallet->Coins(), before + (c.paid ? 210 : 0)) << c.name;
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
      EXPECT_EQ(w.wallet->Coins(), before + 210 + 40);
      EXPECT_EQ(w.message(), "4 کلمه پیشنهادی شما تأیید شد\nجایزه شما");
      EXPECT_EQ(w.rows(), (std::vector<std::pair<int, int>>{{4, 10}}));
      ASSERT_EQ(w.sent("SaveSuggestCount.php"), 1u);
      // After paying 4 x 10 = 40 the client sends 0, which resets the server's count so that the
      // same suggestions are not paid at the next poll.
      EXPECT_EQ(w.field("SaveSuggestCount.php", 0, 1), "0");
    } else {
      EXPECT_EQ(w.message(), "") << c.name;
    }
  }
}

// One poll step waits for the other: the message is shown and cleared on the server, and only then
// is the version reported. The version is stored locally only when the server accepts it, so a
// refused or failed report leaves LastVersion unset.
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
    // Answered more slowly than the others, which leaves a gap at 0.03 s in which the message is
    // still being cleared and the version report must not have gone out.
    w.fake->queue(U("SaveMessage.php"), HttpReply::ok(kSaved), 3);
    w.fake->queue(U("SaveVersionName.php"), c.versionReply);
    w.db->CallGetAllNeeded();
    w.run(0.03f);
    EXPECT_EQ(w.sent("SaveVersionName.php"), 0u);  // after the message is cleared
    w.run(1.0f);
    EXPECT_EQ(w.message(), "خوش آمدید") << c.name;
    // An empty text in the second field is what clears the message on the server.
    EXPECT_EQ(w.field("SaveMessage.php", 0, 1), "");
    EXPECT_EQ(w.field("SaveVersionName.php", 0, 1), "1.0.0");
    EXPECT_EQ(Prefs::has(keys::LastVersion), c.stored) << c.name;
  }
}

namespace {

// Writes the latest version straight into TimeManager, as if the server had answered. Gift codes
// are refused when it is empty or "999" and accepted when it is "100".
void SetLatest(World& w, const std::string& version) { w.time->_currentVersion = version; }

// Takes the player's whole path: open the panel, let it come up for 0.7 s, type, submit, and wait
// 1 s for the replies and the message. Afterwards the panel may still be open, which depends on
// the outcome.
void Submit(World& w, const std::string& code) {
  w.db->ShowCodeHadyePanel();
  w.run(0.7f);
  w.db->InputCodeHadye->setText(code);
  w.db->SabtCodeHadye();
  w.run(1.0f);
}

}  // namespace

// Only the most recent code is remembered on the device, so A is refused right after A but goes to
// the server again after B.
TEST(GiftCode, CodesABAAndTheLastUse) {
  World w;
  SetLatest(w, "100");
  w.fake->always(U("CodeHadye/SaveCodeHadyeCount.php"), HttpReply::ok(kSaved));
  // The fields are the uses left, the coins and the code. On success the client reports one use
  // fewer, so 5 becomes "4" and a last use of 1 becomes "0".
  w.fake->queue(U("CodeHadye/CheckCodeHadyeJadid.php"), HttpReply::ok("5,200,GiftA"));
  w.fake->queue(U("CodeHadye/CheckCodeHadyeJadid.php"), HttpReply::ok("1,50,GiftB"));
  w.fake->queue(U("CodeHadye/CheckCodeHadyeJadid.php"), HttpReply::ok("4,200,GiftA"));
  const int before = w.wallet->Coins();

  Submit(w, "Gift@A");
  EXPECT_EQ(w.field("CodeHadye/CheckCodeHadyeJadid.php", 0), "GiftA");
  EXPECT_EQ(w.field("CodeHadye/SaveCodeHadyeCount.php", 0, 1), "4");
  EXPECT_EQ(w.wallet->Coins(), before + 200);
  EXPECT_EQ(Prefs::get(keys::CodeHadye), "gifta");
  // A gift has no number of people to multiply by, so its row has count 0 and the sum line is
  // switched off.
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
  // A code refused on the device leaves the panel open, so it is closed here before the next
  // Submit opens it again.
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

// The version is checked before anything is sent. After that, "false" and a reply that can't be
// read keep the panel open, while a code with 0 uses left closes it. A lost connection or a
// malformed reply shows no message. No row may pay coins or report a use.
TEST(GiftCode, RefusalsAndMalformedReplies) {
  struct Case {
    const char* name;
    std::string latest;
    HttpReply reply;
    std::string message;
    bool sent, panelOpen;
  } cases[] = {
      {"no server time yet", "", HttpReply::ok("5,10,G"), SaveInDb::kGiftVersion, false, true},
      {"older version", "999", HttpReply::ok("5,10,G"), SaveInDb::kGiftVersion, false, true},
      {"unknown", "100", HttpReply::ok("false"), SaveInDb::kGiftBad, true, true},
      {"used up", "100", HttpReply::ok("0,10,G"), SaveInDb::kGiftGone, true, false},
      {"failed", "100", HttpReply::failure("reset"), "", true, true},
      {"two fields", "100", HttpReply::ok("5,10"), "", true, true},
      {"not a number", "100", HttpReply::ok("x,10,G"), "", true, true},
      {"four fields", "100", HttpReply::ok("5,10,G,1"), "", true, true},
  };
  for (const auto& c : cases) {
    World w;
    SetLatest(w, c.latest);
    w.fake->queue(U("CodeHadye/CheckCodeHadyeJadid.php"), c.reply);
    const int before = w.wallet->Coins();
    Submit(w, "G");
    EXPECT_EQ(w.message(), c.message) << c.name;
    EXPECT_EQ(w.sent("CodeHadye/CheckCodeHadyeJadid.php"), c.sent ? 1u : 0u) << c.name;
    EXPECT_EQ(w.sent("CodeHadye/SaveCodeHadyeCount.php"), 0u) << c.name;
    EXPECT_EQ(w.wallet->Coins(), before) << c.name;
    EXPECT_EQ(w.db->CodeHadyePanel->showing(), c.panelOpen) << c.name;
    // SabtHadye has to be false again after every outcome, also after a failed request.
    EXPECT_FALSE(w.db->SabtHadye) << c.name;
  }
}

// The reply is held back long enough to press twice and close the panel before it arrives. The
// second press must not send another check, and a reply that finds the panel closed must not use
// up the gift: no use is reported and the code is not remembered, so it can still be entered
// later.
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
