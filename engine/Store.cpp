#include "engine/Store.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>

#include "engine/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

void storeLog(const std::string& line) { logLine("store: " + line); }

std::string dbError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

sqlite3* openFile(const fs::path& file) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    storeLog("cannot open " + file.string() + ": " + dbError(db));
    sqlite3_close_v2(db);
    return nullptr;
  }
  return db;
}

// The unusable file and its journals move out of the way under one timestamped name; the
// shared-memory index is only a cache of the log and is dropped. A stale log left in place
// would be replayed into the fresh database.
void setAside(const fs::path& file) {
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
}

bool exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
  storeLog(std::string(sql) + ": " + (err ? err : dbError(db)));
  sqlite3_free(err);
  return false;
}

std::string columnText(sqlite3_stmt* st, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
  return p ? std::string(p, std::size_t(sqlite3_column_bytes(st, col))) : std::string();
}

bool integrityOk(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) {
    storeLog("integrity check: " + dbError(db));
    return false;
  }
  bool ok = false;
  if (sqlite3_step(st) == SQLITE_ROW) {
    std::string first = columnText(st, 0);
    ok = first == "ok";
    if (!ok) storeLog("integrity check: " + first.substr(0, first.find('\n')));
  } else {
    storeLog("integrity check: " + dbError(db));
  }
  sqlite3_finalize(st);
  return ok;
}

}  // namespace

std::unique_ptr<Store> Store::open(const fs::path& file) {
  std::unique_ptr<Store> store(new Store);
  std::error_code ec;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) storeLog("cannot create " + file.parent_path().string() + ": " + ec.message());
  }
  // A file that cannot even be opened (no folder, no permission) is not ours to move.
  if (sqlite3* db = openFile(file)) {
    if (store->attach(db)) return store;
    setAside(file);
    if (store->attach(openFile(file))) return store;
  }
  storeLog("no usable store at " + file.string() + "; this session's values stay in memory");
  return store;
}

std::unique_ptr<Store> Store::inMemory() { return std::unique_ptr<Store>(new Store); }

Store::~Store() { detach(); }

bool Store::attach(sqlite3* db) {
  if (!db) return false;
  db_ = db;
  sqlite3_busy_timeout(db_, 2000);
  // NORMAL with a write-ahead log: each commit is in the log before the call returns, which
  // a dying process cannot undo; flush() adds the sync that outlasts a power cut.
  bool ok = integrityOk(db_) && exec(db_, "PRAGMA journal_mode=WAL") &&
            exec(db_, "PRAGMA synchronous=NORMAL") &&
            exec(db_,
                 "CREATE TABLE IF NOT EXISTS prefs ("
                 "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
  if (ok) {
    sqlite3_stmt* all = nullptr;
    ok = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &all, nullptr) == SQLITE_OK;
    int rc = SQLITE_ROW;
    while (ok && (rc = sqlite3_step(all)) == SQLITE_ROW) {
      std::string key = columnText(all, 0);
      switch (sqlite3_column_int(all, 1)) {
        case 0: values_[key] = std::int32_t(sqlite3_column_int64(all, 2)); break;
        case 1: values_[key] = columnText(all, 2); break;
        case 2: values_[key] = sqlite3_column_int64(all, 2) != 0; break;
        default: break;  // a type this build does not know: left alone on disk, unread
      }
    }
    if (ok && rc != SQLITE_DONE) {
      storeLog("reading values: " + dbError(db_));
      ok = false;
    }
    sqlite3_finalize(all);
  }
  ok = ok &&
       sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                          &upsert_, nullptr) == SQLITE_OK &&
       sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr) == SQLITE_OK;
  if (!ok) {
    detach();
    values_.clear();
  }
  return ok;
}

void Store::detach() {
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

void Store::write(const std::string& key, Value value) {
  if (db_) {
    sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, int(value.index()));
    if (auto* i = std::get_if<std::int32_t>(&value)) sqlite3_bind_int64(upsert_, 3, *i);
    if (auto* s = std::get_if<std::string>(&value))
      sqlite3_bind_text(upsert_, 3, s->data(), int(s->size()), SQLITE_TRANSIENT);
    if (auto* b = std::get_if<bool>(&value)) sqlite3_bind_int(upsert_, 3, *b ? 1 : 0);
    if (sqlite3_step(upsert_) != SQLITE_DONE) storeLog("writing \"" + key + "\": " + dbError(db_));
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
  }
  values_[key] = std::move(value);
}

bool Store::has(const std::string& key) const { return values_.count(key) != 0; }

void Store::remove(const std::string& key) {
  if (db_) {
    sqlite3_bind_text(erase_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(erase_) != SQLITE_DONE) storeLog("deleting \"" + key + "\": " + dbError(db_));
    sqlite3_reset(erase_);
    sqlite3_clear_bindings(erase_);
  }
  values_.erase(key);
}

void Store::removeAll() {
  if (db_) exec(db_, "DELETE FROM prefs");
  values_.clear();
}

void Store::flush() {
  if (!db_) return;
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK) storeLog("flush: " + dbError(db_));
}

}  // namespace eng
