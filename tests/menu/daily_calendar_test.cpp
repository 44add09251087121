// The daily calendar and the day's puzzles: the Solar Hijri month's layout, the star record
// and medals, the puzzle file's download, its cache for the run, and every server answer that
// must end in the failure message rather than a read out of range.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/BuildSettings.h"
#include "app/Instances.h"
#include "app/Scenes.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/DailyBuild.h"
#include "menu/GetGameLevel.h"
#include "menu/ScrollMenu.h"
#include "platform/FakeTransport.h"
#include "platform/Platform.h"
#include "puzzle/GameManager.h"
#include "shell/CoreBuild.h"
#include "shell/DialogController.h"
#include "shell/MessageBox.h"
#include "shell/Prefs.h"
#include "shell/ShellBuild.h"

namespace {

// The scripted replies and the fetch count both use this exact address, so a request sent anywhere
// else gets no queued reply and is not counted.
const std::string kUrl = "https://127.0.0.1:8443" + std::string(GetGameLevel::kPath);
// A fresh star record: one entry for each of the 31 days the longest month can have.
const std::string kZeros = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
constexpr const char* kDay5 = "اب/بس/اسب/ابی/سیب";

// A file whose day 5 holds kDay5 and whose other days are empty.
std::string File(int days = 8) {
  // Days are joined by '-' and the words of a day by '/', so File(4) gives "x-x-x-x" and has no
  // fifth field. Day 6 holds day 5's words with the last two swapped, which lets a test tell from
  // the stored text which day was picked.
  std::string s;
  for (int d = 1; d <= days; ++d) s += (d > 1 ? "-" : "") + std::string(d == 5 ? kDay5 : d == 6 ? "اب/بس/اسب/سیب/ابی" : "x");
  return s;
}

// The daily panel over the shell's message box and loading overlay, with a menu and a
// dictionary that never register (the calendar reaches them through their instances).
struct Calendar {
  eng::Scene s;
  // Shared with the installed platform, so a test can still queue replies and read the sent
  // requests after the platform has taken its copy of the pointer.
  std::shared_ptr<plat::FakeTransport> fake = std::make_shared<plat::FakeTransport>();
  GetGameLevel* cal = nullptr;
  ScrollMenu* menu = nullptr;
  GameManager* gm = nullptr;

  // Order matters here: old instances are forgotten first, then the platform with the fake
  // transport goes in, and the menu and dictionary are in place before the panel is built and the
  // scene goes live. The process id in the folder name keeps test processes running at the same
  // time apart.
  Calendar() {
    app::forgetInstances();
    auto dir = std::filesystem::temp_directory_path() / ("quorvane-daily-calendar-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    plat::Platform::install(std::make_unique<plat::Platform>(plat::Platform::Options{dir.string(), fake}));
    eng::GameObject* hidden = s.create("Hidden");
    hidden->setActive(false);
    menu = hidden->add<ScrollMenu>();
    gm = hidden->add<GameManager>();
    // Just the five words used by days 5 and 6 of File(), so a puzzle holding any other word has
    // to be refused.
    gm->KalamatEzafi = {"اب", "بس", "اسب", "ابی", "سیب"};
    gm->KalamatEzafiShow = gm->KalamatEzafi;
    // The hidden object is inactive, so these two do not register themselves and the pointers are
    // set by hand.
    ScrollMenu::instance = menu;
    GameManager::instance = gm;
    s.build([&] {
      eng::GameObject* managers = s.create("Managers");
      eng::GameObject* canvas = app::makeCanvas(s);
      shell::buildShellCore(canvas, managers);
      buildDailyPanel(canvas, managers);
      buildMessageBox(canvas, managers);
      shell::buildLoadingOverlay(canvas, managers);
      cal = managers->find("GetGameLevel")->get<GetGameLevel>();
    });
    s.setLive();
    frames(2);
  }
  // The menu and the dictionary belong to the scene, which is destroyed after this body; without
  // the reset their instance pointers would dangle into the next test.
  ~Calendar() { app::forgetInstances(); }
  // Each round steps the scene and then polls the platform, so a test needs several rounds for a
  // request to go out, be answered and be acted on.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      s.step(0.05f);
      plat::Platform::get().poll();
    }
  }
  // Opens on this date and lets the download and the message run.
  void open(const std::string& y, const std::string& m, const std::string& d, const char* weekday = "شنبه") {
    // The date is given as text, zero-padded as in "01". The star record is settled before the
    // puzzle is requested, and the 20 frames of 0.05 s amount to one second of scene time.
    cal->Date = {y, m, d};
    cal->NameDayOfWeek = weekday;
    cal->GetSumStarFirstShow();
    cal->ResaveLevelFromNet();
    frames(20);
  }
  bool panelOpen() const { return menu->GameRozanePanel->activeSelf(); }
  // Both conditions are needed: the box must be visible and its text must be the server error, so
  // a different message does not pass.
  bool messageShown() const {
    return MessageBox::Instance->rectTransformBackMessageBox->showing() &&
           MessageBox::Instance->Message() == GetGameLevel::kServerError;
  }
  bool loading() const { return DialogController::instance->Loading->activeSelf(); }
  std::size_t fetches() const { return fake->sentTo(kUrl).size(); }
  // The index is a place in the grid, not a day: with day 1 in column f, day d sits in cell f + d
  // - 1.
  eng::GameObject* cell(int i) const { return cal->Daysfull[std::size_t(i)]; }
};

}  // namespace

