// The backend scripts through a verifying HTTPS client: codes, the poll, gift codes,
// and the rules that keep a public invite code from moving counts at will.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/ServerProcess.h"

using testsupport::HttpResult;
using testsupport::ServerProcess;

namespace {

// Plays the game's side of the backend over HTTPS and compares the plain-text replies, mostly
// comma-separated fields, in full. Each test has a fresh server, so counts start at 0 and no gift
// code exists until the test makes one. State that a player cannot post, such as suggestions,
// messages, invitees and gift codes, is set through server.control, and its effect is then read
// back through the scripts. The order of the calls matters, since later replies build on what
// earlier posts stored.
const std::string kBase = "/GamesApk/quorvane/InviteFriends/";
const char kSaved[] = "اطلاعات با موفقیت ذخیره شد";

HttpResult call(const ServerProcess& s, const std::string& script, const std::string& body) {
  return s.post(kBase + script, body);
}

// Returns the first field: "Quor1234567,0,0" gives "Quor1234567". The status is checked with
// EXPECT because ASSERT cannot be used in a function that returns a value.
std::string code(const ServerProcess& s, const std::string& device) {
  auto r = call(s, "CreateInviteCod.php", "Mobile-CodPost=" + device);
  EXPECT_EQ(r.status, 200) << r.body;
  return r.body.substr(0, r.body.find(','));
}

}  // namespace

TEST(BackendHttps, EachDeviceGetsOneCodeOfTheGameShape) {
  ServerProcess server;
  ASSERT_TRUE(server.ok());
  auto first = call(server, "CreateInviteCod.php", "Mobile-CodPost=device%20one");
  ASSERT_EQ(first.status, 200);
  // regex_match has to cover the whole body, so a trailing newline or a further field would fail
  // here.
  EXPECT_TRUE(std::regex_match(first.body, std::regex("Quor[0-9]{7},0,0"))) << first.body;
  // Asking again from the same device returns the same code instead of making a second one.
  EXPECT_EQ(call(server, "CreateInviteCod.php", "Mobile-CodPost=device%20one").body, first.body);
  std::string other = code(server, "device-two");
  EXPECT_NE(other + ",0,0", first.body);

  EXPECT_EQ(call(server, "SearchInviteCod.php", "Invite-CodPost=Quor0000000x").body, "false");
  EXPECT_EQ(call(server, "SearchInviteCod.php", "Invite-CodPost=" + other).body, other + ",0,0");
}

