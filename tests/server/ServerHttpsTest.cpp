// The running server through a verifying HTTPS client (libcurl trusting only the
// server's own ca.pem), byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "server/Clock.h"
#include "server/DailyPuzzles.h"
#include "server/Files.h"
#include "tests/support/ServerProcess.h"

using testsupport::ServerProcess;

namespace {

const char kTime[] = "/GamesApk/time/QuorvaneData.php";
const char kDaily[] = "/GamesApk/quorvane/GameRozaneh%20New.php";

// Drops the dots and keeps the order of all other characters, so 1.10.0 would become 1100. The
// result is the version value expected in the time file.
std::string dotlessVersion() {
  std::string v;
  for (char c : std::string(QUORVANE_APP_VERSION))
    if (c != '.') v += c;
  return v;
}

// Counts up from Banner1.png and stops at the first missing number: with Banner1, Banner2 and
// Banner4 present it returns 2. The pictures must therefore be numbered without a gap to be
// counted.
int shippedBanners() {
  int n = 0;
  while (std::filesystem::exists(std::string(QUORVANE_SERVER_PICTURES) + "/Banner" + std::to_string(n + 1) + ".png")) ++n;
  return n;
}

// The tests compare this block byte for byte with what the server sends, so the order of the lines
// matters as much as their values. The version and the banner count come from the build, the rest
// are literal defaults.
std::string settingsLines(const std::string& overrides = "") {
  std::string s = "version=" + dotlessVersion() +
                  "\nadiveryCount=8\ntapsellCount=8\nadmobCount=4\nrewardedInterstitialCount=10\n"
                  "admobRewardedInterstitialShow=true\nadiveryBanerShow=true\ntapsellBanerShow=true\n"
                  "admobBanerShow=true\nadmobNativeShow=true\nbannerCountForDownload=" +
                  std::to_string(shippedBanners()) + "\ndateUploadBaners=banners-1\n";
  return overrides.empty() ? s : overrides;
}

// GoogleTest builds a new fixture object for each test, so a clock pin or a changed setting ends
// with the test that made it.
class ServerHttps : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can use the server without
  // checking it again.
  void SetUp() override { ASSERT_TRUE(server.ok()) << "the server did not start"; }
  ServerProcess server;
};

}  // namespace

// The pins sit on the edges of the Solar Hijri year. 1403 and 1399 are leap years and end on day
// 30 of month 12, 1404 ends on day 29, and midnight on 21 March 2025 is the first second of 1404.
// 23 September comes after six months of 31 days, hence day 1 of month 7.
TEST_F(ServerHttps, TimeFileFromThePinnedClock) {
  struct Case {
    const char* pin;  // wall time in Tehran
    const char* head;  // the six date and time lines
  } cases[] = {
      {"2025-03-20T12:00:00",
       "date=1403-12-30\ntime=12:00:00\nkabise=1\nrozJari=30\nmahJari=12\nrozHafteh=پنجشنبه\n"},
      {"2025-03-21T00:00:00",
       "date=1404-01-01\ntime=00:00:00\nkabise=0\nrozJari=1\nmahJari=1\nrozHafteh=جمعه\n"},
      {"2021-03-20T23:59:59",
       "date=1399-12-30\ntime=23:59:59\nkabise=1\nrozJari=30\nmahJari=12\nrozHafteh=شنبه\n"},
      {"2026-03-20T08:05:09",
       "date=1404-12-29\ntime=08:05:09\nkabise=0\nrozJari=29\nmahJari=12\nrozHafteh=جمعه\n"},
      {"2025-09-23T13:00:00",
       "date=1404-07-01\ntime=13:00:00\nkabise=0\nrozJari=1\nmahJari=7\nrozHafteh=سه شنبه\n"},
  };
  // One server takes all the pins in turn, each replacing the one before, even where the date goes
  // backwards.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pin);
    auto pinned = server.control("clock", std::string("pin=") + c.pin);
    ASSERT_EQ(pinned.status, 200) << pinned.body;
    auto r = server.get(kTime);
    // Checked before the status, as a failed connection or TLS handshake leaves no HTTP answer to
    // look at.
    ASSERT_EQ(r.code, CURLE_OK) << curl_easy_strerror(r.code);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.contentType, "text/plain; charset=utf-8");
    EXPECT_EQ(r.body, std::string(c.head) + settingsLines());
  }
}

