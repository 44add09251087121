#pragma once
// Wall-clock time in a named zone of the system's zone database.
#include <cstdint>
#include <optional>
#include <string>

#include "server/SolarHijri.h"

namespace qserver {

struct LocalTime {
  CivilDate date;
  int hour = 0, minute = 0, second = 0;
};

// Unix time -> wall time in `zone` ("Asia/Tehran").
std::optional<LocalTime> toLocal(int64_t unixTime, const std::string& zone);
// Wall time in `zone` -> Unix time (the earlier one where a clock change repeats it).
std::optional<int64_t> fromLocal(const LocalTime& t, const std::string& zone);
// "2025-03-20T12:00:00" (also with a blank for the T).
std::optional<LocalTime> parseLocal(const std::string& text);
std::string formatLocal(const LocalTime& t);

int64_t realUnixTime();

}  // namespace qserver
