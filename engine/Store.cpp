#include "engine/Store.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

void storeLog(const std::string& line) { logLine("store: " + line); }

// SQLite leaves the handle null when it cannot allocate one, so there is nothing to ask for a
// message.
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
  // A second file set aside within the same second gets "-2" after the stamp, the next one "-3".
  // An error from exists() reads as false and ends the search.
  for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);

  // Each suffix is added to both names, so the moved database and its log still pair up by name. A
  // failed rename is logged and the remaining files are still tried.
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

// The text is fetched before its byte count because fetching may convert the value. The explicit
// length keeps zero bytes inside a string, and a NULL column becomes "".
std::string columnText(sqlite3_stmt* st, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
  return p ? std::string(p, std::size_t(sqlite3_column_bytes(st, col))) : std::string();
}

bool busy(int rc) {
  rc &= 0xff;
  return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

// SQLITE_OK, SQLITE_CORRUPT when the check finds damage, or the error that stopped it.
int integrity(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    if (!busy(rc)) storeLog("integrity check: " + dbError(db));
    return rc;
  }
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    std::string first = columnText(st, 0);
    rc = first == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    if (rc != SQLITE_OK) storeLog("integrity check: " + first.substr(0, first.find('\n')));
  } else if (!busy(rc)) {  // a busy file is tried again every frame: said once, by open
    storeLog("integrity check: " + dbError(db));
  }
  sqlite3_finalize(st);
  return rc;
}

// About 1 MiB of 4 KiB pages.
constexpr int kLogFramesBeforeCut = 256;

// Extended codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11,
// SQLITE_CORRUPT.
bool malformed(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}


}  // namespace

Store::Cause causeOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Store::Cause::Busy;
    case SQLITE_READONLY: return Store::Cause::ReadOnly;
    case SQLITE_FULL: return Store::Cause::Full;
    default: return Store::Cause::Other;
  }
}

std::unique_ptr<Store> Store::open(const fs::path& file, Options options) {
  std::unique_ptr<Store> store(new Store);
  store->file_ = file;
  store->options_ = options;
  std::error_code ec;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) storeLog("cannot create " + file.parent_path().string() + ": " + ec.message());
  }
  store->openFile(options.busyWaitMs);
  return store;
}

void Store::openFile(int waitMs) {
  OpenReport& report = report_;
  report = {};
  report.state = OpenState::Ok;
  // Writes made while a busy file was waited for go on top of what the file holds.
  std::vector<Op> queued = std::move(pending_);
  const bool queuedClear = pendingClear_;
  pending_.clear();
  pendingClear_ = false;
  auto replay = [&] {
    if (queuedClear) values_.clear();
    for (Op& op : queued) {
      if (op.value)
        values_[op.key] = *op.value;
      else
        values_.erase(op.key);
    }
    if (db_ || opening_) {
      pending_ = std::move(queued);
      pendingClear_ = queuedClear;
    }
  };

  auto openRw = [&](int& rc) -> sqlite3* {
    sqlite3* db = nullptr;
    rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      report.detail = dbError(db);
      storeLog("cannot open " + file_.string() + ": " + report.detail);
      sqlite3_close_v2(db);
      return nullptr;
    }
    sqlite3_busy_timeout(db, waitMs);
    return db;
  };

  const bool wasOpening = opening_;
  opening_ = false;
  int rc = SQLITE_OK;
  if (sqlite3* db = openRw(rc)) {
    rc = attach(db);
    if (rc == SQLITE_OK) {
      if (sqlite3_db_readonly(db_, "main") != 1) {
        sqlite3_busy_timeout(db_, options_.busyWaitMs);
        startCheckpoints(file_);
        if (wasOpening) storeLog("the file is free again; storing");
        replay();
        return;
      }
      report.detail = "the file is read-only";
      rc = SQLITE_READONLY;
    } else if (malformed(rc)) {
      values_.clear();
      report.keptAs = setAside(file_);
      if (sqlite3* fresh = openRw(rc)) rc = attach(fresh);
      if (rc == SQLITE_OK) {
        report.state = OpenState::SetAside;
        startCheckpoints(file_);
        replay();
        return;
      }
    }
  }

  // What we cannot write we leave as it is, and show what can still be read of it.
  detach();
  report.cause = causeOf(rc);
  if (busy(rc)) {
    // Nothing of the file is shown until it opens: a fresh game on screen would look like
    // lost progress. Later commits and retry() open it again.
    report.state = OpenState::Busy;
    if (report.detail.empty()) report.detail = "the file is held by another process";
    opening_ = true;
    values_.clear();
    replay();
    if (!wasOpening) storeLog("the file at " + file_.string() + " is held by another process; waiting for it");
    return;
  }
  report.state = OpenState::Unwritable;
  // SQLite names the file it could not make, not why: the folder says.
  const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  struct statvfs vfs {};
  if (::access(folder.c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES || errno == EPERM))
    report.cause = Cause::ReadOnly;
  else if (::statvfs(folder.c_str(), &vfs) == 0 && (vfs.f_bavail == 0 || vfs.f_favail == 0))
    report.cause = Cause::Full;
  if (values_.empty()) readAnyway();
  replay();
  storeLog("cannot store at " + file_.string() + " (" + report.detail + "); this session's values stay in memory");
}

