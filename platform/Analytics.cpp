/*
 * Queues dependency-check callbacks until poll() answers them with the preset result, and records
 * each named event in memory and in a log file.
 */
#include "platform/Analytics.h"

namespace plat {

const char* statusName(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::Unavailable: return "Unavailable";
  }
  return "Unknown";
}

void Analytics::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
  waiting_.push_back(std::move(done));
}

void Analytics::poll() {
  if (waiting_.empty()) return;
  // The list is taken first, so a callback that asks for another check is queued for the next
  // poll.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& done : waiting) {
    if (result_ == DependencyStatus::Available) ready_ = true;
    if (done) done(result_);
  }
}

void Analytics::logEvent(const std::string& name) {
  std::string line = name;
  // Line breaks become spaces to keep one event on one log line; events_ keeps the name unchanged.
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  events_.push_back(name);
  folder_.append(kLog, line + "\n");
}

}  // namespace plat
