#include <gtest/gtest.h>

#include "server/SolarHijri.h"

using namespace qserver;

namespace {

struct OfficialDay {
  CivilDate gregorian;
  int year, month, day;
  const char* weekday;
  bool leap;
};

// Days of the official calendar: Nowruz of years on both sides of 1404 (2025),
// the last day of Esfand in leap years (1399, 1403, 1408) and common ones, and a
// few days inside a year.
const OfficialDay kDays[] = {
    {{2011, 3, 21}, 1390, 1, 1, "دوشنبه", false},
    {{2016, 3, 20}, 1395, 1, 1, "یکشنبه", true},
    {{2017, 3, 20}, 1395, 12, 30, "دوشنبه", true},
    {{2019, 3, 21}, 1398, 1, 1, "پنجشنبه", false},
    {{2020, 3, 19}, 1398, 12, 29, "پنجشنبه", false},
    {{2020, 3, 20}, 1399, 1, 1, "جمعه", true},
    {{2021, 3, 20}, 1399, 12, 30, "شنبه", true},
    {{2021, 3, 21}, 1400, 1, 1, "یکشنبه", false},
    {{2022, 3, 21}, 1401, 1, 1, "دوشنبه", false},
    {{2023, 3, 20}, 1401, 12, 29, "دوشنبه", false},
    {{2023, 3, 21}, 1402, 1, 1, "سه شنبه", false},
    {{2024, 3, 19}, 1402, 12, 29, "سه شنبه", false},
    {{2024, 3, 20}, 1403, 1, 1, "چهارشنبه", true},
    {{2025, 3, 20}, 1403, 12, 30, "پنجشنبه", true},
    {{2025, 3, 21}, 1404, 1, 1, "جمعه", false},
    {{2025, 9, 22}, 1404, 6, 31, "دوشنبه", false},
    {{2025, 9, 23}, 1404, 7, 1, "سه شنبه", false},
    {{2026, 3, 20}, 1404, 12, 29, "جمعه", false},
    {{2026, 3, 21}, 1405, 1, 1, "شنبه", false},
    {{2026, 12, 27}, 1405, 10, 6, "یکشنبه", false},
    {{2027, 3, 21}, 1406, 1, 1, "یکشنبه", false},
    {{2028, 3, 20}, 1407, 1, 1, "دوشنبه", false},
    {{2029, 3, 20}, 1408, 1, 1, "سه شنبه", true},
    {{2030, 3, 20}, 1408, 12, 30, "چهارشنبه", true},
    {{2030, 3, 21}, 1409, 1, 1, "پنجشنبه", false},
};

}  // namespace

TEST(SolarHijri, OfficialDates) {
  for (const auto& c : kDays) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    SolarDate d = solarFromCivil(c.gregorian);
    EXPECT_EQ(d.year, c.year);
    EXPECT_EQ(d.month, c.month);
    EXPECT_EQ(d.day, c.day);
    EXPECT_EQ(weekdayName(d.weekday), c.weekday);
    EXPECT_EQ(d.leapYear, c.leap);
    CivilDate back = civilFromSolar(c.year, c.month, c.day);
    EXPECT_EQ(back.year, c.gregorian.year);
    EXPECT_EQ(back.month, c.gregorian.month);
    EXPECT_EQ(back.day, c.gregorian.day);
  }
}

TEST(SolarHijri, LeapYearsOfTheCentury) {
  // 1403 is followed by a five-year gap: 1408, not 1407.
  const int leap[] = {1370, 1375, 1379, 1383, 1387, 1391, 1395, 1399, 1403, 1408, 1412, 1416, 1420, 1424, 1428};
  for (int y = 1370; y <= 1428; ++y) {
    bool expected = std::find(std::begin(leap), std::end(leap), y) != std::end(leap);
    EXPECT_EQ(solarLeapYear(y), expected) << y;
    EXPECT_EQ(nowruzDays(y + 1) - nowruzDays(y), solarYearLength(y)) << y;
  }
}

TEST(SolarHijri, EveryDayFollowsTheLastForSixCenturies) {
  // Months of 31 days for the first six, 30 for the next five, Esfand 29 or 30;
  // the week goes round without a gap. The range crosses the ends of two short
  // cycles (1178 and 2094) where the leap rule turns.
  int64_t from = daysFromCivil({1700, 3, 21}), to = daysFromCivil({2300, 3, 21});
  SolarDate prev = solarFromDays(from - 1);
  for (int64_t d = from; d < to; ++d) {
    SolarDate cur = solarFromDays(d);
    ASSERT_EQ(cur.weekday, (prev.weekday + 1) % 7);
    if (cur.day == 1) {
      int last = prev.month <= 6 ? 31 : prev.month <= 11 ? 30 : (prev.leapYear ? 30 : 29);
      ASSERT_EQ(prev.day, last) << prev.year << "-" << prev.month;
      ASSERT_EQ(cur.month, prev.month == 12 ? 1 : prev.month + 1);
      ASSERT_EQ(cur.year, prev.month == 12 ? prev.year + 1 : prev.year);
    } else {
      ASSERT_EQ(cur.day, prev.day + 1);
      ASSERT_EQ(cur.month, prev.month);
    }
    prev = cur;
  }
}

TEST(SolarHijri, GregorianDayCount) {
  EXPECT_EQ(daysFromCivil({1970, 1, 1}), 0);
  EXPECT_EQ(daysFromCivil({2000, 3, 1}), 11017);
  EXPECT_EQ(daysFromCivil({1969, 12, 31}), -1);
  for (int64_t d = -800000; d < 800000; d += 997) {
    CivilDate c = civilFromDays(d);
    ASSERT_EQ(daysFromCivil(c), d);
  }
}