TEST_F(ServerHttps, ShiftedAndRealClock) {
  // Uses the server's own conversion functions, so this test covers the clock's shift; the
  // calendar arithmetic itself is held to literal dates in the pinned test.
  auto dateLine = [](int64_t t) {
    auto lt = qserver::toLocal(t, "Asia/Tehran");
    auto d = qserver::solarFromCivil(lt->date);
    char buf[40];
    std::snprintf(buf, sizeof buf, "date=%d-%02d-%02d\n", d.year, d.month, d.day);
    return std::string(buf);
  };
  // A shift counts from real time and not from the previous shift: after +40 days, -200 must give
  // 200 days ago, not 160.
  for (int64_t shift : {int64_t(0), int64_t(86400 * 40), int64_t(-86400 * 200)}) {
    if (shift == 0)
      ASSERT_EQ(server.control("clock", "clear").status, 200);
    else
      ASSERT_EQ(server.control("clock", (shift > 0 ? "shift=+" : "shift=") + std::to_string(shift)).status, 200);
    // Real time runs on during the request. Taking it on both sides lets the test pass when
    // midnight in Tehran falls between the two readings.
    int64_t before = qserver::realUnixTime() + shift;
    std::string body = server.get(kTime).body;
    int64_t after = qserver::realUnixTime() + shift;
    // Keeps the line break, to match dateLine. With no line break in the body, npos + 1 wraps to 0
    // and the line is empty, which fails the comparison.
    std::string line = body.substr(0, body.find('\n') + 1);
    EXPECT_TRUE(line == dateLine(before) || line == dateLine(after)) << line << " shift " << shift;
  }
}

TEST_F(ServerHttps, SettingsChangedThroughControlReachTheTimeFileAndTheFile) {
  ASSERT_EQ(server.control("clock", "pin=2025-03-20T23:30:00").status, 200);
  auto r = server.control("settings", "admobCount=2&tapsellBanerShow=false&version=1100&dateUploadBaners=1404-set%202");
  ASSERT_EQ(r.status, 200) << r.body;
  std::string expected = settingsLines();
  // Changes the first match only. If the text is not there, find gives npos and
  // std::string::replace throws, so a changed default can't slip by unnoticed.
  auto replace = [&](const std::string& from, const std::string& to) {
    expected.replace(expected.find(from), from.size(), to);
  };
  replace("admobCount=4", "admobCount=2");
  replace("tapsellBanerShow=true", "tapsellBanerShow=false");
  replace("version=" + dotlessVersion() + "\n", "version=1100\n");
  replace("dateUploadBaners=banners-1", "dateUploadBaners=1404-set 2");
  EXPECT_EQ(server.get(kTime).body,
            "date=1403-12-30\ntime=23:30:00\nkabise=1\nrozJari=30\nmahJari=12\nrozHafteh=پنجشنبه\n" + expected);
  // The stored file holds the served lines plus four more. The exact comparison of the response
  // above shows that those four are not sent to clients.
  EXPECT_EQ(*qserver::readFile(server.dataFolder() + "/settings.txt"), expected + "timeZone=Asia/Tehran\nstaffDeviceCode=Quor0000000\npartnerCode1=Quor_partnerone\n"
            "partnerCode2=Quor_partnertwo\n");

  // Another zone: the same instant is 20:00 in UTC. A bad pair changes nothing.
  ASSERT_EQ(server.control("settings", "timeZone=UTC").status, 200);
  // 30 characters cover just the date line (16) and the time line (14). Tehran is 3:30 ahead of
  // UTC, so 23:30 becomes 20:00 on the same date.
  EXPECT_EQ(server.get(kTime).body.substr(0, 30), "date=1403-12-30\ntime=20:00:00\n");
  // The good pair comes first on purpose: a server that applied pairs one by one would already
  // have stored 3 before meeting the bad one.
  auto bad = server.control("settings", "admobCount=3&admobNativeShow=maybe");
  EXPECT_EQ(bad.status, 400);
  EXPECT_NE(bad.body.find("admobNativeShow"), std::string::npos);
  EXPECT_NE(server.get(kTime).body.find("admobCount=2\n"), std::string::npos);
}

TEST_F(ServerHttps, DailyPuzzleFileOfTheCurrentYear) {
  qserver::DailyPuzzles daily;
  std::string error;
  ASSERT_TRUE(daily.load(*qserver::readFile(std::string(QUORVANE_DATA_DIR) + "/daily_sources.txt"), error));
  // Two noons on either side of the new year: the leap year 1403 needs 366 entries, 1404 needs
  // 365.
  for (auto [pin, year, days] : {std::tuple{"2025-03-20T12:00:00", 1403, 366u}, std::tuple{"2025-03-21T12:00:00", 1404, 365u}}) {
    ASSERT_EQ(server.control("clock", std::string("pin=") + pin).status, 200);
    auto r = server.get(kDaily);
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.contentType, "text/plain; charset=utf-8");
    EXPECT_EQ(r.body, daily.yearFile(year));
    EXPECT_EQ(qserver::DailyPuzzles::split(r.body).size(), days);
    EXPECT_EQ(r.body.find_first_of("\r\n "), std::string::npos);
  }
}