TEST(DailyCalendar, DayOfYearMonthLengthsAndWeekdays) {
  // The first six months have 31 days and the next five have 30. So 6/31 is 6 * 31 = 186, and
  // 12/29 is 186 + 5 * 30 + 29 = 365; 12/30 exists only in a leap year.
  const int days[][3] = {{1, 1, 1}, {6, 31, 186}, {7, 1, 187}, {12, 29, 365}, {12, 30, 366}};
  for (auto [m, d, n] : days) EXPECT_EQ(GetGameLevel::DayOfYear(m, d), n) << m << "/" << d;
  EXPECT_EQ(GetGameLevel::MonthLength(6, false), 31);
  EXPECT_EQ(GetGameLevel::MonthLength(7, false), 30);
  EXPECT_EQ(GetGameLevel::MonthLength(12, false), 29);
  EXPECT_EQ(GetGameLevel::MonthLength(12, true), 30);
  EXPECT_EQ(GetGameLevel::GetMountName(1), "فروردین");
  EXPECT_EQ(GetGameLevel::GetMountName(12), "اسفند");
  EXPECT_EQ(GetGameLevel::GetMountName(13), "");
  EXPECT_EQ(GetGameLevel::WeekdayNumber("سه شنبه"), 3);
  // An unknown name gives 0 rather than an error, which is also Saturday's number, as weeks start
  // on Saturday.
  EXPECT_EQ(GetGameLevel::WeekdayNumber("Monday"), 0);
  // Day 1 a Friday; day 8 of a month whose day 1 is a Saturday.
  EXPECT_EQ(GetGameLevel::GetFirstDayWeekOfMountName(1, "جمعه"), 6);
  EXPECT_EQ(GetGameLevel::GetFirstDayWeekOfMountName(8, "شنبه"), 0);
  // Day 3 on a Saturday puts day 1 two days earlier, on a Thursday: 0 - 2 wraps round to column 5
  // instead of going negative.
  EXPECT_EQ(GetGameLevel::GetFirstDayWeekOfMountName(3, "شنبه"), 5);
  EXPECT_EQ(GetGameLevel::HexToColor("8D0000FF", 255), eng::Color::rgb8(0x8D, 0, 0));
}

