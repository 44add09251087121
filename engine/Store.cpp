#include "engine/Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

void storeLog(const std::string& line) { logLine("store: " + line); }

std::string dbError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// The unusable file and its journals move out of the way under one timestamped name; the
// shared-memory index is only a cache of the log and is dropped. A stale log left in place
// would be replayed into the fresh database.
fs::path setAside(const fs::path& file) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = file.string() + ".corrupt-" + stamp;
  std::string aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);

  for (const char* suffix : {"", "-wal", "-journal"}) {
    fs::path from = file.string() + suffix;
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, aside + suffix, ec);
    if (ec) storeLog("cannot move " + from.string() + " aside: " + ec.message());
  }
  fs::remove(file.string() + "-shm", ec);
  storeLog("set aside as " + aside + "; starting a fresh store");
  return aside;
}

int exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) storeLog(std::string(sql) + ": " + (err ? err : dbError(db)));
  sqlite3_free(err);
  return rc;
}

std::string columnText(sqlite3_stmt* st, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
  return p ? std::string(p, std::size_t(sqlite3_column_bytes(st, col))) : std::string();
}

// SQLITE_OK, SQLITE_CORRUPT when the check finds damage, or the error that stopped it.
int integrity(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    storeLog("integrity check: " + dbError(db));
    return rc;
  }
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    std::string first = columnText(st, 0);
    rc = first == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    if (rc != SQLITE_OK) storeLog("integrity check: " + first.substr(0, first.find('\n')));
  } else {
    storeLog("integrity check: " + dbError(db));
  }
  sqlite3_finalize(st);
  return rc;
}

bool malformed(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

bool busy(int rc) {
  rc &= 0xff;
  return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

}  // namespace

std::unique_ptr<Store> Store::open(const fs::path& file, Options options) {
  std::unique_ptr<Store> store(new Store);
  OpenReport& report = store->report_;
  report.state = OpenState::Ok;
  std::error_code ec;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) storeLog("cannot create " + file.parent_path().string() + ": " + ec.message());
  }

  auto openRw = [&](int& rc) -> sqlite3* {
    sqlite3* db = nullptr;
    rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      report.detail = dbError(db);
      storeLog("cannot open " + file.string() + ": " + report.detail);
      sqlite3_close_v2(db);
      return nullptr;
    }
    sqlite3_busy_timeout(db, options.busyWaitMs);
    return db;
  };

  int rc = SQLITE_OK;
  if (sqlite3* db = openRw(rc)) {
    rc = store->attach(db);
    if (rc == SQLITE_OK) {
      if (sqlite3_db_readonly(store->db_, "main") != 1) {
        store->startCheckpoints(file);
        return store;
      }
      report.detail = "the file is read-only";
      rc = SQLITE_READONLY;
    } else if (malformed(rc)) {
      store->values_.clear();
      report.keptAs = setAside(file);
      if (sqlite3* fresh = openRw(rc)) rc = store->attach(fresh);
      if (rc == SQLITE_OK) {
        report.state = OpenState::SetAside;
        store->startCheckpoints(file);
        return store;
      }
    }
  }

  // What we cannot write we leave as it is, and show what can still be read of it.
  store->detach();
  if (busy(rc)) {
    report.state = OpenState::Busy;
    if (report.detail.empty()) report.detail = "the file is held by another process";
  } else {
    report.state = OpenState::Unwritable;
    if (store->values_.empty()) {
      sqlite3* ro = nullptr;
      if (sqlite3_open_v2(file.c_str(), &ro, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) store->loadValues(ro);
      sqlite3_close_v2(ro);
    }
  }
  storeLog("cannot store at " + file.string() + " (" + report.detail + "); this session's values stay in memory");
  return store;
}

std::unique_ptr<Store> Store::inMemory() { return std::unique_ptr<Store>(new Store); }

Store::~Store() {
  depth_ = 0;
  commitPending();
  detach();
}

bool Store::loadValues(sqlite3* db) {
  values_.clear();
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &all, nullptr) != SQLITE_OK) return false;
  int rc;
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    std::string key = columnText(all, 0);
    // Values keep their sign: a wider number than an int holds reads as the nearest int.
    const std::int64_t wide = std::clamp<std::int64_t>(sqlite3_column_int64(all, 2),
                                                       std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max());
    switch (sqlite3_column_int(all, 1)) {
      case 0: values_[key] = std::int32_t(wide); break;
      case 1: values_[key] = columnText(all, 2); break;
      case 2: values_[key] = sqlite3_column_int64(all, 2) != 0; break;
      default: break;  // a type this build does not know: left alone on disk, unread
    }
  }
  sqlite3_finalize(all);
  if (rc != SQLITE_DONE) {
    storeLog("reading values: " + dbError(db));
    values_.clear();
    return false;
  }
  return true;
}

int Store::attach(sqlite3* db) {
  if (!db) return SQLITE_CANTOPEN;
  db_ = db;
  int rc = integrity(db_);
  // NORMAL with a write-ahead log: each commit is in the log before the call returns, which
  // a dying process cannot undo; flush() adds the sync that outlasts a power cut.
  if (rc == SQLITE_OK) rc = exec(db_, "PRAGMA journal_mode=WAL");
  if (rc == SQLITE_OK) rc = exec(db_, "PRAGMA synchronous=NORMAL");
  // Commits never checkpoint on this (the main) connection; the store's thread does.
  if (rc == SQLITE_OK) rc = exec(db_, "PRAGMA wal_autocheckpoint=0");
  if (rc == SQLITE_OK)
    rc = exec(db_,
              "CREATE TABLE IF NOT EXISTS prefs ("
              "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
  if (rc == SQLITE_OK && !loadValues(db_)) rc = sqlite3_errcode(db_) == SQLITE_OK ? SQLITE_ERROR : sqlite3_errcode(db_);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                            &upsert_, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr);
  if (rc != SQLITE_OK) {
    if (report_.detail.empty()) report_.detail = dbError(db_);
    detach();  // values already read stay: open() may still show them
  }
  return rc;
}

