#pragma once
// Debug lines. Kept in memory (the last few hundred, so tests can look), optionally appended
// to a file, and echoed to stderr when QUORVANE_LOG_STDERR is set.
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

void logLine(const std::string& line);
// Appends every later line to this file; an empty path stops writing to a file. A file past
// maxBytes is renamed to "<path>.1" (replacing the older one) and started again. A line that
// cannot be written (full or read-only disk) is dropped.
constexpr std::size_t kLogFileLimit = 1u << 20;
void setLogFile(const std::string& path, std::size_t maxBytes = kLogFileLimit);
// Oldest first.
const std::vector<std::string>& recentLogLines();

}  // namespace eng