// The values of a file this session cannot write. A plain read-only open needs the log's
// index file beside it, which a full disk or a read-only folder may not let SQLite make; an
// exclusive connection keeps that index in its own memory; an immutable open reads the
// database alone (without commits that a killed game left in the log).
void Store::readAnyway() {
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;
  struct Way {
    const char* name;
    int flags;
    std::string uri;
    const char* pragma;
  };
  const std::string path = file_.string();
  std::string escaped;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      escaped += hex;
    } else {
      escaped += c;
    }
  }
  const Way ways[] = {
      {"read-only", SQLITE_OPEN_READONLY, path, nullptr},
      {"exclusive", SQLITE_OPEN_READWRITE, path, "PRAGMA locking_mode=EXCLUSIVE"},
      {"immutable", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, "file:" + escaped + "?immutable=1", nullptr},
  };
  for (const Way& w : ways) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(w.uri.c_str(), &db, w.flags, nullptr) == SQLITE_OK;
    if (ok && w.pragma) ok = sqlite3_exec(db, w.pragma, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && loadValues(db);
    if (!ok) storeLog(std::string("reading the file ") + w.name + ": " + dbError(db));
    sqlite3_close_v2(db);
    if (ok) {
      storeLog(std::string("values read (") + w.name + ")");
      return;
    }
  }
}

std::unique_ptr<Store> Store::inMemory() { return std::unique_ptr<Store>(new Store); }

Store::~Store() {
  depth_ = 0;
  // Leaving: what still waits for a busy file gets a longer wait than a frame can afford.
  closing_ = true;
  if (opening_) openFile(options_.closeWaitMs);
  commitPending();
  if (backlog_) storeLog("the file stayed busy; the last writes are not stored");
  detach();
}

// On failure the map is left empty, so half a table is never taken for the whole.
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
  // The loop also ends on an error; only SQLITE_DONE means that every row was read.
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
  // A log that once grew (a long busy spell) is cut back when it starts again.
  if (rc == SQLITE_OK) rc = exec(db_, "PRAGMA journal_size_limit=262144");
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
    // A connection finds the log only when it first reads the file; a checkpoint asked for
    // before that does nothing (it answers a log of -1 frames).
    auto readOnce = [db] { return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr); };
    readOnce();
    sqlite3_busy_timeout(db, 200);  // this thread may wait; only the main thread must not
    std::unique_lock<std::mutex> lock(checkpointMutex_);
    while (true) {
      checkpointWake_.wait(lock, [this] { return checkpointWanted_ || checkpointStop_; });
      if (checkpointStop_) break;
      checkpointWanted_ = false;
      lock.unlock();
      // PASSIVE: copies what no reader still needs and never blocks the main thread's writes.
      // Once the whole log is copied, the next commit starts it again from its beginning.
      int frames = -1, copied = -1;
      int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
      if (rc == SQLITE_OK && frames < 0 && readOnce() == SQLITE_OK)
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
      // Commits that keep coming while each checkpoint syncs never let the log start again:
      // past a size it is copied and cut back while writers wait (the main thread's commits
      // then queue for a frame or two, as behind any other lock).
      if (rc == SQLITE_OK && frames > kLogFramesBeforeCut)
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &frames, &copied);
      if (rc != SQLITE_OK && !busy(rc)) storeLog("checkpoint: " + dbError(db));
      lock.lock();
    }
    lock.unlock();
    sqlite3_close_v2(db);
  });
}

