#pragma once
// The server's state in SQLite (WAL). Plain SQL with bound parameters only, so
// that the same statements run on a shared database server later.
// Writes go through one connection under the store's lock; reads that may run
// beside them (the poll, the look-ups) take a read-only connection of their thread.
// The remote settings stay in their text file, where a person can edit them.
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

  // Runs f(db) on this thread's own read-only connection, without the store's lock:
  // SQLite's WAL lets readers run beside each other and beside the writer. nullptr
  // when the connection cannot be opened.
  template <class F>
  auto withReader(F&& f) {
    return f(reader());
  }
  // A statement of this thread's reader, prepared once and kept: `sql` must be a
  // string literal (its address is the key).
  static sqlite3_stmt* cached(sqlite3* reader, const char* sql);

 private:
  bool exec(const char* sql);
  bool fail(const char* what);
  sqlite3* reader();

  std::mutex mu_;
  sqlite3* db_ = nullptr;
  std::string path_;
  uint64_t generation_ = 0;  // tells this store's readers from those of a store before it
  std::string error_;
};

}  // namespace qserver
