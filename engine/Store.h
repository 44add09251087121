#pragma once
// The player's key-value settings: 32-bit ints, strings and bools under text keys.
//
// - Absent reads give 0, "" and false.
// - A key holds one value of one type; writing another type replaces it. Reading a key as a
//   type other than the one it was written with gives that type's absent value, while has()
//   still answers true (the same key is never used with two types by the game, so a mismatch
//   is a bug we would rather see as a default than as a reinterpreted value).
// - Every write is committed to the database as it happens, so a process that dies right
//   after a write keeps it. flush() additionally checkpoints the write-ahead log, so what was
//   written also survives a power cut.
// - A file that is not a database or fails its integrity check is renamed aside
//   ("<file>.corrupt-<timestamp>") and a fresh store is started in its place. If even that
//   fails the store runs in memory for this session; it never throws.
//
// Reads come from an in-memory copy loaded at open, so they cost no disk access.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Store {
 public:
  // The store in the database file at `file`; its folder is created when missing.
  static std::unique_ptr<Store> open(const std::filesystem::path& file);
  // Keeps nothing after it is destroyed; for tests of code that uses a store.
  static std::unique_ptr<Store> inMemory();

  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  std::int32_t getInt(const std::string& key) const;
  std::string getString(const std::string& key) const;
  bool getBool(const std::string& key) const;

  void setInt(const std::string& key, std::int32_t value);
  void setString(const std::string& key, const std::string& value);
  void setBool(const std::string& key, bool value);

  bool has(const std::string& key) const;
  void remove(const std::string& key);
  void removeAll();
  void flush();

  // False when the file could not be used and this session's values live only in memory.
  bool persistent() const { return db_ != nullptr; }

 private:
  // The index is the stored type tag: 0 int, 1 string, 2 bool.
  using Value = std::variant<std::int32_t, std::string, bool>;

  Store() = default;
  bool attach(sqlite3* db);  // prepares the schema and statements and loads every value
  void detach();
  void write(const std::string& key, Value value);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::unordered_map<std::string, Value> values_;
};

}  // namespace eng