TEST(DailyCalendar, MonthStartingOnFridayAndTheStarsOfEachDay) {
  Prefs::useInMemory();
  Calendar c;
  // The record is indexed from zero, so day d is entry d - 1.
  std::vector<std::string> stars(31, "0");
  stars[4] = "3";   // day 5, past
  stars[9] = "2";   // day 10, today
  stars[19] = "1";  // day 20 in the future: left by an earlier month
  c.cal->StarCount = stars;
  // The widest layout needs 6 blank cells before day 1 plus 31 days, which makes 37.
  ASSERT_GE(c.cal->Daysfull.size(), 37u);
  // Day 20's cell, 6 + 20 - 1 = 25, gets a star lit beforehand, so the check below proves that the
  // layout switches it off and does not merely leave it dark.
  c.cell(6 + 19)->child(5)->setActive(true);
  // The arguments are the column of day 1, today's day and the month's length. Day 1 lands in cell
  // 6 and day 31 in cell 36.
  c.cal->ShowHideTagvim(6, 10, 31);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(c.cell(i)->activeSelf()) << i;
  EXPECT_TRUE(c.cell(36)->activeSelf());
  EXPECT_EQ(c.cell(36)->child(1)->get<eng::Text>()->text, "31");
  EXPECT_EQ(c.cell(6)->child(1)->get<eng::Text>()->text, "1");

  // Day 10 is in cell 6 + 10 - 1 = 15. Child 0 marks today and is off on a past day.
  eng::GameObject* today = c.cell(15);
  EXPECT_TRUE(today->child(0)->activeSelf());
  EXPECT_EQ(today->child(1)->get<eng::Text>()->color, c.cal->TodayColor);
  // Reads children 2 to 7 as six digits. The first three are on for today and past days, whatever
  // was earned; the last three light up one per star. Two stars today therefore read 111110, and a
  // future day reads all zeros.
  auto on = [](eng::GameObject* cell) {
    std::string s;
    for (int i = 2; i <= 7; ++i) s += cell->child(i)->activeSelf() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(on(today), "11111" "0");
  EXPECT_EQ(on(c.cell(10)), "111111");  // day 5
  EXPECT_EQ(c.cell(10)->child(1)->get<eng::Text>()->color, c.cal->PastDaysColor);
  EXPECT_FALSE(c.cell(10)->child(0)->activeSelf());
  EXPECT_EQ(on(c.cell(25)), "000000");  // day 20: cleared
  EXPECT_EQ(c.cell(25)->child(1)->get<eng::Text>()->color, c.cal->futureColor);
  // The row around the start button repeats today's stars, here two of three.
  eng::GameObject* row = c.cal->StartButton->parent();
  EXPECT_TRUE(row->find("StarOk1")->activeSelf());
  EXPECT_TRUE(row->find("StarOk2")->activeSelf());
  EXPECT_FALSE(row->find("StarOk3")->activeSelf());

  // Esfand of a common year stops at 29.
  c.cal->ShowHideTagvim(0, 1, GetGameLevel::MonthLength(12, false));
  EXPECT_TRUE(c.cell(28)->activeSelf());
  // This cell held day 24 in the layout above, so it has to be switched off when the new month
  // does not reach it.
  EXPECT_FALSE(c.cell(29)->activeSelf());
}

TEST(DailyCalendar, MedalsAndGoalByTheMonthsTotal) {
  struct Case {
    int sum, medals;
    int goal;  // txtStar1..4 shown, 0 none
    const char* text;
  };
  // A medal is won on reaching its threshold, not on passing it: 5 stars still show 5/6, while 6
  // give the first medal and move the goal to 26. At 78 all four medals are won and no goal is
  // left to show.
  const Case cases[] = {{5, 0, 1, "5/6"}, {6, 1, 2, "6/26"}, {77, 3, 4, "77/78"}, {78, 4, 0, ""}};
  Prefs::useInMemory();
  Calendar c;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.sum);
    c.cal->SumStar = k.sum;
    c.cal->ShowStarPanelWithStarCount();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c.cal->Medals[std::size_t(i)]->activeSelf(), i < k.medals) << i;
    // At most one goal label is visible. A goal of 0 matches no i + 1, so all four must be hidden.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c.cal->txtStarGoal[std::size_t(i)]->gameObject()->activeSelf(), i + 1 == k.goal);
    if (k.goal) {
      EXPECT_EQ(c.cal->txtStarGoal[std::size_t(k.goal - 1)]->text, k.text);
    }
    EXPECT_EQ(c.cal->txtStar->text, std::to_string(k.sum));
  }
}

TEST(DailyCalendar, StarRecordIsFreshWhenAbsentDamagedOrOfAnotherMonth) {
  struct Case {
    const char* name;
    const char* record;  // nullptr: absent
    const char* month;   // stored "MountName"; nullptr: absent
    bool fresh;
  };
  // A valid record with a single star on day 4, so a kept record sums to 1 and a replaced one to
  // 0.
  const std::string kept = "0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  const Case cases[] = {
      {"first opening ever", nullptr, nullptr, true},
      {"same month", kept.c_str(), "فروردین 1404", false},
      {"next month", kept.c_str(), "اسفند 1403", true},
      {"same month of another year", kept.c_str(), "فروردین 1403", true},
      {"too few entries", "0,1", "فروردین 1404", true},
      {"a value above 3", "0,0,0,9,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "فروردین 1404", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Every case starts from empty preferences, and its record is stored before the scene is made;
    // otherwise a record left by one case would decide the next.
    Prefs::useInMemory();
    if (k.record) Prefs::set(keys::starCount, std::string(k.record));
    if (k.month) Prefs::set(keys::MountName, std::string(k.month));
    Calendar c;
    c.fake->queue(kUrl, plat::HttpReply::ok(File()));
    c.open("1404", "01", "05");
    EXPECT_EQ(Prefs::get(keys::starCount), k.fresh ? kZeros : kept);
    // The month is stored with its year, which is how the same month of another year is told
    // apart. It ends up current whether or not the stars were reset.
    EXPECT_EQ(Prefs::get(keys::MountName), "فروردین 1404");
    EXPECT_EQ(c.cal->txtMount->text, "فروردین");
    EXPECT_EQ(c.cal->SumStar, k.fresh ? 0 : 1);
  }
}

