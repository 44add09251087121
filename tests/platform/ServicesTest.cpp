// The device services: the fake network, the data folder, sharing, intents and friends.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/Analytics.h"
#include "platform/DataFolder.h"
#include "platform/DeviceId.h"
#include "platform/FakeTransport.h"
#include "platform/Http.h"
#include "platform/Intents.h"
#include "platform/Reachability.h"
#include "platform/ShareSheet.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a data folder that starts empty and is deleted with its contents, so files of
// one run cannot satisfy the checks of another.
struct TempDir {
  fs::path path;
  TempDir() {
    std::string t = (fs::temp_directory_path() / "quorvane-plat-XXXXXX").string();
    path = mkdtemp(t.data());
  }
  ~TempDir() { fs::remove_all(path); }
};

// Reads the bytes unchanged, zero bytes included. A file that cannot be opened gives an empty
// string, so a missing file shows as a failed comparison.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A closing line feed adds no empty entry: "a\nb\n" gives two lines. The log tests count records
// this way, so a raw line break inside a record would show up as one line too many.
std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(FakeTransport, ScriptedRepliesDelaysAndSilence) {
  auto fake = std::make_shared<plat::FakeTransport>();
  plat::HttpClient http(fake);
  const std::string time = "https://web/time", backend = "https://api/CheckAllNeeded.php";
  fake->queue(time, plat::HttpReply::ok("first"));
  // Replies queued for one address are used up in order, one for each request, so "a" gets the
  // first and "b" this one. The 2 holds it back for two polls, and it arrives at the third.
  fake->queue(time, plat::HttpReply::failure("no route to host"), 2);
  fake->always(backend, plat::HttpReply::withStatus(500, "oops"));
  // A request to this address stays open for good, which is how a test plays a server that hangs.
  fake->queueNever("https://web/slow");

  std::vector<std::string> order;
  // The name is captured by value, because the parameter is gone by the time the callback runs;
  // the list is captured by reference and outlives the requests.
  auto note = [&](const char* n) { return plat::RequestOptions{.onDone = [&order, n](const plat::HttpRequest&) { order.push_back(n); }}; };
  auto a = http.get(time, note("a"));
  auto b = http.get(time, note("b"));
  auto c = http.post(backend, {{"Invite-CodPost", "Quor1234567"}}, note("c"));
  auto d = http.post(backend, {}, note("d"));
  auto e = http.get("https://web/slow", note("e"));
  auto f = http.get("https://web/unscripted", note("f"));
  EXPECT_TRUE(order.empty());

  http.poll();
  // Callbacks come in the order the requests were started. "b" is missing as it is delayed, "e" as
  // it is never answered; "f" is there because an address without a script fails at once instead
  // of waiting.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "d", "f"}));
  EXPECT_EQ(a->text(), "first");
  EXPECT_FALSE(a->inError());
  EXPECT_TRUE(c->inError());
  EXPECT_EQ(c->status(), 500);
  EXPECT_EQ(d->text(), "oops");
  EXPECT_TRUE(f->inError());
  EXPECT_FALSE(b->isDone());

  http.poll();
  EXPECT_FALSE(b->isDone());
  http.poll();
  ASSERT_TRUE(b->isDone());
  EXPECT_TRUE(b->inError());
  EXPECT_EQ(b->status(), 0);
  EXPECT_EQ(b->error(), "no route to host");

  for (int i = 0; i < 50; ++i) http.poll();
  EXPECT_FALSE(e->isDone());
  // The only one left is the request to the slow address.
  EXPECT_EQ(http.pending(), 1u);

  ASSERT_EQ(fake->sentTo(backend).size(), 2u);
  // The fake keeps what was sent along with the method and the fields, in sending order, so a test
  // can check the request as well as the reply.
  EXPECT_EQ(fake->sentTo(backend)[0].method, plat::HttpMethod::Post);
  EXPECT_EQ(fake->sentTo(backend)[0].fields, (plat::FormFields{{"Invite-CodPost", "Quor1234567"}}));
}

