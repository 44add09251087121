#pragma once
// The server's state in SQLite (WAL). Plain SQL with bound parameters only, so
// that the same statements run on a shared database server later.
// For now it holds the clock the control endpoint pins or shifts; the remote
// settings stay in their text file, where a person can edit them.
#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace qserver {

struct ClockOverride {
  enum class Mode { Pin, Shift } mode = Mode::Pin;
  int64_t seconds = 0;  // Pin: the Unix time shown; Shift: added to the real clock
};

class ServerStore {
 public:
  ServerStore() = default;
  ~ServerStore();
  ServerStore(const ServerStore&) = delete;
  ServerStore& operator=(const ServerStore&) = delete;

  // Opens or creates the database file; false with error() set on failure.
  bool open(const std::string& path);
  const std::string& error() const { return error_; }

  std::optional<ClockOverride> clockOverride();
  bool setClockOverride(const ClockOverride& o);
  bool clearClockOverride();

  // Runs f(db) under the store's lock, for the backend's own tables.
  template <class F>
  auto withDb(F&& f) {
    std::lock_guard<std::mutex> lock(mu_);
    return f(db_);
  }
  bool execLocked(const char* sql) {
    std::lock_guard<std::mutex> lock(mu_);
    return exec(sql);
  }

 private:
  bool exec(const char* sql);
  bool fail(const char* what);

  std::mutex mu_;
  sqlite3* db_ = nullptr;
  std::string error_;
};

}  // namespace qserver
