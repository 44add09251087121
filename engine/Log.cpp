/*
 * Keeps the latest debug lines in memory and copies each to an optional size-limited file and to
 * stderr. One shared state holds the buffer, the file and its byte count, and every function that
 * uses it takes its mutex first. A line is stored before it is written, so a disk failure does not
 * lose it from memory.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>

namespace eng {
namespace {

constexpr std::size_t kKeep = 500;

struct LogState {
  std::mutex mutex;
  std::deque<std::string> lines;
  std::vector<std::string> snapshot;
  std::ofstream file;
  std::string path;
  std::size_t size = 0, limit = kLogFileLimit;
  bool toStderr = std::getenv("QUORVANE_LOG_STDERR") != nullptr;
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

void logLine(const std::string& line) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.lines.push_back(line);
  if (s.lines.size() > kKeep) s.lines.pop_front();
  if (s.file.is_open()) {
    // An empty file takes even a line longer than the limit. With limit 100 and size 90, 9
    // characters plus the newline fit, while 10 start a new file.
    if (s.size > 0 && s.size + line.size() + 1 > s.limit) {
      s.file.close();
      std::rename(s.path.c_str(), (s.path + ".1").c_str());
      s.file.open(s.path, std::ios::app);
      s.size = 0;
    }
    s.file << line << '\n';
    s.file.flush();
    if (s.file) s.size += line.size() + 1;
    s.file.clear();  // a full disk drops this line, not the lines after it
  }
  if (s.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
}

void setLogFile(const std::string& path, std::size_t maxBytes) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  s.path = path;
  s.limit = maxBytes;
  s.size = 0;
  if (path.empty()) return;
  s.file.open(path, std::ios::app | std::ios::ate);
  if (s.file) s.size = static_cast<std::size_t>(std::max<std::streamoff>(0, s.file.tellp()));
}

const std::vector<std::string>& recentLogLines() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // The next call rewrites this same vector, so a caller that needs an older view must copy it.
  s.snapshot.assign(s.lines.begin(), s.lines.end());
  return s.snapshot;
}

}  // namespace eng