TEST(FakeTransport, OwnerHidingDropsTheRequestEvenWithItsReplyDue) {
  auto fake = std::make_shared<plat::FakeTransport>();
  plat::HttpClient http(fake);
  // With a delay of 1 the reply is due at the second poll, the same one that finds the owner
  // hidden.
  fake->queue("https://web/Quorvane.png", plat::HttpReply::ok("png"), 1);
  bool showing = true;
  int calls = 0;
  auto req = http.download("https://web/Quorvane.png",
                           {.ownerShowing = [&] { return showing; }, .onDone = [&](const plat::HttpRequest&) { ++calls; }});
  http.poll();
  showing = false;
  // The owner has to be asked before replies are handed out; the other way round, the callback
  // would run for an owner that is no longer showing.
  http.poll();  // the reply was due at this poll
  EXPECT_TRUE(req->isDone());
  EXPECT_TRUE(req->abandoned());
  EXPECT_TRUE(req->inError());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(fake->inFlight(), 0u);
  // Dropping the request also reaches the transport, so the fake marks it as cancelled and no
  // longer counts it as in flight.
  EXPECT_TRUE(fake->sent().at(0).cancelled);
}

TEST(DataFolder, RefusesNamesThatLeaveTheFolder) {
  TempDir tmp;
  // The data folder lies one level down, so "../outside.txt" names a file that really exists.
  // Without the check of the name, reading it would succeed, and the test would notice.
  fs::create_directories(tmp.path / "inner");
  plat::DataFolder folder((tmp.path / "inner").string());
  std::ofstream(tmp.path / "outside.txt") << "secret";
  // The last name needs its length given, or it would end at the zero byte and become a plain "x".
  // The backslash form is refused here too, although it is no separator on this platform.
  const std::string bad[] = {"", ".", "..", "../outside.txt", "/etc/passwd", "a/b", "..\\outside.txt",
                             ".hidden", std::string("x\0y", 3)};
  for (const std::string& name : bad) {
    EXPECT_FALSE(plat::DataFolder::validName(name)) << name;
    // A refused name gives an empty path, so callers that go by path have to handle an empty one.
    EXPECT_EQ(folder.pathOf(name), "") << name;
    EXPECT_FALSE(folder.write(name, "x")) << name;
    EXPECT_FALSE(folder.append(name, "x")) << name;
    EXPECT_FALSE(folder.read(name)) << name;
    EXPECT_FALSE(folder.exists(name)) << name;
    EXPECT_FALSE(folder.remove(name)) << name;
    EXPECT_FALSE(folder.requestCapture(name)) << name;
  }
  // The return values alone are not enough: this and the next line check on disk that nothing was
  // changed outside or created inside.
  EXPECT_EQ(slurp(tmp.path / "outside.txt"), "secret");
  EXPECT_TRUE(fs::is_empty(tmp.path / "inner"));

  // Plain names, including Persian ones and ones with dots inside, are fine.
  for (const std::string name : {"Quorvane.png", "Banner12.png", "تصویر.png", "a..b"}) {
    EXPECT_TRUE(folder.write(name, "ok")) << name;
    EXPECT_TRUE(folder.exists(name)) << name;
    EXPECT_TRUE(folder.remove(name)) << name;
    EXPECT_FALSE(folder.exists(name)) << name;
  }
}

