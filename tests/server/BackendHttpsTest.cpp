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

  // Posted 99: stored 1. The same sender again: no change.
  EXPECT_EQ(call(server, "SaveInvite.php", "Invite-CodPost=" + inviter + "&Counter-CodPost=99").body, kSaved);
  // Only the status is checked for the repeat; the count read next shows that it stayed at 1.
  EXPECT_EQ(call(server, "SaveInvite.php", "Invite-CodPost=" + inviter + "&Counter-CodPost=2").status, 200);
  EXPECT_EQ(call(server, "SearchInviteCod.php", "Invite-CodPost=" + inviter).body, inviter + ",1,0");

  EXPECT_EQ(call(server, "SaveUsedCod.php", "Invite-CodPost=" + invitee + "&Used-InCodPost=0").status, 400);
  EXPECT_EQ(call(server, "SaveUsedCod.php", "Invite-CodPost=" + invitee + "&Used-InCodPost=1").body, kSaved);
  // For a known device this script reads the stored record back, here with the one accepted use.
  // The post of 0 before it was refused and left no trace.
  EXPECT_EQ(call(server, "CreateInviteCod.php", "Mobile-CodPost=invitee").body, invitee + ",1,0");

  ASSERT_EQ(server.control("suggestions", "code=" + inviter + "&count=4").status, 200);
  ASSERT_EQ(server.control("message", "code=" + inviter + "&text=%D8%B3%D9%84%D8%A7%D9%85").status, 200);
  ASSERT_EQ(server.control("invitees", "code=" + inviter + "&count=2").status, 200);
  // The 3 is the 1 stored by SaveInvite.php plus the 2 invitees added just above, followed by the
  // 4 suggestions and the message. With no gift code on offer the reply starts with "false", with
  // nothing between it and the first number.
  EXPECT_EQ(call(server, "CheckAllNeeded.php", "Invite-CodPost=" + inviter).body, "false3,4,سلام");

  // The suggestions only go back to 0 and the message is only cleared.
  EXPECT_EQ(call(server, "SaveSuggestCount.php", "Invite-CodPost=" + inviter + "&SugWordsCount-Post=9").status, 400);
  EXPECT_EQ(call(server, "SaveMessage.php", "Invite-CodPost=" + inviter + "&Message-Post=hi").status, 400);
  // The same reply as before the two refused posts, so neither changed a value.
  EXPECT_EQ(call(server, "CheckAllNeeded.php", "Invite-CodPost=" + inviter).body, "false3,4,سلام");
  EXPECT_EQ(call(server, "SaveSuggestCount.php", "Invite-CodPost=" + inviter + "&SugWordsCount-Post=0").body, kSaved);
  EXPECT_EQ(call(server, "SaveMessage.php", "Invite-CodPost=" + inviter + "&Message-Post=").body, kSaved);
  EXPECT_EQ(call(server, "CheckAllNeeded.php", "Invite-CodPost=" + inviter).body, "false3,0,");

  EXPECT_EQ(call(server, "SaveVersionName.php", "Invite-CodPost=Quor9999999&VersionName-Post=1.0.0").body, "false");
  EXPECT_EQ(call(server, "SaveVersionName.php", "Invite-CodPost=" + inviter + "&VersionName-Post=1.0.0").body, kSaved);
  EXPECT_EQ(call(server, "SaveDateLevelCoincount.php",
                 "Invite-CodPost=" + inviter + "&LastDate-Post=1403-01-01&LastLevel-Post=7&CoinCount-Post=120")
                .body,
            kSaved);
  // An unknown code gets "false" alone, which differs from the "false3,0," of a known one.
  // Comparing whole bodies keeps the two apart.
  EXPECT_EQ(call(server, "CheckAllNeeded.php", "Invite-CodPost=Quor9999999").body, "false");
}

TEST(BackendHttps, GiftCodesAreOfferedAndUsedOncePerSender) {
  ServerProcess server;
  ASSERT_TRUE(server.ok());
  std::string me = code(server, "me");
  auto made = server.control("giftcode", "code=Nowruz_1404&coins=250&uses=2");
  ASSERT_EQ(made.status, 200) << made.body;
  EXPECT_EQ(server.control("giftcode", "code=nowruz_1404&coins=1&uses=1").status, 400);  // letter case is one code
  auto generated = server.control("giftcode", "coins=50&uses=1");
  ASSERT_EQ(generated.status, 200);
  std::smatch m;
  // The match holds iterators into the searched string, so this copy has to live until m[1] has
  // been read.
  std::string genBody = generated.body;
  ASSERT_TRUE(std::regex_search(genBody, m, std::regex("code=(Gift[0-9]{6})")));
  std::string gen = m[1];

  // The newest code with uses left is on offer.
  EXPECT_EQ(call(server, "CheckAllNeeded.php", "Invite-CodPost=" + me).body, "0,0,,1,50," + gen);
  // The lookup ignores letter case but answers with the spelling the code was made with.
  EXPECT_EQ(call(server, "CodeHadye/CheckCodeHadyeJadid.php", "Code-Post=NOWRUZ_1404").body, "2,250,Nowruz_1404");
  EXPECT_EQ(call(server, "CodeHadye/CheckCodeHadyeJadid.php", "Code-Post=nope").body, "false");

  // Posted 0 uses left: one down all the same, and not again from the same sender.
  EXPECT_EQ(call(server, "CodeHadye/SaveCodeHadyeCount.php", "Code-Post=nowruz_1404&Counter-Post=0").body, kSaved);
  // Another spelling does not make it another code: the uses left go from 2 to 1 with the first
  // post and stay at 1 after this one.
  EXPECT_EQ(call(server, "CodeHadye/SaveCodeHadyeCount.php", "Code-Post=Nowruz_1404&Counter-Post=0").status, 200);
  EXPECT_EQ(call(server, "CodeHadye/CheckCodeHadyeJadid.php", "Code-Post=Nowruz_1404").body, "1,250,Nowruz_1404");

  // The last use: the code reads 0 uses and is offered no more.
  EXPECT_EQ(call(server, "CodeHadye/SaveCodeHadyeCount.php", "Code-Post=" + gen + "&Counter-Post=0").body, kSaved);
  EXPECT_EQ(call(server, "CodeHadye/CheckCodeHadyeJadid.php", "Code-Post=" + gen).body, "0,50," + gen);
  // With the newer code used up, the offer falls back to the older one, which has 1 use left. It
  // is offered although this client has already used it.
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
