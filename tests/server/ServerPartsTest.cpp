// The server's pieces without the network: settings, the daily-puzzle file, the
// request paths.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "server/Backend.h"
#include "server/Clock.h"
#include "server/DailyPuzzles.h"
#include "server/Files.h"
#include "server/Service.h"
#include "server/ServerStore.h"
#include "server/Settings.h"

using namespace qserver;

namespace {

std::string sources() { return *readFile(std::string(QUORVANE_DATA_DIR) + "/daily_sources.txt"); }

// word -> sub-levels it suits
std::map<std::string, std::set<int>> suits() {
  // A word listed on several lines gets the union of their sub-levels, because each line inserts
  // into the same set.
  std::map<std::string, std::set<int>> m;
  std::istringstream in(sources());
  std::string line;
  while (std::getline(in, line)) {
    size_t tab = line.find('\t');
    // Stepping by two reads the digits and jumps the commas, which works as long as each sub-level
    // is a single digit. For a line made of "x", a tab and "1,3", the tab is at 1, so i = 2 reads
    // '1' and i = 4 reads '3'.
    for (size_t i = tab + 1; i < line.size(); i += 2) m[line.substr(0, tab)].insert(line[i] - '0');
  }
  return m;
}

}  // namespace

TEST(DailyPuzzles, OneEntryADayOfFiveSuitableWords) {
  DailyPuzzles daily;
  std::string error;
  ASSERT_TRUE(daily.load(sources(), error)) << error;
  // Built after load() has accepted the text: the parsing in suits() relies on a tab in each line,
  // and load() refuses a line without one.
  auto suit = suits();
  for (int year : {1403, 1404}) {
    std::string file = daily.yearFile(year);
    auto days = DailyPuzzles::split(file);
    ASSERT_EQ(days.size(), year == 1403 ? 366u : 365u);
    // Declared inside the year loop, so gaps are measured within one year's file; the end of 1403
    // is not compared with the start of 1404.
    std::map<int, std::map<std::string, int>> lastSeen;  // sub-level -> word -> day
    std::map<int, int> closest;
    for (int d = 0; d < int(days.size()); ++d) {
      // ASSERT rather than EXPECT, because the loop below indexes all five places of the day.
      ASSERT_EQ(days[size_t(d)].size(), 5u) << "day " << d + 1;
      std::set<std::string> today(days[size_t(d)].begin(), days[size_t(d)].end());
      EXPECT_EQ(today.size(), 5u) << "a word twice on day " << d + 1;
      // A word's place in the day is its sub-level: index 0 is for sub-level 1, index 4 for
      // sub-level 5.
      for (int k = 1; k <= 5; ++k) {
        const std::string& w = days[size_t(d)][size_t(k - 1)];
        // operator[] gives an unknown word an empty set, so a word that is not in the sources
        // fails here as well.
        ASSERT_TRUE(suit[w].count(k)) << w << " does not suit sub-level " << k;
        auto it = lastSeen[k].find(w);
        // Only the shortest gap of each sub-level is kept. A word at sub-level 2 on days 10, 130
        // and 200 gives gaps of 120 and 70, so closest[2] ends at 70 or less.
        if (it != lastSeen[k].end())
          closest[k] = closest.count(k) ? std::min(closest[k], d - it->second) : d - it->second;
        lastSeen[k][w] = d;
      }
    }
    // Spread across the year: a word comes back to its sub-level no sooner than
    // most of that sub-level's list has had its turn (sub-level 5 has about 100 words).
    for (int k = 1; k <= 5; ++k) {
      size_t listed = 0;
      for (auto& [w, ks] : suit) listed += ks.count(k);
      // No entry means that no word came back to this sub-level during the year, so there is no
      // gap to check. Otherwise the bound is half the list, capped at 100 days: 90 listed words
      // ask for at least 45 days, 400 words for 100.
      if (closest.count(k)) {
        EXPECT_GE(closest[k], std::min(int(listed) / 2, 100)) << "sub-level " << k << " of " << listed;
      }
    }
  }
}