TEST(DataFolder, WriteReplacesTheFileWhole) {
  TempDir tmp;
  plat::DataFolder folder(tmp.path.string());
  // The old and new contents differ in length and in every byte after the start, so a mixture of
  // both could not pass for either.
  const std::string oldBytes(3000, 'o');
  // 8 counts the zero byte in the middle of the literal; the whole comes to 5008 bytes.
  const std::string newBytes = std::string("\x89PNG\0new", 8) + std::string(5000, 'n');
  ASSERT_TRUE(folder.write("QuorvaneScreenShot.png", oldBytes));

  // A reader that opened the old file keeps reading all of the old one.
  int fd = ::open(folder.pathOf("QuorvaneScreenShot.png").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // The new bytes have to go into another file that then takes over the name. Writing into the
  // existing one would change what the open descriptor reads.
  ASSERT_TRUE(folder.write("QuorvaneScreenShot.png", newBytes));
  // 10 bytes more than the old file holds, so that anything added to it would be read as well and
  // break the comparison.
  std::string seen(oldBytes.size() + 10, '\0');
  seen.resize(static_cast<std::size_t>(::read(fd, seen.data(), seen.size())));
  ::close(fd);
  EXPECT_EQ(seen, oldBytes);
  EXPECT_EQ(folder.read("QuorvaneScreenShot.png"), newBytes);

  // A write that cannot land leaves nothing behind.
  fs::create_directory(tmp.path / "Banner1.png");
  // A folder already has this name, so a file cannot take its place and the write has to report
  // failure.
  EXPECT_FALSE(folder.write("Banner1.png", "x"));
  int entries = 0;
  for (const auto& e : fs::directory_iterator(tmp.path)) {
    ++entries;
    // A leading dot marks a temporary file. Such names are refused for callers, as the test above
    // shows, so the two cannot clash.
    EXPECT_NE(e.path().filename().string()[0], '.') << "temporary file left: " << e.path();
  }
  // The picture and the folder named Banner1.png.
  EXPECT_EQ(entries, 2);
}

// Encoders that write by path (pictures, the screen capture) write a temporary file that
// only replaces the target when they succeed.
TEST(DataFolder, WriteViaAPathReplacesOnlyOnSuccess) {
  TempDir tmp;
  plat::DataFolder folder(tmp.path.string());
  ASSERT_TRUE(folder.write("Banner1.png", "old"));
  // The cases share one folder and build on each other: the first turns "old" into "new", and the
  // second expects that "new" to survive. Their order matters.
  struct Case {
    const char* what;
    bool writerSucceeds;
    std::string written;
    std::string after;
  } cases[] = {
      {"a writer that succeeds", true, "new", "new"},
      {"a writer that fails halfway", false, "ha", "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string seenPath;
    bool ok = folder.writeVia("Banner1.png", [&](const std::string& path) {
      seenPath = path;
      std::ofstream(path, std::ios::binary) << c.written;
      // Meanwhile the target still holds what it held.
      EXPECT_NE(folder.read("Banner1.png"), c.written);
      // The writer's own result decides whether the target is replaced, so an encoder has to
      // return false when it stops halfway, even if it has written some bytes.
      return c.writerSucceeds;
    });
    EXPECT_EQ(ok, c.writerSucceeds);
    // The writer is handed the path of the temporary file and must write there, not to a path it
    // works out itself.
    EXPECT_NE(seenPath, folder.pathOf("Banner1.png"));
    EXPECT_EQ(folder.read("Banner1.png"), c.after);
    for (const auto& e : fs::directory_iterator(tmp.path))
      EXPECT_NE(e.path().filename().string()[0], '.') << "temporary file left: " << e.path();
  }
  // The name is checked here as well, so a writer that reports success does not help.
  EXPECT_FALSE(folder.writeVia("../escape.png", [](const std::string&) { return true; }));
}

TEST(ShareSheet, CopiesFileAndTextIntoTheOutbox) {
  TempDir tmp;
  plat::DataFolder folder(tmp.path.string());
  // 9 bytes with the zero byte counted; the copy has to keep all of them.
  ASSERT_TRUE(folder.write("QuorvaneScreenShot.png", std::string("\x89PNG\0shot", 9)));
  plat::ShareSheet sheet(folder);
  const std::string text = "من دارم #کوروان بازی میکنم. لینک دانلود : \nhttps://example.test/q";

  sheet.share(text, "Subject goes here", folder.pathOf("QuorvaneScreenShot.png"));
  // The same file name is used again with other contents, as happens with each new screenshot.
  // What was shared before must not change with it.
  ASSERT_TRUE(folder.write("QuorvaneScreenShot.png", "second"));
  sheet.share("دوم", "Subject goes here", folder.pathOf("QuorvaneScreenShot.png"));
  // A share without its file still goes ahead: the text is kept and copiedFile stays empty.
  sheet.share("بدون فایل", "s", folder.pathOf("Quorvane.png"));  // never downloaded

  ASSERT_EQ(sheet.shared().size(), 3u);
  const auto& first = sheet.shared()[0];
  EXPECT_EQ(first.text, text);
  EXPECT_EQ(first.subject, "Subject goes here");
  EXPECT_EQ(slurp(first.copiedFile), std::string("\x89PNG\0shot", 9));
  // The text file holds the subject, a blank line, the text and a closing line feed.
  EXPECT_EQ(slurp(first.textFile), "Subject goes here\n\n" + text + "\n");
  EXPECT_EQ(slurp(sheet.shared()[1].copiedFile), "second");  // the first copy is not overwritten
  EXPECT_NE(first.copiedFile, sheet.shared()[1].copiedFile);
  EXPECT_EQ(sheet.shared()[2].copiedFile, "");
  EXPECT_NE(slurp(sheet.shared()[2].textFile).find("بدون فایل"), std::string::npos);
  EXPECT_EQ(fs::path(first.copiedFile).parent_path(), tmp.path / "outbox");

  EXPECT_EQ(lines(slurp(tmp.path / plat::ShareSheet::kLog)).size(), 3u);  // the text's line break stays in one line
}

// Months of play: each log the game appends to in its data folder is rotated at its limit,
// keeping one older file, and the outbox keeps the last shares only.
TEST(DataFolder, LogsAndOutboxStayBounded) {
  struct Case {
    const char* log;
    std::function<void(plat::DataFolder&, int)> once;
  };
  const Case cases[] = {
      {plat::Analytics::kLog, [](plat::DataFolder& f, int i) { plat::Analytics(f).logEvent("Level_" + std::to_string(i)); }},
      {plat::Intents::kLog,
       [](plat::DataFolder& f, int i) {
         plat::Intents in(f, false);
         in.openUrl("https://example.test/" + std::to_string(i));
       }},
      {plat::ShareSheet::kLog,
       [](plat::DataFolder& f, int i) { plat::ShareSheet(f).share("متن " + std::to_string(i), "s", f.pathOf("Shot.png")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    TempDir tmp;
    plat::DataFolder folder(tmp.path.string());
    ASSERT_TRUE(folder.write("Shot.png", "png"));
    folder.appendLimit = 300;
    for (int i = 0; i < 60; ++i) c.once(folder, i);
    const fs::path log = tmp.path / c.log;
    EXPECT_LE(fs::file_size(log), 300u);
    EXPECT_LE(fs::file_size(log.string() + ".1"), 300u);
    EXPECT_NE(slurp(log).find("59"), std::string::npos);  // the newest line
    EXPECT_FALSE(fs::exists(log.string() + ".2"));
  }

  TempDir tmp;
  plat::DataFolder folder(tmp.path.string());
  ASSERT_TRUE(folder.write("Shot.png", "png"));
  plat::ShareSheet sheet(folder);
  for (int i = 1; i <= 25; ++i) sheet.share("متن", "s", folder.pathOf("Shot.png"));
  std::vector<std::string> kept;
  for (const auto& e : fs::directory_iterator(tmp.path / plat::ShareSheet::kOutbox)) kept.push_back(e.path().filename());
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept.size(), 2u * plat::ShareSheet::kKeep);
  EXPECT_EQ(kept.front(), "share-16.png");
  EXPECT_TRUE(fs::exists(tmp.path / plat::ShareSheet::kOutbox / "share-25.txt"));
  EXPECT_EQ(sheet.shared().back().copiedFile, (tmp.path / plat::ShareSheet::kOutbox / "share-25.png").string());

  // A data folder that takes nothing: every append fails quietly and the services go on.
  std::ofstream(tmp.path / "blocker") << "not a folder";
  plat::DataFolder nowhere((tmp.path / "blocker" / "inner").string());
  EXPECT_FALSE(nowhere.append("analytics.log", "x\n"));
  plat::Analytics analytics(nowhere);
  analytics.logEvent("Win");
  EXPECT_EQ(analytics.events().size(), 1u);
  plat::ShareSheet lost(nowhere);
  lost.share("t", "s", "");
  EXPECT_EQ(lost.shared().size(), 1u);
}

TEST(Intents, RecordsEveryIntentAndOnlyWebLinksGoToTheBrowser) {
  TempDir tmp;
  plat::DataFolder folder(tmp.path.string());
  // With launch off, intents are only recorded and logged, so the test opens no browser.
  plat::Intents intents(folder, /*launch=*/false);
  struct Case {
    plat::Intent intent;
    bool web;
  } cases[] = {
      {{plat::Intent::ACTION_EDIT, "bazaar://details?id=ir.fralkerwin.Quorvane", "com.farsitel.bazaar"}, false},
      {{plat::Intent::ACTION_VIEW, "myket://comment?id=ir.fralkerwin.Quorvane", "ir.mservices.market"}, false},
      {{plat::Intent::ACTION_VIEW, "jhoobin://search?q=ir.fralkerwin.Quorvane", ""}, false},
      {{plat::Intent::ACTION_VIEW, "https://play.example/store/apps/details?id=ir.fralkerwin.Quorvane",
        "com.android.vending"}, true},
      {{plat::Intent::ACTION_VIEW, "HTTP://example.test/a", ""}, true},
      {{plat::Intent::ACTION_VIEW, "tg://resolve?domain=x\nforged line", ""}, false},
      {{"", "", ""}, false},
  };
  for (const Case& c : cases) intents.startActivity(c.intent);
  intents.openUrl("https://t.me/quorvane");

  ASSERT_EQ(intents.started().size(), std::size(cases) + 1);
  // The record keeps the order of the calls and the exact data, including the intent that is empty
  // throughout and the one with a line break in it.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& r = intents.started()[i];
    EXPECT_EQ(r.intent.action, cases[i].intent.action) << i;
    EXPECT_EQ(r.intent.data, cases[i].intent.data) << i;
    EXPECT_EQ(r.intent.package, cases[i].intent.package) << i;
    EXPECT_EQ(r.webLink, cases[i].web) << cases[i].intent.data;
  }
  const auto& link = intents.started().back();
  EXPECT_EQ(link.intent.action, plat::Intent::ACTION_VIEW);
  // openUrl is a view intent without a package, so it leaves the choice of app open.
  EXPECT_EQ(link.intent.package, "");
  EXPECT_TRUE(link.webLink);

  const auto logged = lines(slurp(tmp.path / plat::Intents::kLog));
  // One line for each intent, even for the address with a line break in it; written out raw, that
  // one would add a second line that looks like a record.
  ASSERT_EQ(logged.size(), std::size(cases) + 1);
  // A record is action, data and package with tabs between them.
  EXPECT_EQ(logged[0], std::string(plat::Intent::ACTION_EDIT) +
                           "\tbazaar://details?id=ir.fralkerwin.Quorvane\tcom.farsitel.bazaar");
}

TEST(Intents, BrowserGetsTheLinkAsOneArgumentWithoutAShell) {
  TempDir tmp;
  plat::DataFolder folder(tmp.path.string());
  // A stand-in xdg-open that writes down its arguments.
  const fs::path bin = tmp.path / "bin", out = tmp.path / "args.txt";
  fs::create_directory(bin);
  // The script notes the number of its arguments and the first one. It writes to a .part file and
  // renames it, so the wait below cannot find args.txt half written.
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out.string() << ".part\"\nmv \""
                                  << out.string() << ".part\" \"" << out.string() << "\"\n";
  // Without the execute right the search through PATH would pass this file over.
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // Put in front, so this xdg-open is found before an installed one; the old path stays behind it
  // because the script itself needs mv.
  setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

  // A blank, an ampersand, a command substitution and a semicolon: a shell would split the address
  // or run part of it, and the touch would leave a file called "pwned" behind.
  const std::string url = "https://example.test/a b?x=1&y=$(touch " + (tmp.path / "pwned").string() + ");id";
  {
    plat::Intents intents(folder, /*launch=*/true);
    intents.openUrl(url);
    intents.startActivity({plat::Intent::ACTION_VIEW, "tg://resolve?domain=quorvane", ""});  // not launched
    // The script runs in a process of its own, so its result comes some time later. The wait ends
    // when the file appears, or after about 5 seconds.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Put back only after the block has ended and the Intents object is gone, so later tests find
  // the usual programs again.
  setenv("PATH", oldPath.c_str(), 1);
  // A count of 1 shows that the address was not split at its blank, and the second line that it
  // arrived unchanged.
  EXPECT_EQ(lines(slurp(out)), (std::vector<std::string>{"1", url}));
  EXPECT_FALSE(fs::exists(tmp.path / "pwned"));
}

TEST(Reachability, ForcedAnswersAndLoopbackHosts) {
  plat::Reachability net("example.com:443");
  // A forced answer takes the place of the real one, so the outside host is not needed for this
  // test.
  net.force(false);
  EXPECT_FALSE(net.reachable());
  net.force(true);
  EXPECT_TRUE(net.reachable());
  plat::Reachability local("127.0.0.1:8443");
  // Nothing is forced here: a host on this machine counts as reachable even when no server listens
  // on the port.
  EXPECT_TRUE(local.reachable());
  local.force(false);
  EXPECT_FALSE(local.reachable());

  struct Case {
    const char* host;
    bool loopback;
  } cases[] = {
      {"127.0.0.1:8443", true}, {"https://localhost/GamesApk", true}, {"[::1]:8443", true},
      {"127.2.3.4", true},      {"example.com", false},               {"127.0.0.1.example.com", false},
      {"10.0.0.1:8443", false}, {"https://user@127.0.0.1:1/x", true},
  };
  // Scheme, user name, port and path are set aside before the host is judged. All of 127.x.x.x
  // counts, but 127.0.0.1.example.com is an ordinary name that merely begins like an address.
  for (const Case& c : cases) EXPECT_EQ(plat::Reachability::isLoopbackHost(c.host), c.loopback) << c.host;
}

TEST(DeviceId, StablePerInstallAndNeverTheStoredSecret) {
  TempDir a, b;
  plat::DataFolder folderA(a.path.string()), folderB(b.path.string());
  const std::string id = plat::DeviceId::get(folderA);
  ASSERT_EQ(id.size(), 64u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  // A second object on the same folder stands for a restart: the identity has to come from the
  // stored file, not from memory.
  plat::DataFolder again(a.path.string());
  EXPECT_EQ(plat::DeviceId::get(again), id);
  EXPECT_NE(plat::DeviceId::get(folderB), id);
  // The second argument goes into the result, so one install has a different identity for each
  // value given.
  EXPECT_NE(plat::DeviceId::get(folderA, "another app"), id);
  const std::string secret = folderA.read(plat::DeviceId::kFile).value_or("");
  // Checked first because an empty text is found at position 0 of any string, which would make the
  // next check fail for a misleading reason.
  EXPECT_FALSE(secret.empty());
  EXPECT_EQ(id.find(secret), std::string::npos);
}

TEST(Analytics, CheckAnswersInALaterPollAndEventsAreLogged) {
  TempDir tmp;
  plat::DataFolder folder(tmp.path.string());
  plat::Analytics analytics(folder);
  std::vector<plat::DependencyStatus> got;
  // The result has to be set before the check is started, as it decides what the callback
  // receives.
  analytics.setCheckResult(plat::DependencyStatus::Unavailable);
  analytics.checkAndFixDependencies([&](plat::DependencyStatus s) { got.push_back(s); });
  // The callback must not run inside the call that starts the check; callers may still be setting
  // up what it uses.
  EXPECT_TRUE(got.empty());
  analytics.poll();
  EXPECT_EQ(got, (std::vector{plat::DependencyStatus::Unavailable}));
  // There is no app object until a check has ended in Available, so callers have to expect null
  // before that and after a failed check.
  EXPECT_EQ(analytics.defaultApp(), nullptr);
  analytics.setCheckResult(plat::DependencyStatus::Available);
  analytics.checkAndFixDependencies([&](plat::DependencyStatus s) { got.push_back(s); });
  analytics.poll();
  EXPECT_NE(analytics.defaultApp(), nullptr);

  analytics.logEvent("RequestRewardedInterstitial");
  analytics.logEvent("ShowRewardedInterstitial");
  // Events go to the file one name to a line, in the order logged, and can be read back at once.
  EXPECT_EQ(lines(slurp(tmp.path / plat::Analytics::kLog)),
            (std::vector<std::string>{"RequestRewardedInterstitial", "ShowRewardedInterstitial"}));
}

}  // namespace
