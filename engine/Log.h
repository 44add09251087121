#pragma once
// Debug lines. Kept in memory (the last few hundred, so tests can look), optionally appended
// to a file, and echoed to stderr when QUORVANE_LOG_STDERR is set.
#include <string>
#include <vector>

namespace eng {

void logLine(const std::string& line);
// Appends every later line to this file; an empty path stops writing to a file.
void setLogFile(const std::string& path);
// Oldest first.
const std::vector<std::string>& recentLogLines();

}  // namespace eng
