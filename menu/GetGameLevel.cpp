/*
 * Turns the server's date into a calendar page and today's puzzle entry. ResaveLevelFromNet checks
 * the date, clears the star record when the month has changed, draws the days and starts
 * getAllText, which fetches or reuses the year's entries and ends in either OpenPanel or Failure.
 * Date, NameDayOfWeek and Kabiseh must be filled in before that call, and onFirstFrame must have
 * collected the day cells, or there is nothing to draw on. Stars pass from the stored text to
 * StarCount and SumStar, from which the medals are drawn.
 */
#include "menu/GetGameLevel.h"

#include <cstdlib>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/DailyBuild.h"
#include "menu/ScrollMenu.h"
#include "platform/Platform.h"
#include "puzzle/GameManager.h"
#include "shell/DialogController.h"
#include "shell/Fields.h"
#include "shell/MessageBox.h"
#include "shell/Prefs.h"

namespace {

// A whole decimal number of at most 4 digits, else -1.
int SmallNumber(const std::string& s) {
  if (s.empty() || s.size() > 4) return -1;
  for (char c : s)
    if (c < '0' || c > '9') return -1;
  return std::atoi(s.c_str());
}

void SetShown(eng::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
void SetShown(eng::Text* t, bool on) {
  if (t) t->gameObject()->setActive(on);
}

// The month names are also written into the stored month key, so a changed spelling would make the
// current month look new and clear its stars.
constexpr const char* kMonths[12] = {"فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور",
                                     "مهر",     "آبان",     "آذر",   "دی",  "بهمن",  "اسفند"};
// Saturday comes first, so an index here is also the offset of a month's first cell. WeekdayNumber
// compares whole strings, so the server's spelling must match exactly, including the space in the
// fourth name.
constexpr const char* kWeekdays[7] = {"شنبه", "یکشنبه", "دوشنبه", "سه شنبه", "چهارشنبه", "پنجشنبه", "جمعه"};

// A day cell's star children (2..7) for s stars; other values leave them as they are.
void ShowStars(eng::GameObject* cell, int s) {
  if (s < 0 || s > 3) return;
  for (int i = 2; i <= 7 && i < cell->childCount(); ++i) {
    // Children 2 to 4 come on together for any win, and 5 to 7 one per star: two stars light 2 to
    // 6 and leave 7 off, while no stars turn all six off.
    bool on = s >= 1 && (i <= 4 || i - 4 <= s);
    cell->child(i)->setActive(on);
  }
}

}  // namespace

void GetGameLevel::onRegister() { _url = "https://" + plat::Platform::get().webHost() + kPath; }

std::string GetGameLevel::GetMountName(int m) { return m >= 1 && m <= 12 ? kMonths[m - 1] : ""; }

int GetGameLevel::MonthLength(int m, bool leap) {
  if (m <= 6) return 31;
  if (m == 12 && !leap) return 29;
  return 30;
}

// Six months of 31 days make 186, so from month 7 on the days before month m are 30m - 24: the 1st
// of month 7 is 1 + 210 - 24 = 187.
int GetGameLevel::DayOfYear(int m, int d) { return m <= 6 ? d + 31 * m - 31 : d + 30 * m - 24; }

int GetGameLevel::WeekdayNumber(const std::string& name) {
  for (int i = 0; i < 7; ++i)
    if (name == kWeekdays[i]) return i;
  return 0;
}

int GetGameLevel::GetFirstDayWeekOfMountName(int day, const std::string& NameWeekDay) {
  int w = WeekdayNumber(NameWeekDay);
  // Steps back one weekday for each day since the 1st, wrapping from Saturday to Friday: if the
  // 10th is a Monday (2), nine steps end on 0, so the 1st was a Saturday.
  for (int i = 0; i < day - 1; ++i) w = w == 0 ? 6 : w - 1;
  return w;
}

eng::Color GetGameLevel::HexToColor(const std::string& hex, int ColorAlpha) {
  auto byte = [&](int at) {
    if (int(hex.size()) < at + 2) return 0;
    return int(std::strtol(hex.substr(at, 2).c_str(), nullptr, 16));
  };
  return eng::Color::rgb8(byte(0), byte(2), byte(4), ColorAlpha);
}

bool GetGameLevel::ValidStarRecord(const std::string& s) {
  const std::vector<std::string> parts = fields::Split(s, ',');
  // All 31 slots are kept whatever the month's length, so day - 1 can index the record; the
  // one-digit test keeps the later sum within 0 to 93.
  if (parts.size() != 31) return false;
  for (const std::string& p : parts)
    if (p.size() != 1 || p[0] < '0' || p[0] > '3') return false;
  return true;
}

bool GetGameLevel::LooksLikePuzzleFile(const std::string& body) {
  if (body.find('<') != std::string::npos) return false;
  // One usable entry is enough, so a file with some bad days is still kept; getAllText checks the
  // requested day's entry on its own.
  for (const std::string& entry : fields::Split(body, '-'))
    if (EntryFault(entry).empty()) return true;
  return false;
}

std::string GetGameLevel::EntryFault(const std::string& entry) {
  if (entry.size() <= 2) return "no puzzle for the day";
  const std::vector<std::string> words = fields::Split(entry, '/');
  if (words.size() != 5) return std::to_string(words.size()) + " words, not 5";
  for (const std::string& w : words) {
    if (w.empty()) return "an empty word";
    GameManager* gm = GameManager::instance;
    if (gm && !gm->KalamatEzafi.empty() && gm->KalameIndex(w) < 0) return "\"" + w + "\" is not in the dictionary";
  }
  return "";
}

void GetGameLevel::onFirstFrame() {
  PastDaysColor = HexToColor(PastDaysColorHex, 255);
  TodayColor = HexToColor(TodayColorHex, 255);
  futureColor = HexToColor(futureColorHex, 255);
  GetSumStarFirstShow();
  ShowStarPanelWithStarCount();
  Daysfull.clear();
  if (daysParent)
    for (int i = 0; i < daysParent->childCount(); ++i) Daysfull.push_back(daysParent->child(i));
  if (rectScene && rectTaghvim && rectScene->width() <= rectTaghvim->width() && rectTaghvim->width() > 0) {
    // Shrinks a calendar at least as wide as the scene so that 105 units stay free: scene 1080 and
    // calendar 1200 give 975 / 1200 = 0.8125. The vertical offset is scaled by the same factor.
    const float s = (rectScene->width() - 105) / rectTaghvim->width();
    rectTaghvim->setLocalScale({s, s, 1});
    eng::Vec2 p = rectTaghvim->anchoredPosition();
    rectTaghvim->setAnchoredPosition({p.x, p.y * s});
  }
}

void GetGameLevel::GetSumStarFirstShow() {
  StarCount.assign(31, "0");
  const std::string stored = Prefs::get(keys::starCount);
  if (Prefs::has(keys::starCount) && ValidStarRecord(stored)) {
    StarCount = fields::Split(stored, ',');
  } else {
    // Absent or damaged: a fresh month's record rather than a read past its end.
    if (Prefs::has(keys::starCount)) eng::logLine("daily: star record \"" + stored.substr(0, 80) + "\" replaced");
    // Stores a valid record and calls back into this method, which then takes the branch above and
    // sums it, so the nesting ends after one round.
    SaveStarCount();
    return;
  }
  SumStar = 0;
  for (const std::string& s : StarCount) SumStar += std::atoi(s.c_str());
}

// Saves a zeroed month, not the current stars: whatever StarCount held is lost. Call it only to
// start a record afresh.
void GetGameLevel::SaveStarCount() {
  StarCount.assign(31, "0");
  Prefs::set(keys::starCount, fields::Join(StarCount, ','));
  GetSumStarFirstShow();
  ShowStarPanelWithStarCount();
}

void GetGameLevel::ShowStarPanelWithStarCount() {
  if (txtStar) txtStar->text = std::to_string(SumStar);
  for (eng::Text* t : txtStarGoal) SetShown(t, false);
  for (eng::GameObject* m : Medals) SetShown(m, false);
  static constexpr int kGoals[4] = {6, 26, 50, 78};
  // Counts the goals reached, which is also the index of the next one: 30 stars pass 6 and 26, so
  // two medals show and the third text reads "30/50". From 78 on no goal text is shown.
  int medals = 0;
  while (medals < 4 && SumStar >= kGoals[medals]) ++medals;
  for (int i = 0; i < medals; ++i) SetShown(Medals[i], true);
  if (medals < 4)
    if (eng::Text* t = txtStarGoal[medals]) {
      t->text = std::to_string(SumStar) + "/" + std::to_string(kGoals[medals]);
      SetShown(t, true);
    }
  if (SliderStar) SliderStar->setValue(float(SumStar));
}

void GetGameLevel::ResaveLevelFromNet() {
  if (Date.empty()) return;
  DialogController* dialogs = DialogController::instance;
  if (!Prefs::get(keys::EndGameRozane) && dialogs && dialogs->Loading) {
    dialogs->AddWindowToList(dialogs->Loading, false);
    dialogs->Loading->setActive(true);
  }
  Prefs::set(keys::EndGameRozane, false);

  // A missing or malformed part becomes -1 and fails the range check below, which has to run
  // before the month name, the star record or the calendar is touched.
  const int m = Date.size() == 3 ? SmallNumber(Date[1]) : -1;
  const int d = Date.size() == 3 ? SmallNumber(Date[2]) : -1;
  const int length = MonthLength(m, Kabiseh);
  if (m < 1 || m > 12 || d < 1 || d > length) {
    eng::logLine("daily: server date \"" + fields::Join(Date, '-') + "\" is no day of the calendar");
    _NumberDay = 0;
    Failure();
    return;
  }
  DayOfWeek = GetFirstDayWeekOfMountName(d, NameDayOfWeek);
  // The month's name with its year: the same month of another year is another record.
  const std::string name = GetMountName(m);
  if (txtMount) txtMount->text = name;
  const std::string month = name + " " + Date[0];
  if (month != Prefs::get(keys::MountName)) {
    // The cleared stars and the new month name are stored as one change; the name alone would
    // carry last month's stars into the new month.
    Prefs::Transaction tx;
    SaveStarCount();
    Prefs::set(keys::MountName, month);
  }
  _NumberDay = DayOfYear(m, d);
  fitMonthStarBar(SliderStar, Medals, 3 * length);
  ShowHideTagvim(DayOfWeek, d, length);
  startRoutine(getAllText());
}

void GetGameLevel::ShowHideTagvim(int StartDayShow, int TodayNumber, int lastDayShow) {
  if (eng::GameObject* parent = StartButton ? StartButton->parent() : nullptr)
    for (const char* n : {"StarOk1", "StarOk2", "StarOk3"}) SetShown(parent->find(n), false);
  if (StarCount.size() != 31) GetSumStarFirstShow();
  // t and e are the cells of today and of the last day: a 30-day month starting on weekday 3, on
  // its 10th, gives t = 12 and e = 32, and cells outside 3 to 32 are hidden.
  const int t = StartDayShow + TodayNumber - 1;
  const int e = StartDayShow + lastDayShow - 1;
  int n = 1;
  for (int a = 0; a < int(Daysfull.size()); ++a) {
    eng::GameObject* cell = Daysfull[a];
    if (!cell) continue;
    if (a < StartDayShow || a > e) {
      cell->setActive(false);
      continue;
    }
    cell->setActive(true);
    eng::Text* number = cell->childCount() > 1 ? cell->child(1)->get<eng::Text>() : nullptr;
    if (cell->childCount() > 0) cell->child(0)->setActive(a == t);
    if (cell->childCount() > 1) cell->child(1)->setActive(true);
    if (number) number->text = std::to_string(n);
    const int s = n - 1 < int(StarCount.size()) ? std::atoi(StarCount[n - 1].c_str()) : 0;
    if (a == t) {
      if (number) number->color = TodayColor;
      ShowStars(cell, s);
      if (eng::GameObject* parent = StartButton ? StartButton->parent() : nullptr)
        for (int k = 1; k <= 3; ++k)
          if (s >= k && s <= 3) SetShown(parent->find("StarOk" + std::to_string(k)), true);
    } else if (a < t) {
      if (number) number->color = PastDaysColor;
      ShowStars(cell, s);
    } else {
      // A later day has won nothing yet, whatever an earlier month left in its cell.
      if (number) number->color = futureColor;
      ShowStars(cell, 0);
    }
    ++n;
  }
  ShowStarPanelWithStarCount();
}

eng::Routine GetGameLevel::getAllText() {
  // The file is the year's: a run that goes on into the new year (Nowruz) needs the new one.
  const std::string year = Date.empty() ? std::string() : Date[0];
  // The kept file is reused only for the same server year. A failed fetch leaves fileYear_ alone,
  // so a changed year is asked for again next time.
  if (_AllText.size() < 10 || year != fileYear_) {
    auto req = plat::Platform::get().http.get(_url);
    co_await eng::WaitFor(req);
    if (req->inError()) {
      eng::logLine("daily: puzzle file: " + req->error());
      Failure();
      co_return;
    }
    if (!LooksLikePuzzleFile(req->text())) {
      // An error page is no file for the run: the next opening asks again.
      eng::logLine("daily: the puzzle file's reply is no puzzle file: \"" + req->text().substr(0, 60) + "\"");
      Failure();
      co_return;
    }
    _AllText = req->text();
    _AllDayLevels = fields::Split(_AllText, '-');
    fileYear_ = year;
  }
  if (_NumberDay < 1 || _NumberDay > int(_AllDayLevels.size())) {
    eng::logLine("daily: the puzzle file has no entry for day " + std::to_string(_NumberDay));
    Failure();
    co_return;
  }
  const std::string& entry = _AllDayLevels[_NumberDay - 1];
  const std::string fault = EntryFault(entry);
  if (!fault.empty()) {
    eng::logLine("daily: day " + std::to_string(_NumberDay) + ": " + fault);
    Failure();
    co_return;
  }
  OpenPanel(entry);
}

void GetGameLevel::OpenPanel(const std::string& entry) {
  Prefs::set(keys::RozaneLevels, entry);
  DialogController* dialogs = DialogController::instance;
  if (dialogs) dialogs->HideLoading();
  ScrollMenu* menu = ScrollMenu::instance;
  eng::GameObject* panel = menu ? menu->GameRozanePanel : nullptr;
  if (!panel) return;
  if (dialogs) dialogs->AddWindowToList(panel, true);
  panel->setActive(true);
  // Shown after the panel, so that it draws over the panel's backdrop.
  if (MessageBox* box = MessageBox::Instance) box->SetTopBrAndElementView(true, true, true, true);
}

void GetGameLevel::Failure() {
  // Drops the entry stored earlier, so that another day's words are not left behind as today's.
  Prefs::remove(keys::RozaneLevels);
  // The panel stays closed: the menu is what the player sees.
  Prefs::set(keys::SceneMainNowQ, false);
  MessageBox::ShowNotice(this, "کوروان", kServerError, MessageBox::ColorButton::Red, "متوجه شدم");
  // The message box takes the loading overlay away when it shows; without one it goes now.
  if (!MessageBox::Instance)
    if (DialogController* dialogs = DialogController::instance) dialogs->HideLoading();
}
