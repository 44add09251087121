#pragma once
// Solar Hijri (Iranian) calendar, the one the game's dates are written in.
#include <cstdint>
#include <string_view>

namespace qserver {

struct CivilDate {
  int year = 0, month = 0, day = 0;  // Gregorian
};

struct SolarDate {
  int year = 0, month = 0, day = 0;
  int weekday = 0;  // 0 Saturday .. 6 Friday, the Iranian week
  bool leapYear = false;
};

// Days since 1970-01-01 of a Gregorian date, and back.
int64_t daysFromCivil(CivilDate d);
CivilDate civilFromDays(int64_t days);

// Valid for Solar Hijri years 1 .. 3177 (Gregorian 622 .. 3798).
bool solarLeapYear(int year);
int solarYearLength(int year);
// Days since 1970-01-01 of 1 Farvardin of `year`.
int64_t nowruzDays(int year);
SolarDate solarFromDays(int64_t days);
SolarDate solarFromCivil(CivilDate d);
CivilDate civilFromSolar(int year, int month, int day);

// "شنبه" .. "جمعه" by the weekday above.
std::string_view weekdayName(int weekday);

}  // namespace qserver
