/*
 * Each line passes through one mutex-guarded state, built on first use: it joins a bounded queue
 * in memory, then goes to the open file if there is one, then to stderr when enabled. The
 * environment switch is read once, when that state is built.
 */
#include "engine/Log.h"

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
    s.file << line << '\n';
    s.file.flush();
  }
  if (s.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
}

void setLogFile(const std::string& path) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

const std::vector<std::string>& recentLogLines() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.snapshot.assign(s.lines.begin(), s.lines.end());
  return s.snapshot;
}

}  // namespace eng