TEST_F(ServerHttps, PicturesAsCommitted) {
  auto invite = server.get("/GamesApk/quorvane/InviteFriends/Quorvane.png");
  EXPECT_EQ(invite.status, 200);
  EXPECT_EQ(invite.contentType, "image/png");
  EXPECT_EQ(invite.body, *qserver::readFile(std::string(QUORVANE_SERVER_PICTURES) + "/Quorvane.png"));
  int n = shippedBanners();
  // Without this, a wrong picture folder would give 0 and the loop would pass without checking
  // anything.
  ASSERT_GE(n, 1);
  for (int i = 1; i <= n; ++i) {
    auto b = server.get("/GamesApk/quorvane/BannerSoravind/Banner" + std::to_string(i) + ".png");
    EXPECT_EQ(b.status, 200) << i;
    EXPECT_EQ(b.contentType, "image/png");
    EXPECT_EQ(b.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(b.body, *qserver::readFile(std::string(QUORVANE_SERVER_PICTURES) + "/Banner" + std::to_string(i) + ".png"));
  }
  // One past the last, zero, a leading zero and a negative number: only the exact name of a
  // shipped banner may answer.
  for (std::string bad : {std::to_string(n + 1), std::string("0"), std::string("01"), std::string("-1")})
    EXPECT_EQ(server.get("/GamesApk/quorvane/BannerSoravind/Banner" + bad + ".png").status, 404) << bad;
}

TEST(ServerFiles, FirstStartMakesTheCaLaterStartsReuseIt) {
  char tmpl[] = "/tmp/quorvane-server-reuse-XXXXXX";
  // mkdtemp writes the final name over the X characters, so the template has to be a writable
  // array.
  ASSERT_TRUE(::mkdtemp(tmpl));
  std::string xdg = tmpl, ca, cert;
  ServerProcess::Options in;
  in.xdgDataHome = xdg;
  {
    ServerProcess first(in);
    ASSERT_TRUE(first.ok());
    std::string folder = first.dataFolder();
    for (const char* f : {"ca.pem", "ca-key.pem", "server.pem", "server-key.pem", "settings.txt", "server.db"})
      EXPECT_TRUE(std::filesystem::exists(folder + "/" + f)) << f;
    struct stat st {};
    for (const char* key : {"/ca-key.pem", "/server-key.pem"}) {
      ASSERT_EQ(::stat((folder + key).c_str(), &st), 0);
      // The keys must have exactly mode 0600, while the folder below is only required to give
      // group and others no rights.
      EXPECT_EQ(st.st_mode & 0777, 0600u) << key;
    }
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);
    ca = *qserver::readFile(first.caFile());
    cert = *qserver::readFile(folder + "/server.pem");
    // Set just before the first server ends, so that the second can show that both the pin and the
    // setting outlive the process.
    ASSERT_EQ(first.control("clock", "pin=2025-03-21T00:00:00").status, 200);
    ASSERT_EQ(first.control("settings", "admobCount=1").status, 200);
  }
  // Nothing outside the data folder.
  std::vector<std::string> top;
  for (auto& e : std::filesystem::directory_iterator(xdg)) top.push_back(e.path().filename().string());
  EXPECT_EQ(top, std::vector<std::string>{"quorvane-server"});
  {
    ServerProcess second(in);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(*qserver::readFile(second.caFile()), ca);
    EXPECT_EQ(*qserver::readFile(second.dataFolder() + "/server.pem"), cert);
    std::string body = second.get(kTime).body;
    EXPECT_EQ(body.substr(0, 16), "date=1404-01-01\n");
    EXPECT_NE(body.find("\nadmobCount=1\n"), std::string::npos);
  }
  // A lost server key: a new server certificate from the same CA.
  std::filesystem::remove(xdg + "/quorvane-server/server-key.pem");
  {
    ServerProcess third(in);
    ASSERT_TRUE(third.ok());
    EXPECT_EQ(*qserver::readFile(third.caFile()), ca);
    EXPECT_NE(*qserver::readFile(third.dataFolder() + "/server.pem"), cert);
    // The client trusts only ca.pem, so an answer here shows that the new certificate is signed by
    // the kept CA.
    EXPECT_EQ(third.get(kTime).status, 200);
  }
  std::filesystem::remove_all(xdg);
}

TEST_F(ServerHttps, CurlCommandLineSmokeTest) {
  // The curl program, verifying against ca.pem, by name as well as by address.
  for (std::string host : {"127.0.0.1", "localhost"}) {
    // --fail turns an HTTP error status into a non-zero exit code, and 2>&1 puts curl's own
    // message into the text printed on failure.
    std::string cmd = "curl -sS --fail --cacert '" + server.caFile() + "' 'https://" + host + ":" +
                      std::to_string(server.port()) + "/GamesApk/quorvane/GameRozaneh%20New.php' 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    EXPECT_EQ(::pclose(p), 0) << out;
    // The clock isn't pinned here, so the current year may have 365 or 366 entries.
    EXPECT_GE(qserver::DailyPuzzles::split(out).size(), 365u) << out.substr(0, 200);
  }
  // Without the CA the certificate is refused.
  std::string cmd = "curl -sS -o /dev/null 'https://127.0.0.1:" + std::to_string(server.port()) + kTime + "' 2>/dev/null";
  // There is no --fail in this command, so an HTTP error status alone would still exit with 0; a
  // non-zero result means that the transfer itself failed.
  EXPECT_NE(std::system(cmd.c_str()), 0);
}
