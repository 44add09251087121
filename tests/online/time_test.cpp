// The server time and settings file: how a reply is read, checked and handed out, first
// reply against later ones, failures, and the version check.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <tuple>

#include "ads/AdsManager.h"
#include "platform/BuildSettings.h"
#include "app/Instances.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/DailyEventTimer.h"
#include "menu/GetGameLevel.h"
#include "online/SaveInDb.h"
#include "online/TimeManager.h"
#include "online/VersionGame.h"
#include "platform/FakeTransport.h"
#include "platform/Platform.h"
#include "shell/Prefs.h"

namespace {

// The fake network matches a reply to a request by its whole address, so this has to be exactly
// what the manager asks for. A reply queued under another address would leave the request
// unscripted, and it would fail.
const std::string kUrl = "https://127.0.0.1:8443" + std::string(TimeManager::kPath);

// A complete reply; `change` replaces or adds lines before it is joined.
std::string Reply(std::vector<std::string> extra = {}, bool finalLineFeed = true) {
  std::vector<std::string> lines = {
      "date=1403-12-30", "time=23:59:58", "kabise=1", "rozJari=30", "mahJari=12", "rozHafteh=پنجشنبه",
      "version=100", "adiveryCount=8", "tapsellCount=8", "admobCount=4", "rewardedInterstitialCount=10",
      "admobRewardedInterstitialShow=true", "adiveryBanerShow=True ", "tapsellBanerShow=false",
      "admobBanerShow=true", "admobNativeShow=FALSE", "bannerCountForDownload= 3", "dateUploadBaners=1403-12-01",
  };
  // The added rows go in front of the standard ones, because the first row of a key wins.
  // Reply({"date=1404-01-01"}) holds two date rows, and the reader takes 1404-01-01. Appended at
  // the end, an added row could not override anything.
  lines.insert(lines.begin(), extra.begin(), extra.end());
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  if (!finalLineFeed) s.pop_back();
  return s;
}

// Rebuilds the standard reply without the rows of one key. The "=" is part of the match, so
// Without("date") drops date=1403-12-30 and keeps dateUploadBaners=1403-12-01.
std::string Without(const std::string& key) {
  std::string r = Reply(), out;
  std::size_t start = 0;
  while (start < r.size()) {
    // Reply() ends with a line feed here, so one is always found. Without it, npos + 1 would wrap
    // to 0 and the loop would start over for ever.
    std::size_t end = r.find('\n', start);
    std::string line = r.substr(start, end - start);
    if (line.rfind(key + "=", 0) != 0) out += line + "\n";
    start = end + 1;
  }
  return out;
}

struct World {
  eng::Scene s;
  std::shared_ptr<plat::FakeTransport> fake = std::make_shared<plat::FakeTransport>();
  TimeManager* time = nullptr;
  DailyEventTimer* daily = nullptr;
  GetGameLevel* calendar = nullptr;
  SaveInDb* db = nullptr;
  eng::GameObject* caller = nullptr;
  World() {
    Prefs::useInMemory();
    app::forgetInstances();  // no manager of another test's scene is reached from this one
    auto dir = std::filesystem::temp_directory_path() / ("quorvane-time-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    plat::Platform::install(std::make_unique<plat::Platform>(plat::Platform::Options{dir.string(), fake}));
    s.build([&] {
      eng::GameObject* m = s.create("Managers");
      time = m->addChild("TimeManager")->add<TimeManager>();
      m->addChild("VersionGame")->add<VersionGame>();
      db = m->addChild("SaveInDb")->add<SaveInDb>();
      calendar = m->addChild("Calendar")->add<GetGameLevel>();
      caller = m->addChild("Caller");
      caller->add<eng::Component>();
    });
    s.setLive();
    s.step(0.01f);
    daily = nullptr;
  }
  ~World() { app::forgetInstances(); }
  // One fetch with this reply, run to its end.
  void fetch(plat::HttpReply reply) {
    fake->queue(kUrl, std::move(reply));
    caller->get<eng::Component>()->startRoutine(time->getTime());
    for (int i = 0; i < 5; ++i) {
      s.step(0.01f);
      plat::Platform::get().poll();
    }
  }
};

TEST(ServerTime, ReplyIsReadExactlyAsWritten) {
  struct Case {
    const char* name;
    std::string body;
    std::string date, version, tag;
  };
  const Case cases[] = {
      {"plain", Reply(), "1403-12-30", "100", "1403-12-01"},
      {"first row of a key wins", Reply({"date=1404-01-01", "version=200"}), "1404-01-01", "200", "1403-12-01"},
      {"a second = ends the value", Reply({"dateUploadBaners=set7=x"}), "1403-12-30", "100", "set7"},
      {"no final line feed", Reply({}, false), "1403-12-30", "100", "1403-12-01"},
      {"other keys and lines ignored", Reply({"", "note", "Date=1999-01-01", "extra=1"}), "1403-12-30", "100",
       "1403-12-01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.fetch(plat::HttpReply::ok(c.body));
    EXPECT_TRUE(w.time->TimeResaveFromNet);
    EXPECT_EQ(w.time->_currentDate, c.date);
    EXPECT_EQ(w.time->_currentVersion, c.version);
    EXPECT_EQ(w.time->_currentDateUploadBaners, c.tag);
    // The blank after "True" passes the check of the switch but is not trimmed from the stored
    // text, so code that uses these fields has to allow for blanks.
    EXPECT_EQ(w.time->_currentAdiveryBanerShow, "True ");  // kept as written
    EXPECT_EQ(w.time->_currentBannerCountForDownload, " 3");
    // The calendar gets year, month and day as separate texts: "1403-12-30" becomes "1403", "12"
    // and "30", with leading zeros kept.
    EXPECT_EQ(w.calendar->Date, (std::vector<std::string>{c.date.substr(0, 4), c.date.substr(5, 2), c.date.substr(8)}));
    EXPECT_EQ(w.calendar->NameDayOfWeek, "پنجشنبه");
    EXPECT_TRUE(w.calendar->Kabiseh);
    EXPECT_EQ(Prefs::get(keys::DateForSaveInDb), c.date);
  }
  EXPECT_EQ(TimeManager::indexOfRowArray2D(TimeManager::Split("a=1\nb=2\na=3"), "a"), 0);
  EXPECT_EQ(TimeManager::indexOfRowArray2D(TimeManager::Split("a=1\nb=2"), "c"), -1);
  // Rows are cut at the line feed only and fields at each "=", so a carriage return stays in the
  // last field. That is why the reply with carriage returns is refused in the next test.
  EXPECT_EQ(TimeManager::Split("k=v=x\r\n")[0], (std::vector<std::string>{"k", "v", "x\r"}));
}

// A reply that is not whole is a failed fetch: the flag goes down and nothing is applied.
TEST(ServerTime, IncompleteOrMalformedReplyAppliesNothing) {
  // A bad row given to Reply() stands before the good row of the same key, so it is the one that
  // gets checked. "key without =" first removes the good version row, or that one would still be
  // found.
  struct Case {
    const char* name;
    std::string body;
  } cases[] = {
      {"date missing", Without("date")},
      {"dateUploadBaners missing", Without("dateUploadBaners")},
      {"key without =", Without("version") + "version\n"},
      {"month 13", Reply({"date=1403-13-01"})},
      {"day 32", Reply({"date=1403-01-32"})},
      {"date with blanks", Reply({"date= 1403-01-01"})},
      {"time of 25 hours", Reply({"time=25:00:00"})},
      {"time without seconds", Reply({"time=12:00"})},
      {"count not a number", Reply({"admobCount=four"})},
      {"day of month 0", Reply({"rozJari=0"})},
      {"switch yes", Reply({"admobNativeShow=yes"})},
      {"weekday unknown", Reply({"rozHafteh=Monday"})},
      {"carriage returns", [] {
         std::string r = Reply(), out;
         for (char c : r) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
         return out;
       }()},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    // A good reply comes first so that there is something to lose. Its date differs from the
    // 1403-12-30 in most of the bad replies, so a reply applied in part would show.
    w.fetch(plat::HttpReply::ok(Reply({"date=1402-05-05"})));
    ASSERT_TRUE(w.time->TimeResaveFromNet);
    w.fetch(plat::HttpReply::ok(c.body));
    EXPECT_FALSE(w.time->TimeResaveFromNet);
    EXPECT_EQ(w.time->_currentDate, "1402-05-05");
    // The case with admobCount=four is the one this line guards: the 4 from the good reply must
    // survive.
    EXPECT_EQ(w.time->_currentAdmobCount, "4");
    EXPECT_EQ(Prefs::get(keys::DateForSaveInDb), "1402-05-05");
  }
}

TEST(ServerTime, FirstReplyStartsTheDailyDatesLaterOnesLeaveThem) {
  World w;
  w.fetch(plat::HttpReply::ok(Reply({"date=1403-01-05"})));
  EXPECT_EQ(Prefs::get(keys::DateInternet), "1403-01-05");
  EXPECT_EQ(Prefs::get(keys::DateInternetGardone), "1403-01-05");
  EXPECT_TRUE(Prefs::get(keys::OneShowNewVersion));
  // Lowered by hand, as if the notice had been dealt with; if the second reply raised it again,
  // the check below would fail.
  Prefs::set(keys::OneShowNewVersion, false);
  w.fetch(plat::HttpReply::ok(Reply({"date=1403-01-06"})));
  EXPECT_EQ(Prefs::get(keys::DateInternet), "1403-01-05");
  EXPECT_EQ(Prefs::get(keys::DateInternetGardone), "1403-01-05");
  EXPECT_FALSE(Prefs::get(keys::OneShowNewVersion));
  // Unlike the two daily dates, this one follows every good reply.
  EXPECT_EQ(Prefs::get(keys::DateForSaveInDb), "1403-01-06");

  // A failed fetch after a good one: the flag drops, the values stay.
  w.fetch(plat::HttpReply::failure("connection refused"));
  EXPECT_FALSE(w.time->TimeResaveFromNet);
  EXPECT_EQ(w.time->_currentDate, "1403-01-06");
  w.fetch(plat::HttpReply::withStatus(503));
  EXPECT_FALSE(w.time->TimeResaveFromNet);
  // A failure does not stick: the next good reply raises the flag again.
  w.fetch(plat::HttpReply::ok(Reply()));
  EXPECT_TRUE(w.time->TimeResaveFromNet);
}

TEST(ServerTime, DailyClockGetsTheDateAndDay) {
  World w;
  DailyEventTimer* daily = w.s.create("Daily")->add<DailyEventTimer>();
  // The timer joins after the World is built, so it gets a step of its own before the reply comes
  // in.
  w.s.step(0.01f);
  w.fetch(plat::HttpReply::ok(Reply({"date=1404-02-09", "rozJari= 9"})));
  EXPECT_EQ(daily->DateInternet, "1404-02-09");
  EXPECT_EQ(daily->DateInternetGardone, "1404-02-09");
  // "rozJari= 9" is read as 9: a blank before a number is accepted, while one before a date makes
  // the whole reply fail.
  EXPECT_EQ(daily->NumberOfDay, 9);
}

// The advert caps are taken from the reply before the day's counts are rolled over and the
// watch-an-advert buttons refreshed: the buttons count with the new caps.
TEST(ServerTime, AdvertCapsArriveBeforeTheButtonsAreRefreshed) {
  World w;
  Prefs::set(keys::DateInternet, std::string("1403-12-30"));
  for (auto [count, date, n] : {std::tuple{keys::videoAdmobCount, keys::DateVideoAdmob, 4},
                                std::tuple{keys::videoTapsellCount, keys::DateVideoTapsell, 8},
                                std::tuple{keys::videoAdiveryCount, keys::DateVideoAdivery, 8}}) {
    Prefs::set(count, n);  // today's default caps used up
    Prefs::set(date, std::string("1403-12-30"));
  }
  eng::GameObject* o = w.s.create("Ads");
  eng::Text* line = o->addChild("Line")->add<eng::Text>();
  AdsManager* ads = o->add<AdsManager>();
  ads->txtBtnAdSekeyeRayegan1 = line;
  w.s.step(0.01f);
  ASSERT_EQ(AdsManager::instance, ads);
  ads->enableButtonbtnAdSekeyeRayegan();
  ASSERT_EQ(line->text, "فرصتهای امروز تمام شد");
  w.fetch(plat::HttpReply::ok(Reply({"admobCount=6"})));
  ASSERT_TRUE(w.time->TimeResaveFromNet);
  EXPECT_EQ(line->text, "2 فرصت برای امروز");
}

// The installed version is the build's dotted version read without its dots.
TEST(VersionCheck, NewerVersionAndDueReport) {
  EXPECT_EQ(VersionGame::Dotless("1.10.0"), 1100);
  EXPECT_EQ(VersionGame::Dotless("1.0.0"), 100);
  const long long installed = VersionGame::Dotless(build::AppVersion);
  struct Case {
    const char* name;
    long long latest;
    const char* lastVersion;  // nullptr: absent
    bool newer, reportDue;
  };
  const std::string same(build::AppVersion);
  const Case cases[] = {
      {"same version, reported", installed, same.c_str(), false, false},
      {"newer on the server", installed + 1, same.c_str(), true, false},
      {"older on the server", installed - 1, same.c_str(), false, false},
      {"never reported", installed, nullptr, false, true},
      {"reported for another version", installed + 1, "0.9.0", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    if (c.lastVersion) Prefs::set(keys::LastVersion, std::string(c.lastVersion));
    w.fetch(plat::HttpReply::ok(Reply({"version=" + std::to_string(c.latest)})));
    EXPECT_EQ(Prefs::get(keys::NewVersion), c.newer);
    EXPECT_TRUE(Prefs::has(keys::NewVersion));
    EXPECT_EQ(w.db->SaveLastVersion, c.reportDue);
    EXPECT_EQ(w.db->LastVersion, c.reportDue ? same : "");
  }
}

TEST(ServerTime, OneInstanceForTheRun) {
  World w;
  eng::GameObject* second = w.s.create("Second");
  second->add<TimeManager>();
  // Taken while the object is alive, since the reference can later tell that it is gone. The raw
  // pointer must not be used after the steps below.
  eng::Ref<eng::GameObject> ref = second->ref();
  w.s.step(0.01f);
  w.s.step(0.01f);
  EXPECT_EQ(TimeManager::instance, w.time);
  EXPECT_FALSE(ref);  // the second one removed itself
}

}  // namespace