TEST(BackendHttps, CountsMoveOneStepWhateverTheClientPosts) {
  ServerProcess server;
  ASSERT_TRUE(server.ok());
  std::string inviter = code(server, "inviter");
  std::string invitee = code(server, "invitee");

  // Posted 99: nothing yet, until the entering device marks its own code; then one.
  EXPECT_EQ(call(server, "SaveInvite.php", "Invite-CodPost=" + inviter + "&Counter-CodPost=99").body, kSaved);
  EXPECT_EQ(call(server, "SearchInviteCod.php", "Invite-CodPost=" + inviter).body, inviter + ",0,0");
  EXPECT_EQ(call(server, "SaveUsedCod.php", "Invite-CodPost=" + invitee + "&Used-InCodPost=0").status, 400);
  EXPECT_EQ(call(server, "SaveUsedCod.php", "Invite-CodPost=" + invitee + "&Used-InCodPost=1").body, kSaved);
  EXPECT_EQ(call(server, "SearchInviteCod.php", "Invite-CodPost=" + inviter).body, inviter + ",1,0");
  EXPECT_EQ(call(server, "CreateInviteCod.php", "Mobile-CodPost=invitee").body, invitee + ",1,0");
  EXPECT_EQ(call(server, "SaveUsedCod.php", "Invite-CodPost=Quor9999999&Used-InCodPost=1").body, "false");

  ASSERT_EQ(server.control("suggestions", "code=" + inviter + "&count=4").status, 200);
  ASSERT_EQ(server.control("message", "code=" + inviter + "&text=%D8%B3%D9%84%D8%A7%D9%85").status, 200);
  ASSERT_EQ(server.control("invitees", "code=" + inviter + "&count=2").status, 200);
  // No gift code on offer: "false", the first three fields and their comma.
  EXPECT_EQ(call(server, "CheckAllNeeded.php", "Invite-CodPost=" + inviter).body, "false3,4,سلام,");

  // The suggestions only go back to 0 and the message is only cleared.
  EXPECT_EQ(call(server, "SaveSuggestCount.php", "Invite-CodPost=" + inviter + "&SugWordsCount-Post=9").status, 400);
  EXPECT_EQ(call(server, "SaveMessage.php", "Invite-CodPost=" + inviter + "&Message-Post=hi").status, 400);
  EXPECT_EQ(call(server, "CheckAllNeeded.php", "Invite-CodPost=" + inviter).body, "false3,4,سلام,");
  EXPECT_EQ(call(server, "SaveSuggestCount.php", "Invite-CodPost=" + inviter + "&SugWordsCount-Post=0").body, kSaved);
  EXPECT_EQ(call(server, "SaveMessage.php", "Invite-CodPost=" + inviter + "&Message-Post=").body, kSaved);
  EXPECT_EQ(call(server, "CheckAllNeeded.php", "Invite-CodPost=" + inviter).body, "false3,0,,");

  EXPECT_EQ(call(server, "SaveVersionName.php", "Invite-CodPost=Quor9999999&VersionName-Post=1.0.0").body, "false");
  EXPECT_EQ(call(server, "SaveVersionName.php", "Invite-CodPost=" + inviter + "&VersionName-Post=1.0.0").body, kSaved);
  EXPECT_EQ(call(server, "SaveDateLevelCoincount.php",
                 "Invite-CodPost=" + inviter + "&LastDate-Post=1403-01-01&LastLevel-Post=7&CoinCount-Post=120")
                .body,
            kSaved);
  EXPECT_EQ(call(server, "CheckAllNeeded.php", "Invite-CodPost=Quor9999999").body, "false");
}

TEST(BackendHttps, GiftCodesAreOfferedAndEachReportTakesOneUse) {
  ServerProcess server;
  ASSERT_TRUE(server.ok());
  std::string me = code(server, "me");
  auto made = server.control("giftcode", "code=Nowruz_1404&coins=250&uses=2");
  ASSERT_EQ(made.status, 200) << made.body;
  EXPECT_EQ(server.control("giftcode", "code=nowruz_1404&coins=1&uses=1").status, 400);  // letter case is one code
  auto generated = server.control("giftcode", "coins=50&uses=1");
  ASSERT_EQ(generated.status, 200);
  std::smatch m;
  std::string genBody = generated.body;
  ASSERT_TRUE(std::regex_search(genBody, m, std::regex("code=(Gift[0-9]{6})")));
  std::string gen = m[1];

  // The newest code with uses left is on offer.
  EXPECT_EQ(call(server, "CheckAllNeeded.php", "Invite-CodPost=" + me).body, "0,0,,1,50," + gen);
  EXPECT_EQ(call(server, "CodeHadye/CheckCodeHadyeJadid.php", "Code-Post=NOWRUZ_1404").body, "2,250,Nowruz_1404");
  EXPECT_EQ(call(server, "CodeHadye/CheckCodeHadyeJadid.php", "Code-Post=nope").body, "false");

  // Posted 5 uses left: one down all the same.
  EXPECT_EQ(call(server, "CodeHadye/SaveCodeHadyeCount.php", "Code-Post=nowruz_1404&Counter-Post=5").body, kSaved);
  EXPECT_EQ(call(server, "CodeHadye/CheckCodeHadyeJadid.php", "Code-Post=Nowruz_1404").body, "1,250,Nowruz_1404");

  // The last use: the code reads 0 uses and is offered no more.
  EXPECT_EQ(call(server, "CodeHadye/SaveCodeHadyeCount.php", "Code-Post=" + gen + "&Counter-Post=0").body, kSaved);
  EXPECT_EQ(call(server, "CodeHadye/CheckCodeHadyeJadid.php", "Code-Post=" + gen).body, "0,50," + gen);
  EXPECT_EQ(call(server, "CheckAllNeeded.php", "Invite-CodPost=" + me).body, "0,0,,1,250,Nowruz_1404");
}