TEST(DailyCalendar, DaysPuzzleIsStoredAndTheFileKeptForTheRun) {
  Prefs::useInMemory();
  Calendar c;
  c.fake->queue(kUrl, plat::HttpReply::ok(File()));
  c.open("1404", "01", "05");
  // Written out in full because kUrl is built from kPath and would follow a change to it; the
  // space in the file name must go out encoded.
  EXPECT_EQ(c.fake->sent().at(0).url, "https://127.0.0.1:8443/GamesApk/quorvane/GameRozaneh%20New.php");
  EXPECT_EQ(c.cal->_NumberDay, 5);
  EXPECT_EQ(Prefs::get(keys::RozaneLevels), kDay5);
  EXPECT_TRUE(c.panelOpen());
  EXPECT_FALSE(c.loading());
  EXPECT_TRUE(DialogController::instance->IsOpen(c.menu->GameRozanePanel));

  // Again, and on the next server day: the file of this run, no request.
  c.menu->GameRozanePanel->setActive(false);
  // Only one reply was ever queued, so this day's words have to come from the file already held.
  c.open("1404", "01", "06");
  EXPECT_EQ(c.fetches(), 1u);
  EXPECT_EQ(Prefs::get(keys::RozaneLevels), "اب/بس/اسب/سیب/ابی");
  EXPECT_TRUE(c.panelOpen());
}

TEST(DailyCalendar, EveryUnusableAnswerEndsInTheServerMessage) {
  struct Case {
    const char* name;
    plat::HttpReply reply;
    std::vector<std::string> date;
  };
  // Each case spoils one thing and leaves the rest usable. The 500 reply carries a good file, so
  // the status alone must reject it; the bad dates come with a good file too. In the last two, day
  // 5 is damaged but day 6 is complete, so neither a neighbouring day nor the file as a whole may
  // stand in for it.
  const Case cases[] = {
      {"request failed", plat::HttpReply::failure("no route"), {"1404", "01", "05"}},
      {"server error status", plat::HttpReply::withStatus(500, File()), {"1404", "01", "05"}},
      {"no puzzle that day", plat::HttpReply::ok(File()), {"1404", "01", "04"}},
      {"file too short for the day", plat::HttpReply::ok(File(4)), {"1404", "01", "05"}},
      {"day 0", plat::HttpReply::ok(File()), {"1404", "01", "00"}},
      {"month 13", plat::HttpReply::ok(File()), {"1404", "13", "05"}},
      {"day 31 of Mehr", plat::HttpReply::ok(File()), {"1404", "07", "31"}},
      {"four words", plat::HttpReply::ok("x-x-x-x-اب/بس/اسب/ابی-اب/بس/اسب/ابی/سیب"), {"1404", "01", "05"}},
      {"a word not in the dictionary", plat::HttpReply::ok("x-x-x-x-اب/بس/اسب/ابی/کشف-اب/بس/اسب/ابی/سیب"),
       {"1404", "01", "05"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Prefs::useInMemory();
    // A puzzle and a flag from earlier are stored first, so the checks at the end show that a
    // failure removes them and an old day cannot be played as today's.
    Prefs::set(keys::RozaneLevels, std::string("an older day"));
    Prefs::set(keys::SceneMainNowQ, true);
    Calendar c;
    c.fake->queue(kUrl, k.reply);
    c.open(k.date[0], k.date[1], k.date[2]);
    EXPECT_FALSE(c.panelOpen());
    EXPECT_TRUE(c.messageShown());
    EXPECT_FALSE(c.loading());
    EXPECT_FALSE(Prefs::has(keys::RozaneLevels));
    EXPECT_FALSE(Prefs::get(keys::SceneMainNowQ));
  }
}

TEST(DailyCalendar, AnErrorPageIsNotKeptAsTheFile) {
  Prefs::useInMemory();
  Calendar c;
  // The page comes with a success status, so only its content can give it away. Replies are used
  // in the order queued: the page first, then the real file.
  c.fake->queue(kUrl, plat::HttpReply::ok("<html><body>502 Bad Gateway</body></html>"));
  c.fake->queue(kUrl, plat::HttpReply::ok(File()));
  c.open("1404", "01", "05");
  EXPECT_TRUE(c.messageShown());
  // The text must stay empty, since a kept page would be taken for the run's file and the second
  // opening would not download again.
  EXPECT_TRUE(c.cal->_AllText.empty());
  MessageBox::Instance->rectTransformBackMessageBox->parent()->setActive(false);
  c.open("1404", "01", "05");
  EXPECT_EQ(c.fetches(), 2u);
  EXPECT_TRUE(c.panelOpen());
  EXPECT_EQ(Prefs::get(keys::RozaneLevels), kDay5);
}
