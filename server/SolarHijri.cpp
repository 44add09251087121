#include "server/SolarHijri.h"

#include <array>

namespace qserver {

int64_t daysFromCivil(CivilDate d) {
  // Proleptic Gregorian, counted in 400-year eras starting on 1 March.
  int64_t y = d.year - (d.month <= 2 ? 1 : 0);
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t mp = (d.month + 9) % 12;
  int64_t doy = (153 * mp + 2) / 5 + d.day - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate civilFromDays(int64_t z) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int day = int(doy - (153 * mp + 2) / 5 + 1);
  int month = int(mp < 10 ? mp + 3 : mp - 9);
  return {int(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

namespace {

// The official calendar puts Nowruz on the day of the March equinox (before noon
// at Tehran) or the day after. Between these years the leap years follow 33-year
// cycles exactly; at each of them a cycle is cut short (Borkowski's table).
constexpr std::array<int, 20> kBreaks = {-61,  9,    38,   199,  426,  686,  756,  818,  1111, 1181,
                                         1210, 1635, 2060, 2097, 2192, 2262, 2324, 2394, 2456, 3178};

struct YearStart {
  bool leap = false;  // this year has 366 days
  int gregorianYear = 0;
  int marchDay = 0;  // Nowruz is this day of March of gregorianYear
};

YearStart yearStart(int jy) {
  int gy = jy + 621;
  int leapJ = -14;  // leap days of the Solar Hijri years before jy, up to a constant
  int jp = kBreaks[0];
  int jump = 0;
  for (size_t i = 1; i < kBreaks.size(); ++i) {
    int jm = kBreaks[i];
    jump = jm - jp;
    if (jy < jm) break;
    leapJ += jump / 33 * 8 + jump % 33 / 4;
    jp = jm;
  }
  int n = jy - jp;
  leapJ += n / 33 * 8 + (n % 33 + 3) / 4;
  if (jump % 33 == 4 && jump - n == 4) leapJ += 1;
  int leapG = gy / 4 - (gy / 100 + 1) * 3 / 4 - 150;
  YearStart s;
  s.gregorianYear = gy;
  s.marchDay = 20 + leapJ - leapG;
  // Position in the cycle; the last years of a short cycle count as the next one's.
  if (jump - n < 6) n = n - jump + (jump + 4) / 33 * 33;
  int r = ((n + 1) % 33 - 1) % 4;
  s.leap = r == 0;
  return s;
}

}  // namespace

bool solarLeapYear(int year) { return yearStart(year).leap; }

int solarYearLength(int year) { return solarLeapYear(year) ? 366 : 365; }

int64_t nowruzDays(int year) {
  YearStart s = yearStart(year);
  return daysFromCivil({s.gregorianYear, 3, s.marchDay});
}

SolarDate solarFromDays(int64_t days) {
  SolarDate out;
  int jy = civilFromDays(days).year - 621;
  int64_t start = nowruzDays(jy);
  if (days < start) {
    --jy;
    start = nowruzDays(jy);
  }
  int64_t k = days - start;
  if (k < 186) {
    out.month = int(k / 31) + 1;
    out.day = int(k % 31) + 1;
  } else {
    k -= 186;
    out.month = int(k / 30) + 7;
    out.day = int(k % 30) + 1;
  }
  out.year = jy;
  out.leapYear = solarLeapYear(jy);
  // 1970-01-01 was a Thursday, day 5 of a week that starts on Saturday.
  out.weekday = int(((days + 5) % 7 + 7) % 7);
  return out;
}

SolarDate solarFromCivil(CivilDate d) { return solarFromDays(daysFromCivil(d)); }

CivilDate civilFromSolar(int year, int month, int day) {
  int64_t offset = month <= 7 ? (month - 1) * 31 : 6 * 31 + (month - 7) * 30;
  return civilFromDays(nowruzDays(year) + offset + day - 1);
}

std::string_view weekdayName(int weekday) {
  static constexpr std::array<std::string_view, 7> kNames = {
      "شنبه", "یکشنبه", "دوشنبه", "سه شنبه", "چهارشنبه", "پنجشنبه", "جمعه"};
  return weekday >= 0 && weekday < 7 ? kNames[size_t(weekday)] : std::string_view{};
}

}  // namespace qserver