TEST(BackendHttps, MalformedFormsAreRefused) {
  ServerProcess server;
  ASSERT_TRUE(server.ok());
  std::string me = code(server, "me");
  // Lengths are tried just past a limit, such as 129, 301 or 33 characters. The last row is a good
  // form and shows that the code used in the refused ones is valid.
  struct Case {
    const char* script;
    std::string body;
    long status;
  } cases[] = {
      {"CreateInviteCod.php", "", 400},
      {"CreateInviteCod.php", "Mobile-CodPost=", 400},
      {"CreateInviteCod.php", "Mobile-CodPost=" + std::string(129, 'a'), 400},
      {"CreateInviteCod.php", "Mobile-CodPost=a&Mobile-CodPost=b", 400},
      {"CreateInviteCod.php", "Mobile-CodPost=a&Extra=1", 400},
      {"CreateInviteCod.php", "Mobile-CodPost=%zz", 400},
      {"SearchInviteCod.php", "Code-Post=" + me, 400},
      {"SaveInvite.php", "Invite-CodPost=" + me + "&Counter-CodPost=-1", 400},
      {"SaveInvite.php", "Invite-CodPost=" + me, 400},
      {"SaveDateLevelCoincount.php", "Invite-CodPost=" + me + "&LastDate-Post=x&LastLevel-Post=a&CoinCount-Post=1", 400},
      {"SaveMessage.php", "Invite-CodPost=" + me + "&Message-Post=" + std::string(301, 'm'), 400},
      {"SaveVersionName.php", "Invite-CodPost=" + me + "&VersionName-Post=" + std::string(33, '1'), 400},
      {"CodeHadye/CheckCodeHadyeJadid.php", "Code-Post=" + std::string(33, 'g'), 400},
      {"CodeHadye/SaveCodeHadyeCount.php", "Code-Post=g&Counter-Post=x", 400},
      {"CheckAllNeeded.php", "Invite-CodPost=" + me, 200},
  };
  for (const auto& c : cases) {
    auto r = call(server, c.script, c.body);
    EXPECT_EQ(r.status, c.status) << c.script << " " << c.body.substr(0, 60) << ": " << r.body;
    // A refusal has to say something, not just carry a status.
    if (c.status == 400) {
      EXPECT_FALSE(r.body.empty());
    }
  }
  EXPECT_EQ(server.get(kBase + "CheckAllNeeded.php").status, 405);
  EXPECT_EQ(server.control("message", "code=" + me + "&text=a,b").status, 400);  // a comma would split the reply
  // The control endpoint answers an unknown code with 400, where the scripts answer "false".
  EXPECT_EQ(server.control("invitees", "code=Quor0000000&count=1").status, 400);
}

TEST(BackendHttps, RequestsPerAddressAreRateLimited) {
  ServerProcess::Options o;
  o.extraArgs = {"--rate", "2"};
  ServerProcess limited(o);
  ASSERT_TRUE(limited.ok());
  // Twelve quick requests less the burst leave about 8 to refuse. Asking for 6 allows for roughly
  // a second of refill while the loop runs.
  int refused = 0;
  for (int i = 0; i < 12; ++i)
    if (call(limited, "SearchInviteCod.php", "Invite-CodPost=Quor0000000").status == 429) ++refused;
  EXPECT_GE(refused, 6);  // a burst of 4, then about 2 a second
  // The time file is not counted.
  EXPECT_EQ(limited.get("/GamesApk/time/QuorvaneData.php").status, 200);
}

