/*
 * Fetches the server's key=value text, checks it and spreads it over the game. getTime() passes
 * the body to Apply(), which cuts it into rows, tests each listed key against its form and only
 * then fills the string fields. After that it calls or sets the consumers in a numbered order, and
 * some of them read the fields back through instance. The static Is and Read helpers keep checking
 * apart from converting, so a consumer can convert a stored string whenever it needs it.
 */
#include "online/TimeManager.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/TapsellStart.h"
#include "platform/BuildSettings.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "menu/DailyEventTimer.h"
#include "menu/GetGameLevel.h"
#include "online/SaveInDb.h"
#include "online/ShareImage.h"
#include "online/VersionGame.h"
#include "platform/Platform.h"
#include "shell/Fields.h"
#include "shell/Prefs.h"

namespace {

// Only blanks and tabs go; any other character, a carriage return included, stays and makes a
// number or a switch fail its check.
std::string Trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

// Eighteen digits always fit a long long, so ReadInteger() cannot overflow. An empty text is not a
// number.
bool Digits(const std::string& s, std::size_t maxLen = 18) {
  if (s.empty() || s.size() > maxLen) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Four digits at most keep atoi within int. Leading zeros pass, so "07" reads as 7; a sign does
// not.
bool InRange(const std::string& s, int lo, int hi) {
  if (!Digits(s, 4)) return false;
  int v = std::atoi(s.c_str());
  return v >= lo && v <= hi;
}

}  // namespace

void TimeManager::onRegister() {
  // One for the whole run: a second one removes itself.
  if (instance && instance != this) {
    // The return keeps instance on the first component and leaves this one without a _url.
    gameObject()->destroy();
    return;
  }
  instance = this;
  _url = "https://" + plat::Platform::get().webHost() + kPath;
}

void TimeManager::onDestroyed() {
  // A duplicate that removes itself must not clear the first one's pointer.
  if (instance == this) instance = nullptr;
}

// "version=1100" becomes {"version", "1100"}. A value with a "=" of its own is cut there as well,
// and Apply() reads the second cell only.
TimeManager::Rows TimeManager::Split(const std::string& body) {
  Rows rows;
  for (const std::string& line : fields::Split(body, '\n')) rows.push_back(fields::Split(line, '='));
  return rows;
}

// The match is exact, blanks and case included, and of a key given twice the first row counts.
int TimeManager::indexOfRowArray2D(const Rows& array, const std::string& str) {
  for (std::size_t i = 0; i < array.size(); ++i)
    if (!array[i].empty() && array[i][0] == str) return int(i);
  return -1;
}

// Checks the form only: a day of 31 passes with every month. The parts are not trimmed, so a blank
// next to a number fails.
bool TimeManager::IsDate(const std::string& v) {
  std::vector<std::string> p = fields::Split(v, '-');
  return p.size() == 3 && Digits(p[0], 5) && InRange(p[1], 1, 12) && InRange(p[2], 1, 31);
}

// "7:05:09" passes, as the parts need no padding; "24:00:00" does not.
bool TimeManager::IsTime(const std::string& v) {
  std::vector<std::string> p = fields::Split(v, ':');
  return p.size() == 3 && InRange(p[0], 0, 23) && InRange(p[1], 0, 59) && InRange(p[2], 0, 59);
}

// One sign is allowed: " +12 " passes, while "+" and "+-3" fail.
bool TimeManager::IsInteger(const std::string& v) {
  std::string t = Trim(v);
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.erase(0, 1);
  return Digits(t);
}

// An unreadable text gives 0. Before the first reply _currentVersion is empty, so VersionGame
// compares with 0 and finds nothing newer.
long long TimeManager::ReadInteger(const std::string& v) {
  if (!IsInteger(v)) return 0;
  return std::strtoll(Trim(v).c_str(), nullptr, 10);
}

bool TimeManager::IsBool(const std::string& v) {
  std::string t = Trim(v);
  // The cast matters: tolower is undefined for negative char values, which UTF-8 bytes can be.
  for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
  return t == "true" || t == "false";
}

bool TimeManager::ReadBool(const std::string& v) {
  std::string t = Trim(v);
  for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
  return t == "true";
}

// Compared byte for byte without trimming, so another spelling or spacing of a day refuses the
// whole reply.
bool TimeManager::IsWeekday(const std::string& v) {
  static const std::array<const char*, 7> days{"شنبه", "یکشنبه", "دوشنبه", "سه شنبه", "چهارشنبه", "پنجشنبه", "جمعه"};
  for (const char* d : days)
    if (v == d) return true;
  return false;
}

bool TimeManager::Apply(const std::string& body) {
  enum Form { Date, Time, Int, Day, Bool, Weekday, Text };
  struct Key {
    const char* name;
    Form form;
    std::string TimeManager::*field;
  };
  // Each entry is mandatory: once a key is added here, replies that lack it are refused whole. The
  // member pointer lets one loop fill all the fields.
  static const Key kKeys[] = {
      {"date", Date, &TimeManager::_currentDate},
      {"time", Time, &TimeManager::_currentTime},
      {"kabise", Int, &TimeManager::_currentKabise},
      {"rozJari", Day, &TimeManager::_currentRozJari},
      {"mahJari", Int, &TimeManager::_currentMahJari},
      {"rozHafteh", Weekday, &TimeManager::_currentRozHafteh},
      {"version", Int, &TimeManager::_currentVersion},
      {"adiveryCount", Int, &TimeManager::_currentAdiveryCount},
      {"tapsellCount", Int, &TimeManager::_currentTapsellCount},
      {"admobCount", Int, &TimeManager::_currentAdmobCount},
      {"rewardedInterstitialCount", Int, &TimeManager::_currentRewardedInterstitialCount},
      {"admobRewardedInterstitialShow", Bool, &TimeManager::_currentAdmobRewardedInterstitialShow},
      {"adiveryBanerShow", Bool, &TimeManager::_currentAdiveryBanerShow},
      {"tapsellBanerShow", Bool, &TimeManager::_currentTapsellBanerShow},
      {"admobBanerShow", Bool, &TimeManager::_currentAdmobBanerShow},
      {"admobNativeShow", Bool, &TimeManager::_currentAdmobNativeShow},
      {"bannerCountForDownload", Int, &TimeManager::_currentBannerCountForDownload},
      {"dateUploadBaners", Text, &TimeManager::_currentDateUploadBaners},
  };

  // Every value is read and checked before any is handed out: consumers expect a whole reply.
  Rows rows = Split(body);
  // Runs parallel to kKeys: values[i] belongs to kKeys[i].
  std::vector<std::string> values;
  for (const Key& k : kKeys) {
    const int i = indexOfRowArray2D(rows, k.name);
    if (i < 0 || rows[i].size() < 2) {
      eng::logLine(std::string("server time: no \"") + k.name + "=\" in the reply");
      return false;
    }
    const std::string& v = rows[i][1];
    bool ok = true;
    switch (k.form) {
      case Date: ok = IsDate(v); break;
      case Time: ok = IsTime(v); break;
      case Int: ok = IsInteger(v); break;
      case Day: ok = IsInteger(v) && ReadInteger(v) >= 1 && ReadInteger(v) <= 31; break;
      case Bool: ok = IsBool(v); break;
      case Weekday: ok = IsWeekday(v); break;
      case Text: break;
    }
    if (!ok) {
      eng::logLine(std::string("server time: \"") + k.name + "\" does not read: \"" + v.substr(0, 40) + "\"");
      return false;
    }
    values.push_back(v);
  }

  // 1. The fields.
  quorvaneData = std::move(rows);
  // values holds copies, so moving rows away above has not touched them.
  for (std::size_t i = 0; i < std::size(kKeys); ++i) this->*kKeys[i].field = values[i];

  // Lives until the return, so the preference writes of the consumers called below, such as
  // CheckVersion(), fall within it too.
  Prefs::Transaction tx;
  // 2. The first reply ever: the two daily dates start from it.
  if (!Prefs::has(keys::DateInternet)) {
    // Later replies leave these stored dates alone here; only the DailyEventTimer fields below are
    // set each time.
    Prefs::set(keys::DateInternet, _currentDate);
    Prefs::set(keys::DateInternetGardone, _currentDate);
    Prefs::set(keys::OneShowNewVersion, true);
  }
  // 3, 4. Advert caps and switches, then the roll-over of the daily video counts.
  if (AdsManager* ads = AdsManager::instance) {
    // The fields must be filled by now, as CheckVersion() reads _currentVersion through instance.
    // A consumer that is absent is skipped and does not fail the reply.
    ads->SetMaxAdShowFromNet();
    ads->ForResetVideoCountInNewDate();
  }
  // 5. The promotional banners.
  if (ShareImage* share = ShareImage::instance) share->CheckMyBanner();
  // 6. The version.
  if (VersionGame* version = VersionGame::instance) version->CheckVersion();
  // 7. The daily clock.
  if (DailyEventTimer* daily = DailyEventTimer::instance) {
    daily->DateInternet = _currentDate;
    daily->DateInternetGardone = _currentDate;
    // The Day form has already limited this to 1 to 31, so the narrowing loses nothing.
    daily->NumberOfDay = int(ReadInteger(_currentRozJari));
  }
  // 8, 10. The calendar.
  GetGameLevel* calendar = scene() ? scene()->findComponent<GetGameLevel>(true) : nullptr;
  if (calendar) {
    // IsDate() has passed, so this gives exactly three cells: year, month, day.
    calendar->Date = fields::Split(_currentDate, '-');
    calendar->NameDayOfWeek = _currentRozHafteh;
  }
  // 9. The date of the progress report.
  Prefs::set(keys::DateForSaveInDb, _currentDate);
  // Any integer but 0 sets the flag.
  if (calendar) calendar->Kabiseh = ReadInteger(_currentKabise) != 0;
  // 11.
  TapsellStart::ForVideoHemayat();
  return true;
}

eng::Routine TimeManager::getTime() {
  auto req = plat::Platform::get().http.get(_url);
  // Members are used after this wait, so the component must still exist when the request ends.
  co_await eng::WaitFor(req);
  if (req->inError()) {
    // Only the flag drops; values from an earlier reply stay in the fields.
    TimeResaveFromNet = false;
    eng::logLine("server time: " + req->error());
    co_return;
  }
  // A reply that cannot be applied whole counts as a failed fetch.
  TimeResaveFromNet = Apply(req->text());
}