// Without a thread there is nothing to wake. The flag is set under the mutex so that the wake-up
// cannot fall between the thread's test and its sleep.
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

// Can be called again, since every step accepts null or a joined thread. Statements are finalized
// before the close, which would otherwise leave the connection lingering until they are.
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
// An empty optional marks a removal, which then follows the same batching and skipping as a set.
void Store::remove(const std::string& key) { write(key, std::nullopt); }

void Store::write(const std::string& key, std::optional<Value> value) {
  auto it = values_.find(key);
  const bool same = value ? it != values_.end() && it->second == *value : it == values_.end();
  if (same) return;
  if (db_ || opening_) pending_.push_back({key, value});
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
  if (db_ || opening_) {
    pending_.clear();
    pendingClear_ = true;
  }
  values_.clear();
  if (depth_ == 0) commitPending();
}

void Store::begin() { ++depth_; }

// With two begins, the first commit lowers the depth to 1 and the second reaches 0 and writes. A
// commit without a begin is ignored.
void Store::commit() {
  if (depth_ > 0 && --depth_ == 0) commitPending();
}

void Store::retry() {
  if (depth_ == 0 && (opening_ || backlog_)) commitPending();
}

void Store::commitPending() {
  if (opening_) {
    openFile(0);
    if (opening_) return;
  }
  if (!db_ || (pending_.empty() && !pendingClear_)) return;
  // A file already known busy is tried without waiting; a fresh commit waits a few
  // milliseconds for a lock that a checkpoint or another reader holds for a moment.
  int rc = tryCommit(closing_ ? options_.closeWaitMs : backlog_ ? 0 : options_.busyWaitMs);
  // Once more after another failure: a passing fault (space freed) need not end storing.
  if (rc != SQLITE_OK && !busy(rc)) rc = tryCommit(options_.busyWaitMs);
  if (rc == SQLITE_OK) {
    if (backlog_) storeLog("the file is free again; the waiting writes are stored");
    backlog_ = false;
    pending_.clear();
    pendingClear_ = false;
    requestCheckpoint();
    if (onCommit) onCommit();
    return;
  }
  if (busy(rc)) {
    // Kept, in order, for the next commit: a later write of the same key lands after it.
    if (!backlog_) storeLog("the file is held by another process; writes wait in memory");
    backlog_ = true;
    return;
  }
  pending_.clear();
  pendingClear_ = false;
  storeLog("a write failed twice; nothing more is stored this session");
  writeCause_ = causeOf(rc);
  detach();
  writeFailed_ = true;
  if (onWriteFailure) onWriteFailure();
}

int Store::tryCommit(int waitMs) {
  sqlite3_busy_timeout(db_, waitMs);
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    if (!busy(rc) || !backlog_) storeLog(std::string("BEGIN IMMEDIATE: ") + dbError(db_));
    return rc;
  }
  if (pendingClear_) rc = exec(db_, "DELETE FROM prefs");
  for (std::size_t i = 0; rc == SQLITE_OK && i < pending_.size(); ++i) {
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
      rc = sqlite3_extended_errcode(db_);
      if (rc == SQLITE_OK) rc = SQLITE_ERROR;
      storeLog("writing \"" + op.key + "\": " + dbError(db_));
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }
  if (rc == SQLITE_OK) rc = exec(db_, "COMMIT");
  if (rc == SQLITE_OK) return rc;
  if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
  return rc;
}

// Returns without waiting for the checkpoint.
void Store::flush() {
  if (db_) requestCheckpoint();
}

void Store::limitPagesForTest(int pages) {
  if (!db_) return;
  std::string sql = "PRAGMA max_page_count = " + std::to_string(pages);
  exec(db_, sql.c_str());
}

}  // namespace eng