namespace {

// The game's invite entry as its client sends it: the friend's code looked up, then
// SaveInvite with one more than it read, and the device's own code looked up and marked.
void enterInvite(const ServerProcess& s, const std::string& own, const std::string& friendCode,
                 const std::string& from = "") {
  auto found = call(s, "SearchInviteCod.php", "Invite-CodPost=" + friendCode);
  ASSERT_NE(found.body, "false") << friendCode;
  int n = std::atoi(found.body.substr(found.body.find(',') + 1).c_str());
  s.post(kBase + "SaveInvite.php", "Invite-CodPost=" + friendCode + "&Counter-CodPost=" + std::to_string(n + 1),
         {{}, from});
  ASSERT_NE(call(s, "SearchInviteCod.php", "Invite-CodPost=" + own).body, "false");
  s.post(kBase + "SaveUsedCod.php", "Invite-CodPost=" + own + "&Used-InCodPost=1", {{}, from});
}

int invitees(const ServerProcess& s, const std::string& c) {
  std::string r = call(s, "SearchInviteCod.php", "Invite-CodPost=" + c).body;
  return r == "false" ? -1 : std::atoi(r.substr(r.find(',') + 1).c_str());
}

}  // namespace

TEST(BackendHttps, EachInviteeCountsOnceHoweverManyShareAnAddress) {
  ServerProcess::Options o;
  o.extraArgs = {"--rate", "0"};
  ServerProcess server(o);
  ASSERT_TRUE(server.ok());
  std::string inviter = code(server, "inviter");

  // Two devices on one machine, one after the other, then two whose requests interleave.
  for (const char* d : {"phone-1", "phone-2"}) enterInvite(server, code(server, d), inviter);
  EXPECT_EQ(invitees(server, inviter), 2);
  std::string a = code(server, "phone-3"), b = code(server, "phone-4");
  for (int i = 0; i < 2; ++i) call(server, "SaveInvite.php", "Invite-CodPost=" + inviter + "&Counter-CodPost=9");
  for (const std::string& c : {a, b}) call(server, "SaveUsedCod.php", "Invite-CodPost=" + c + "&Used-InCodPost=1");
  EXPECT_EQ(invitees(server, inviter), 4);

  // Many devices behind one address (a carrier's NAT): each counts once.
  for (int i = 0; i < 20; ++i) enterInvite(server, code(server, "nat-" + std::to_string(i)), inviter);
  EXPECT_EQ(invitees(server, inviter), 24);

  // The same device again, and SaveInvite on its own from 40 loopback addresses: no count.
  enterInvite(server, a, inviter);
  for (int i = 2; i < 42; ++i)
    server.post(kBase + "SaveInvite.php", "Invite-CodPost=" + inviter + "&Counter-CodPost=1000",
                {{}, "127.0.0." + std::to_string(i)});
  EXPECT_EQ(invitees(server, inviter), 24);
}

TEST(BackendHttps, MadeUpReplayedOrSelfAddressedInvitesRaiseNoCount) {
  ServerProcess server;
  ASSERT_TRUE(server.ok());
  std::string me = code(server, "me");
  // My own code, entered as a friend's, counts for no one: not for me, nor for the next device.
  enterInvite(server, me, me);
  EXPECT_EQ(invitees(server, me), 0);
  std::string other = code(server, "other");
  EXPECT_EQ(call(server, "SaveUsedCod.php", "Invite-CodPost=" + other + "&Used-InCodPost=1").body, kSaved);
  EXPECT_EQ(invitees(server, me), 0);
  // A made-up code is refused and waits for no device.
  EXPECT_EQ(call(server, "SaveInvite.php", "Invite-CodPost=Quor9999999&Counter-CodPost=1").body, "false");
  // Replayed: the invite of a device whose code is already marked raises nothing.
  std::string friendCode = code(server, "friend");
  for (int i = 0; i < 3; ++i) enterInvite(server, other, friendCode);
  EXPECT_EQ(invitees(server, friendCode), 0);
  // A new device after them counts once, for the code it entered.
  std::string third = code(server, "third");
  enterInvite(server, code(server, "newcomer"), third);
  EXPECT_EQ(invitees(server, third), 1);
  EXPECT_EQ(invitees(server, friendCode), 0);
}

