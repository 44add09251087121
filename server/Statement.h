#pragma once
// A prepared SQLite statement with its values bound by position, finalised when it goes
// (or, for a statement a reader keeps, reset).
#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace qserver {

struct Stmt {
  sqlite3_stmt* s = nullptr;
  bool kept = false;  // a reader's kept statement: reset, not finalised
  Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
  explicit Stmt(sqlite3_stmt* keptStatement) : s(keptStatement), kept(true) {}
  ~Stmt() {
    if (kept)
      sqlite3_reset(s);
    else
      sqlite3_finalize(s);
  }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  Stmt& text(int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Stmt& num(int i, int64_t v) {
    sqlite3_bind_int64(s, i, v);
    return *this;
  }
  bool row() { return s && sqlite3_step(s) == SQLITE_ROW; }
  bool done() { return s && sqlite3_step(s) == SQLITE_DONE; }
  std::string col(int i) {
    auto* t = sqlite3_column_text(s, i);
    return t ? reinterpret_cast<const char*>(t) : "";
  }
  int64_t icol(int i) { return sqlite3_column_int64(s, i); }
};

}  // namespace qserver
