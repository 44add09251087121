/*
 * Converts between Unix time and wall time through the C library's process-wide zone setting, and
 * reads and prints wall times as text. toLocal and fromLocal hold one lock from the zone switch to
 * the end of the conversion, so another thread cannot change the zone in between. Parsing and
 * printing touch no shared state and take no lock.
 */
#include "server/Clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace qserver {

namespace {

// The C library knows one zone at a time, taken from TZ; every use of it goes
// through this lock so that threads asking for different zones cannot mix.
std::mutex gZoneLock;
std::string gZone;

// The caller must hold gZoneLock, since this changes both gZone and the environment.
void useZone(const std::string& zone) {
  if (zone == gZone) return;
  ::setenv("TZ", zone.c_str(), 1);
  ::tzset();
  gZone = zone;
}

}  // namespace

std::optional<LocalTime> toLocal(int64_t unixTime, const std::string& zone) {
  std::lock_guard<std::mutex> lock(gZoneLock);
  useZone(zone);
  time_t t = time_t(unixTime);
  struct tm tm {};
  if (!::localtime_r(&t, &tm)) return std::nullopt;
  LocalTime out;
  // struct tm counts years from 1900 and months from 0, so 20 March 2025 arrives here as 125, 2,
  // 20.
  out.date = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  return out;
}

std::optional<int64_t> fromLocal(const LocalTime& lt, const std::string& zone) {
  std::lock_guard<std::mutex> lock(gZoneLock);
  useZone(zone);
  struct tm tm {};
  tm.tm_year = lt.date.year - 1900;
  tm.tm_mon = lt.date.month - 1;
  tm.tm_mday = lt.date.day;
  tm.tm_hour = lt.hour;
  tm.tm_min = lt.minute;
  tm.tm_sec = lt.second;
  // A negative value makes mktime work out from the zone's rules whether summer time applies.
  tm.tm_isdst = -1;
  time_t t = ::mktime(&tm);
  if (t == time_t(-1) && !(tm.tm_year == 69 && tm.tm_mon == 11 && tm.tm_mday == 31)) return std::nullopt;
  return int64_t(t);
}

std::optional<LocalTime> parseLocal(const std::string& text) {
  LocalTime t;
  char sep = 0;
  int used = 0;
  // %n stores how many characters were read and is not counted among the 7, so comparing it with
  // the size turns away trailing text such as a final Z.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &t.date.year, &t.date.month, &t.date.day, &sep, &t.hour,
                  &t.minute, &t.second, &used) != 7 ||
      size_t(used) != text.size() || (sep != 'T' && sep != ' '))
    return std::nullopt;
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (t.date.year < 1900 || t.date.month < 1 || t.date.month > 12 || t.date.day < 1 ||
      t.date.day > kDays[t.date.month - 1] || t.hour > 23 || t.minute > 59 || t.second > 59 || t.hour < 0 ||
      t.minute < 0 || t.second < 0)
    return std::nullopt;
  // 29 February of a common year.
  if (civilFromDays(daysFromCivil(t.date)).day != t.date.day) return std::nullopt;
  return t;
}

std::string formatLocal(const LocalTime& t) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.date.year, t.date.month, t.date.day, t.hour,
                t.minute, t.second);
  return buf;
}

int64_t realUnixTime() { return int64_t(std::time(nullptr)); }

}  // namespace qserver
