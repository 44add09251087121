/*
 * Stores a single clock override row in SQLite through a read-write connection guarded by a mutex,
 * and gives each thread its own read-only connection with a cache of prepared statements. open()
 * must come first: it sets the path and a new generation number that reader() compares with the
 * thread's own. A mismatch makes the thread drop its connection and statements and open the
 * current path.
 */
#include "server/ServerStore.h"

#include <atomic>
#include <unordered_map>

namespace qserver {

namespace {

// A failed prepare leaves `s` null, and finalizing null does nothing. Declared after the lock in
// the methods below, it is finalized before the mutex is released.
struct Stmt {
  sqlite3_stmt* s = nullptr;
  Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
  ~Stmt() { sqlite3_finalize(s); }
  explicit operator bool() const { return s != nullptr; }
};

// open() increments before use, so real stamps start at 1 and a new Reader's 0 matches no opened
// store.
std::atomic<uint64_t> gGenerations{0};

// One thread's read-only connection with its kept statements.
struct Reader {
  uint64_t generation = 0;
  sqlite3* db = nullptr;
  // Keyed by the pointer, not the text: callers must pass SQL that keeps its address and content,
  // such as a string literal.
  std::unordered_map<const char*, sqlite3_stmt*> statements;
  void close() {
    // Statements go first, since sqlite3_close refuses to close a connection that still has some.
    for (auto& [sql, st] : statements) sqlite3_finalize(st);
    statements.clear();
    if (db) sqlite3_close(db);
    db = nullptr;
  }
  ~Reader() { close(); }
};

thread_local Reader tReader;

}  // namespace

sqlite3* ServerStore::reader() {
  if (tReader.generation == generation_ && tReader.db) return tReader.db;
  tReader.close();
  tReader.generation = generation_;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    // A failed open can still hand back a handle that needs closing. tReader.db stays null, so the
    // next call tries again.
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  tReader.db = db;
  return db;
}

sqlite3_stmt* ServerStore::cached(sqlite3* reader, const char* sql) {
  // The cached statements belong to this thread's current connection, so another handle is
  // refused.
  if (!reader || reader != tReader.db) return nullptr;
  auto it = tReader.statements.find(sql);
  if (it != tReader.statements.end()) {
    // One statement exists per SQL pointer: asking for it again ends a read still in progress on
    // it. Cleared parameters read as NULL until bound.
    sqlite3_reset(it->second);
    sqlite3_clear_bindings(it->second);
    return it->second;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v3(reader, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) return nullptr;
  tReader.statements.emplace(sql, st);
  return st;
}

ServerStore::~ServerStore() {
  if (db_) sqlite3_close(db_);
}

// Returns false so that callers can end with `|| fail(...)`. It must directly follow the failing
// call, because sqlite3_errmsg describes the latest one.
bool ServerStore::fail(const char* what) {
  error_ = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : "no database");
  return false;
}

bool ServerStore::exec(const char* sql) {
  char* msg = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  error_ = std::string(sql) + ": " + (msg ? msg : "?");
  sqlite3_free(msg);
  return false;
}

bool ServerStore::open(const std::string& path) {
  std::lock_guard<std::mutex> lock(mu_);
  path_ = path;
  generation_ = ++gGenerations;
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK)
    return fail("open");
  sqlite3_busy_timeout(db_, 2000);
  // WAL lets the threads' read-only connections read while this one writes. The CHECK on id limits
  // the table to one row.
  return exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=NORMAL") &&
         exec("CREATE TABLE IF NOT EXISTS clock_override ("
              " id INTEGER PRIMARY KEY CHECK (id = 1),"
              " mode TEXT NOT NULL CHECK (mode IN ('pin', 'shift')),"
              " seconds BIGINT NOT NULL)");
}

// No row, a failed prepare and a failed step all give nullopt.
std::optional<ClockOverride> ServerStore::clockOverride() {
  std::lock_guard<std::mutex> lock(mu_);
  Stmt st(db_, "SELECT mode, seconds FROM clock_override WHERE id = ?");
  if (!st) return std::nullopt;
  sqlite3_bind_int(st.s, 1, 1);
  if (sqlite3_step(st.s) != SQLITE_ROW) return std::nullopt;
  ClockOverride o;
  const unsigned char* mode = sqlite3_column_text(st.s, 0);
  o.mode = mode && std::string(reinterpret_cast<const char*>(mode)) == "shift" ? ClockOverride::Mode::Shift
                                                                                : ClockOverride::Mode::Pin;
  o.seconds = sqlite3_column_int64(st.s, 1);
  return o;
}

bool ServerStore::setClockOverride(const ClockOverride& o) {
  std::lock_guard<std::mutex> lock(mu_);
  Stmt st(db_,
          "INSERT INTO clock_override (id, mode, seconds) VALUES (?, ?, ?)"
          " ON CONFLICT (id) DO UPDATE SET mode = excluded.mode, seconds = excluded.seconds");
  if (!st) return fail("prepare");
  sqlite3_bind_int(st.s, 1, 1);
  // SQLITE_STATIC skips the copy, which is allowed because both literals outlive the statement.
  sqlite3_bind_text(st.s, 2, o.mode == ClockOverride::Mode::Shift ? "shift" : "pin", -1, SQLITE_STATIC);
  sqlite3_bind_int64(st.s, 3, o.seconds);
  return sqlite3_step(st.s) == SQLITE_DONE || fail("write clock");
}

bool ServerStore::clearClockOverride() {
  std::lock_guard<std::mutex> lock(mu_);
  Stmt st(db_, "DELETE FROM clock_override WHERE id = ?");
  if (!st) return fail("prepare");
  sqlite3_bind_int(st.s, 1, 1);
  // Deleting nothing also ends in SQLITE_DONE, so clearing an override that was not set succeeds.
  return sqlite3_step(st.s) == SQLITE_DONE || fail("clear clock");
}

}  // namespace qserver