TEST(BackendHttps, PartnerCodesCanBeEntered) {
  ServerProcess server;
  ASSERT_TRUE(server.ok());
  EXPECT_EQ(call(server, "SearchInviteCod.php", "Invite-CodPost=Quor_partnerone").body, "Quor_partnerone,0,0");
  EXPECT_EQ(call(server, "SearchInviteCod.php", "Invite-CodPost=Quor_nobody").body, "false");
  enterInvite(server, code(server, "new-player"), "Quor_partnerone");
  enterInvite(server, code(server, "another"), "Quor_partnertwo");
  EXPECT_EQ(invitees(server, "Quor_partnerone"), 1);
  EXPECT_EQ(invitees(server, "Quor_partnertwo"), 1);
  // Other partners through the settings: the old code is no longer known.
  ASSERT_EQ(server.control("settings", "partnerCode1=Quor_bookshop").status, 200);
  EXPECT_EQ(call(server, "SearchInviteCod.php", "Invite-CodPost=Quor_bookshop").body, "Quor_bookshop,0,0");
  EXPECT_EQ(call(server, "SearchInviteCod.php", "Invite-CodPost=Quor_partnerone").body, "false");
}

TEST(BackendHttps, NoGiftCodePaysBeyondItsUses) {
  ServerProcess server;
  ASSERT_TRUE(server.ok());
  ASSERT_EQ(server.control("giftcode", "code=Two&coins=150&uses=2").status, 200);
  // Four devices of one machine redeem it as the game does: the check, then the report.
  int paid = 0;
  for (int device = 0; device < 4; ++device) {
    std::string r = call(server, "CodeHadye/CheckCodeHadyeJadid.php", "Code-Post=Two").body;
    int left = std::atoi(r.c_str());
    if (left <= 0) continue;
    ++paid;
    call(server, "CodeHadye/SaveCodeHadyeCount.php", "Code-Post=Two&Counter-Post=" + std::to_string(left - 1));
  }
  EXPECT_EQ(paid, 2);
  // One device alternating two 3-use codes, from two addresses, posting whatever counts.
  ASSERT_EQ(server.control("giftcode", "code=A3&coins=100&uses=3").status, 200);
  ASSERT_EQ(server.control("giftcode", "code=B3&coins=100&uses=3").status, 200);
  int reports = 0;
  for (int i = 0; i < 10; ++i) {
    const char* c = i % 2 ? "B3" : "A3";
    auto r = server.post(kBase + "CodeHadye/SaveCodeHadyeCount.php", std::string("Code-Post=") + c + "&Counter-Post=7",
                         {{}, i % 4 < 2 ? "127.0.0.1" : "127.0.0.9"});
    if (r.body == kSaved) ++reports;
  }
  EXPECT_EQ(reports, 6);
  // Never below 0: a report on a code with no use left changes nothing.
  EXPECT_EQ(call(server, "CodeHadye/CheckCodeHadyeJadid.php", "Code-Post=a3").body, "0,100,A3");
  EXPECT_EQ(call(server, "CodeHadye/CheckCodeHadyeJadid.php", "Code-Post=Two").body, "0,150,Two");
  EXPECT_EQ(call(server, "CodeHadye/SaveCodeHadyeCount.php", "Code-Post=Two&Counter-Post=0").body, "false");
  EXPECT_EQ(call(server, "CodeHadye/CheckCodeHadyeJadid.php", "Code-Post=Two").body, "0,150,Two");
}

TEST(BackendHttps, EveryLoopbackAddressIsOneSender) {
  ServerProcess::Options o;
  o.extraArgs = {"--rate", "2"};
  ServerProcess limited(o);
  ASSERT_TRUE(limited.ok());
  int refused = 0;
  for (int i = 0; i < 12; ++i) {
    auto r = limited.post(kBase + "SearchInviteCod.php", "Invite-CodPost=Quor0000001",
                          {{}, "127.0." + std::to_string(i) + "." + std::to_string(i + 2)});
    if (r.status == 429) ++refused;
  }
  EXPECT_GE(refused, 6);  // a burst of 4, then about 2 a second, for all of them together
}