TEST(DailyPuzzles, SameYearSameBytesOtherYearOtherDraw) {
  DailyPuzzles a, b;
  std::string error;
  ASSERT_TRUE(a.load(sources(), error));
  ASSERT_TRUE(b.load(sources(), error));
  // Two separate objects must agree, so the draw may depend on the sources and the year but not on
  // the instance. The next line asks one object twice, which would show state left behind by the
  // first call.
  EXPECT_EQ(a.yearFile(1405), b.yearFile(1405));
  EXPECT_EQ(a.yearFile(1405), a.yearFile(1405));
  // Only the opening 300 bytes are compared, so the two years must already differ in their first
  // days, not just somewhere later.
  EXPECT_NE(a.yearFile(1405).substr(0, 300), a.yearFile(1406).substr(0, 300));
}

TEST(DailyPuzzles, RejectsSourcesThatCannotFillADay) {
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {
      {"الف\t1,2,3,4\n", "sub-level 5"},
      {"الف\t1,2,3,4,6\n", "1..5"},
      {"بی تب\n", "tab"},
      {"ab-c\t1,2,3,4,5\n", "- or /"},
  };
  for (const auto& c : cases) {
    // A new object for each case, so loaded() tells what this failed load left behind. Each text
    // has one defect, and the message must contain the fragment that names it.
    DailyPuzzles d;
    std::string error;
    EXPECT_FALSE(d.load(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_FALSE(d.loaded());
  }
  // Five words for five sub-levels: each day uses all of them, none twice.
  DailyPuzzles d;
  std::string error;
  // The tightest list that still works: "e" suits sub-level 5 alone, which leaves a to d for
  // sub-levels 1 to 4. The draw has to repeat all five words daily and still put "e" last.
  ASSERT_TRUE(d.load("a\t1,2,3,4,5\nb\t1,2,3,4,5\nc\t1,2,3,4,5\nd\t1,2,3,4,5\ne\t5\n", error)) << error;
  for (const auto& day : DailyPuzzles::split(d.yearFile(1404))) {
    std::set<std::string> s(day.begin(), day.end());
    // Five distinct words also prove that the day has at least five entries, so day[4] below
    // exists.
    ASSERT_EQ(s.size(), 5u);
    ASSERT_EQ(day[4], "e");
  }
}

// The rows fix the accepted forms: counts are plain digits, switches are exactly "true" or
// "false", and free text may hold neither "=" nor a newline, which would break the key=value
// lines. A staff code is "Quor" and seven digits, a partner code "Quor_" and a lower-case name, so
// neither passes as the other. "date" is refused although its value is well formed: the key itself
// cannot be set.
TEST(Settings, ChecksEachKindOfValue) {
  struct Case {
    const char* key;
    const char* value;
    bool ok;
  } cases[] = {
      {"admobCount", "4", true},        {"admobCount", "-1", false},      {"admobCount", "4x", false},
      {"admobCount", "", false},        {"version", "1100", true},        {"version", "1.1.0", false},
      {"admobNativeShow", "false", true}, {"admobNativeShow", "False", false}, {"admobNativeShow", "1", false},
      {"dateUploadBaners", "1404-01-05", true}, {"dateUploadBaners", "a=b", false},
      {"dateUploadBaners", "a\nb", false}, {"timeZone", "UTC", true},     {"timeZone", "Asia/Tehran", true},
      {"timeZone", "Mars/Base", false}, {"timeZone", "../../etc/passwd", false}, {"timeZone", "/etc/localtime", false},
      {"date", "1404-01-01", false},   {"nothing", "1", false},
      {"staffDeviceCode", "Quor1234567", true}, {"staffDeviceCode", "Quor123456", false},
      {"staffDeviceCode", "quor1234567", false}, {"partnerCode1", "Quor_friends", true},
      {"partnerCode2", "Quor_Friends", false}, {"partnerCode2", "Quor_", false}, {"partnerCode1", "Quor1234567", false},
  };
  // check() returns an empty string for an acceptable value and a message otherwise.
  for (const auto& c : cases) EXPECT_EQ(Settings::check(c.key, c.value).empty(), c.ok) << c.key << "=" << c.value;
}

TEST(Settings, FirstStartWritesDefaultsLaterStartsKeepEdits) {
  // The process id in the name keeps test programs running at the same time out of each other's
  // folder.
  auto dir = std::filesystem::temp_directory_path() / ("qs-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "settings.txt").string();
  std::vector<std::string> problems;
  Settings s = Settings::loadOrCreate(path, 3, problems);
  EXPECT_TRUE(problems.empty());
  // Compared byte for byte, so the order of the keys and the final newline are pinned along with
  // the defaults.
  EXPECT_EQ(*readFile(path),
            "version=100\nadiveryCount=8\ntapsellCount=8\nadmobCount=4\nrewardedInterstitialCount=10\n"
            "admobRewardedInterstitialShow=true\nadiveryBanerShow=true\ntapsellBanerShow=true\nadmobBanerShow=true\n"
            "admobNativeShow=true\nbannerCountForDownload=3\ndateUploadBaners=banners-1\ntimeZone=Asia/Tehran\n"
            "staffDeviceCode=Quor0000000\npartnerCode1=Quor_partnerone\npartnerCode2=Quor_partnertwo\n");
  // Edited by hand: one good change, one bad value, one unknown key, a line without "=".
  std::ofstream(path) << "admobCount=2\ntapsellCount=lots\nfoo=1\nnonsense\n";
  problems.clear();
  // The temporary stream above closes at the end of its statement, so the edited text is in the
  // file before this load reads it.
  Settings t = Settings::loadOrCreate(path, 3, problems);
  EXPECT_EQ(t.get("admobCount"), "2");
  EXPECT_EQ(t.get("tapsellCount"), "8");
  EXPECT_EQ(t.get("adiveryCount"), "8");
  // One problem each for "lots", the unknown key and the line without "=". Keys that are simply
  // absent, such as adiveryCount, take their default without being reported.
  EXPECT_EQ(problems.size(), 3u);
  std::filesystem::remove_all(dir);
}

TEST(Service, DecodesRequestPaths) {
  struct Case {
    const char* target;
    std::optional<std::string> path;
  } cases[] = {
      {"/GamesApk/quorvane/GameRozaneh%20New.php", "/GamesApk/quorvane/GameRozaneh New.php"},
      {"/GamesApk/time/QuorvaneData.php?x=1", "/GamesApk/time/QuorvaneData.php"},
      {"/a%2fb", "/a/b"},
      {"/a%2", std::nullopt},
      {"/a%zz", std::nullopt},
      {"/a%00b", std::nullopt},
      {"a", std::nullopt},
      {"", std::nullopt},
      {"%2Fa", "/a"},
  };
  // An empty optional equals only another empty one, so a refusal cannot be mistaken for an empty
  // path. The row "%2Fa" shows that the leading slash is looked for after decoding, while "a" is
  // refused for having none.
  for (const auto& c : cases) EXPECT_EQ(Service::decodePath(c.target), c.path) << c.target;
}

TEST(Clock, WallTimeInAZone) {
  // 2025-03-20 08:30 UTC is noon in Tehran (+03:30, no clock change since 2022).
  int64_t t = daysFromCivil({2025, 3, 20}) * 86400 + 8 * 3600 + 30 * 60;
  auto tehran = toLocal(t, "Asia/Tehran");
  ASSERT_TRUE(tehran);
  EXPECT_EQ(formatLocal(*tehran), "2025-03-20T12:00:00");
  EXPECT_EQ(formatLocal(*toLocal(t, "UTC")), "2025-03-20T08:30:00");
  EXPECT_EQ(fromLocal(*tehran, "Asia/Tehran"), t);
  // Summer 2021 still had daylight time (+04:30).
  int64_t summer = daysFromCivil({2021, 7, 1}) * 86400;
  EXPECT_EQ(formatLocal(*toLocal(summer, "Asia/Tehran")), "2021-07-01T04:30:00");
  // Each text breaks one rule: a day missing from a common year, month 13, hour 24, no time, a
  // trailing zone letter, no date at all. The last check accepts a space in place of "T" and the
  // leap day of 2024.
  for (const char* bad : {"2025-02-29T00:00:00", "2025-13-01T00:00:00", "2025-03-20T24:00:00", "2025-03-20",
                          "2025-03-20T12:00:00Z", "x"})
    EXPECT_FALSE(parseLocal(bad)) << bad;
  EXPECT_TRUE(parseLocal("2024-02-29 23:59:59"));
}

TEST(Backend, InviteCodesAreNeverTheStaffCodeAndAFullSpaceIsRefused) {
  auto dir = std::filesystem::temp_directory_path() / ("qs-backend-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    // The inner block destroys the backend and then the store it refers to before the folder under
    // them is removed.
    ServerStore store;
    ASSERT_TRUE(store.open((dir / "server.db").string()));
    Backend backend(store);
    std::string error;
    ASSERT_TRUE(backend.open(error)) << error;
    backend.setRateLimit(0);
    backend.setCodes("Quor0000007", {"Quor_partnerone", "Quor_partnertwo"});
    auto create = [&](const std::string& device) {
      return *backend.handle("CreateInviteCod.php", "POST", {{"Mobile-CodPost", device}}, "loopback");
    };
    // The draw falls on the staff's code first: it is passed over.
    std::vector<uint64_t> draws = {7, 7, 8};
    size_t next = 0;
    // A draw becomes the seven digits after "Quor", so 7 is the staff's code set above and 8 gives
    // Quor0000008. The third draw is the first that can be used.
    backend.setCodeDraw([&] { return next < draws.size() ? draws[next++] : 8; });
    EXPECT_EQ(create("first").body, "Quor0000008,0,0");
    // Every draw now falls on a code held or the staff's: a 503 after a bounded number
    // of draws, not a server that hangs holding the store.
    int drawn = 0;
    // Odd calls give 8, now held by "first", and even calls give 7, the staff's, so no draw can
    // succeed.
    backend.setCodeDraw([&] { return ++drawn % 2 ? 8 : 7; });
    auto full = create("second");
    EXPECT_EQ(full.status, 503);
    EXPECT_LE(drawn, Backend::kCodeDraws);
    // The draw still yields nothing but refused codes, so this answer has to come from what was
    // stored for the device.
    EXPECT_EQ(create("first").body, "Quor0000008,0,0");  // known devices still get theirs
  }
  std::filesystem::remove_all(dir);
}

TEST(Service, FilesKeptForASecondFollowEveryChange) {
  auto dir = std::filesystem::temp_directory_path() / ("qs-service-" + std::to_string(::getpid()));
  // State left in a folder of the same name would be picked up by start(), so the test begins
  // without one.
  std::filesystem::remove_all(dir);
  {
    ServiceConfig config;
    config.dataFolder = (dir / "quorvane-server").string();
    config.control = true;
    Service service(config);
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(service.start(error, warnings)) << error;
    // Sends a control request through handle() as a loopback caller with the service's own token,
    // and returns just the status.
    auto control = [&](const char* what, const char* body) {
      Request r;
      r.method = "POST";
      r.target = std::string("/control/") + what;
      r.body = body;
      r.fromLoopback = true;
      r.remote = "loopback";
      r.controlToken = service.controlToken();
      return service.handle(r).status;
    };
    // Pins the last day of leap year 1403, so that moving one day on, further down, also changes
    // the year and with it the daily file.
    ASSERT_EQ(control("clock", "pin=2025-03-20T12:00:00"), 200);
    EXPECT_EQ(service.timeFile().substr(0, 30), "date=1403-12-30\ntime=12:00:00\n");
    auto daily = service.dailyFile();
    ASSERT_TRUE(daily);
    // Within the same second: the kept copies are not served after a change.
    ASSERT_EQ(control("settings", "admobCount=2"), 200);
    // The newlines on both sides make the whole line match; "admobCount=20" would not pass.
    EXPECT_NE(service.timeFile().find("\nadmobCount=2\n"), std::string::npos);
    ASSERT_EQ(control("clock", "pin=2025-03-21T12:00:00"), 200);
    EXPECT_EQ(service.timeFile().substr(0, 15), "date=1404-01-01");
    EXPECT_NE(*service.dailyFile(), *daily);  // another year's draw
  }
  std::filesystem::remove_all(dir);
}