void Store::startCheckpoints(const fs::path& file) {
  checkpointStop_ = false;
  checkpointer_ = std::thread([this, file] {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      sqlite3_close_v2(db);
      return;  // the log then waits for the checkpoint at close
    }
    std::unique_lock<std::mutex> lock(checkpointMutex_);
    while (true) {
      checkpointWake_.wait(lock, [this] { return checkpointWanted_ || checkpointStop_; });
      if (checkpointStop_) break;
      checkpointWanted_ = false;
      lock.unlock();
      // PASSIVE: copies what no reader still needs and never blocks the main thread's writes.
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      lock.lock();
    }
    lock.unlock();
    sqlite3_close_v2(db);
  });
}

void Store::requestCheckpoint() {
  if (!checkpointer_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(checkpointMutex_);
    checkpointWanted_ = true;
  }
  checkpointWake_.notify_one();
}

void Store::stopCheckpoints() {
  if (!checkpointer_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(checkpointMutex_);
    checkpointStop_ = true;
  }
  checkpointWake_.notify_one();
  checkpointer_.join();
}

void Store::detach() {
  stopCheckpoints();
  // Leaving: what the log holds goes into the file now (the thread is gone).
  if (db_ && upsert_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::int32_t Store::getInt(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : 0;
}

std::string Store::getString(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string();
}

bool Store::getBool(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  auto* v = std::get_if<bool>(&it->second);
  return v ? *v : false;
}

void Store::setInt(const std::string& key, std::int32_t value) { write(key, value); }
void Store::setString(const std::string& key, const std::string& value) { write(key, value); }
void Store::setBool(const std::string& key, bool value) { write(key, value); }
void Store::remove(const std::string& key) { write(key, std::nullopt); }

void Store::write(const std::string& key, std::optional<Value> value) {
  auto it = values_.find(key);
  const bool same = value ? it != values_.end() && it->second == *value : it == values_.end();
  if (same) return;
  if (db_) pending_.push_back({key, value});
  if (value)
    values_[key] = std::move(*value);
  else
    values_.erase(key);
  if (depth_ == 0) commitPending();
}

bool Store::has(const std::string& key) const { return values_.count(key) != 0; }

Store::Type Store::typeOf(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return Type::Absent;
  if (std::holds_alternative<std::int32_t>(it->second)) return Type::Int;
  if (std::holds_alternative<std::string>(it->second)) return Type::String;
  return Type::Bool;
}

void Store::removeAll() {
  if (db_) {
    pending_.clear();
    pendingClear_ = true;
  }
  values_.clear();
  if (depth_ == 0) commitPending();
}

void Store::begin() { ++depth_; }

void Store::commit() {
  if (depth_ > 0 && --depth_ == 0) commitPending();
}

void Store::commitPending() {
  if (!db_ || (pending_.empty() && !pendingClear_)) return;
  // Once more after a failure: a passing fault (a lock released, space freed) need not end
  // storing for the session.
  bool ok = tryCommit() || tryCommit();
  pending_.clear();
  pendingClear_ = false;
  if (ok) {
    requestCheckpoint();
    if (onCommit) onCommit();
    return;
  }
  storeLog("a write failed twice; nothing more is stored this session");
  detach();
  writeFailed_ = true;
  if (onWriteFailure) onWriteFailure();
}

bool Store::tryCommit() {
  if (exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return false;
  bool ok = !pendingClear_ || exec(db_, "DELETE FROM prefs") == SQLITE_OK;
  for (std::size_t i = 0; ok && i < pending_.size(); ++i) {
    const Op& op = pending_[i];
    sqlite3_stmt* st = op.value ? upsert_ : erase_;
    sqlite3_bind_text(st, 1, op.key.data(), int(op.key.size()), SQLITE_TRANSIENT);
    if (op.value) {
      const Value& v = *op.value;
      sqlite3_bind_int(st, 2, int(v.index()));
      if (auto* i32 = std::get_if<std::int32_t>(&v)) sqlite3_bind_int64(st, 3, *i32);
      if (auto* s = std::get_if<std::string>(&v)) sqlite3_bind_text(st, 3, s->data(), int(s->size()), SQLITE_TRANSIENT);
      if (auto* b = std::get_if<bool>(&v)) sqlite3_bind_int(st, 3, *b ? 1 : 0);
    }
    if (sqlite3_step(st) != SQLITE_DONE) {
      storeLog("writing \"" + op.key + "\": " + dbError(db_));
      ok = false;
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }
  if (ok && exec(db_, "COMMIT") == SQLITE_OK) return true;
  if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
  return false;
}

void Store::flush() {
  if (db_) requestCheckpoint();
}

void Store::limitPagesForTest(int pages) {
  if (!db_) return;
  std::string sql = "PRAGMA max_page_count = " + std::to_string(pages);
  exec(db_, sql.c_str());
}

}  // namespace eng
