// The registration form's two scripts through a verifying HTTPS client: what a registration
// may hold and the staff's count of new ones.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ServerProcess.h"

using testsupport::ServerProcess;

namespace {

const std::string kForm = "/GamesApk/quorvane/InviteFriends/soravind.php";
const std::string kReview = "/GamesApk/quorvane/InviteFriends/soravindforme.php";
const char kSaved[] = "اطلاعات با موفقیت ذخیره شد";
// "علی رضایی", percent-encoded.
const std::string kName = "%D8%B9%D9%84%DB%8C%20%D8%B1%D8%B6%D8%A7%DB%8C%DB%8C";

std::string form(const std::string& name, const std::string& tel) {
  return "nameandfamilyPost=" + name + "&telPost=" + tel;
}

}  // namespace

TEST(RegistrationHttps, NamesAndPhonesAreCheckedAndCapped) {
  ServerProcess server;
  ASSERT_TRUE(server.ok());
  struct Case {
    std::string body;
    long status;
  } cases[] = {
      {form(kName, "09121234567"), 200},
      {form("Sara%20O'Neil", "09350000000"), 200},
      {form("%D8%B9%D9%84", "09121234567"), 200},            // two letters
      {form("%D8%B9", "09121234567"), 400},                  // one letter
      {form(kName, "0912123456"), 400},                      // 10 digits
      {form(kName, "091212345678"), 400},                    // 12 digits
      {form(kName, "-0912123456"), 400},                     // the field's minus sign
      {form(kName, "0912123456x"), 400},
      {form(kName, "%DB%B0%DB%B9%DB%B1%DB%B2%DB%B1%DB%B2%DB%B3%DB%B4%DB%B5%DB%B6%DB%B7"), 400},  // Persian digits
      {form("Ali%20%20Rezaei", "09121234567"), 400},         // a double blank
      {form("Ali+Rezaei", "09121234567"), 200},              // an HTML form's blank
      {form("Ali++Rezaei", "09121234567"), 400},             // two of them
      {form("Ali%2BRezaei", "09121234567"), 400},            // a plus sign is no letter
      {form("%20Ali", "09121234567"), 400},
      {form("Ali%20", "09121234567"), 400},
      {form("Ali2", "09121234567"), 400},
      {form("Ali%2C%20Reza", "09121234567"), 400},           // a comma
      {form("Ali%0AReza", "09121234567"), 400},              // a line break
      {form("%27%3B%20DROP%20TABLE%20registrations%3B--", "09121234567"), 400},
      {form("Ali%FF%FE", "09121234567"), 400},               // not UTF-8
      {form(std::string(160, 'a'), "09121234567"), 200},     // at the cap
      {form(std::string(161, 'a'), "09121234567"), 400},
      {"nameandfamilyPost=" + kName, 400},
      {"telPost=09121234567", 400},
      {form(kName, "09121234567") + "&telPost=09121234567", 400},
      {form(kName, "09121234567") + "&extra=1", 400},
  };
  int stored = 0;
  for (const auto& c : cases) {
    auto r = server.post(kForm, c.body);
    EXPECT_EQ(r.status, c.status) << c.body << ": " << r.body;
    if (c.status == 200) {
      EXPECT_EQ(r.body, kSaved);
      ++stored;
    } else {
      EXPECT_FALSE(r.body.empty());
    }
  }
  // Only the good ones were stored: the staff's count says so.
  EXPECT_EQ(server.get(kReview).body, std::to_string(stored));
  EXPECT_EQ(server.get(kForm).status, 405);
  EXPECT_EQ(server.post(kReview, "").status, 405);
}

TEST(RegistrationHttps, TheStaffCountIsOfRegistrationsSinceTheLastAsk) {
  ServerProcess server;
  ASSERT_TRUE(server.ok());
  EXPECT_EQ(server.get(kReview).body, "0");
  for (const char* tel : {"09121234567", "09121234568"})
    ASSERT_EQ(server.post(kForm, form(kName, tel)).body, kSaved);
  auto r = server.get(kReview);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "2");
  EXPECT_EQ(server.get(kReview).body, "0");
  ASSERT_EQ(server.post(kForm, form(kName, "09121234569")).body, kSaved);
  EXPECT_EQ(server.get(kReview).body, "1");

  // Across a restart the count goes on from where the staff last asked.
  ASSERT_EQ(server.post(kForm, form(kName, "09121234570")).body, kSaved);
  ServerProcess::Options o;
  o.xdgDataHome = server.xdgDataHome();
  server.stop();
  ServerProcess again(o);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again.get(kReview).body, "1");
}
