#pragma once
// The player's key-value settings: 32-bit ints, strings and bools under text keys.
//
// - Absent reads give 0, "" and false.
// - A key holds one value of one type; writing another type replaces it. Reading a key as a
//   type other than the one it was written with gives that type's absent value, while has()
//   still answers true (the same key is never used with two types by the game, so a mismatch
//   is a bug we would rather see as a default than as a reinterpreted value).
// - Every write is committed to the database as it happens, so a process that dies right
//   after a write keeps it. Writes made inside a Batch reach the file together in one
//   transaction when the outermost Batch ends: a kill leaves all of them or none. A write
//   that changes nothing (same type, same value) is skipped.
// - Commits go to a write-ahead log; a thread of the store's own, on its own connection,
//   copies the log into the database (checkpoints) after commits and when flush() asks, so
//   the main thread never waits for the disk syncs of a checkpoint, and the log stays a few
//   pages long however long the game runs. Power cuts may lose the last commits, never the
//   file's consistency.
// - A commit that finds the file busy (another process holds its write lock) waits a few
//   milliseconds at most: its writes stay queued in memory, in order, and go with the next
//   commit or retry() (the app's frame batch retries every frame). A kill meanwhile loses
//   the queued writes and nothing else. backlogged() says so.
// - Another failed commit is retried once; if it fails again the store stops writing for the
//   rest of the session (values live on in memory) and onWriteFailure is called, once, so
//   the player can be told instead of the file drifting away from what the screen shows.
// - Only a file that SQLite calls malformed or not a database is renamed aside
//   ("<file>.corrupt-<timestamp>") and replaced by a fresh store. A file that is read-only or
//   on a full disk is left as it is: its values are read (without the files SQLite would make
//   beside it when it must) and the session runs without storing. A file busy at open is
//   opened again by later commits and retry(); until then opening() is true and nothing from
//   the file is shown. openReport() says which.
//
// Reads come from an in-memory copy loaded at open, so they cost no disk access.
// Main thread only.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Store {
 public:
  enum class OpenState {
    Ok,          // the file is in use
    SetAside,    // the file was malformed; it was kept under keptAs and a fresh store started
    Busy,        // another process holds the file: nothing read yet; later commits open it
    Unwritable,  // the file cannot be written (read-only, full disk, no access); nothing stored
    InMemory,    // asked for: a store that keeps nothing
  };
  // Why the store is not writing: for the player's notice.
  enum class Cause { None, Busy, ReadOnly, Full, Other };
  struct OpenReport {
    OpenState state = OpenState::InMemory;
    Cause cause = Cause::None;
    std::filesystem::path keptAs;  // SetAside: where the malformed file went
    std::string detail;            // SQLite's or the system's words, for the log
  };
  struct Options {
    int busyWaitMs = 5;      // how long a commit or the open waits for another process's lock
    int closeWaitMs = 2000;  // how long the last commit, at close, waits for it
  };

  // The store in the database file at `file`; its folder is created when missing.
  static std::unique_ptr<Store> open(const std::filesystem::path& file, Options options);
  static std::unique_ptr<Store> open(const std::filesystem::path& file) { return open(file, Options{}); }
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
  // The type a key was last written with (a read as another type gives that type's absent value).
  enum class Type { Absent, Int, String, Bool };
  Type typeOf(const std::string& key) const;
  void remove(const std::string& key);
  void removeAll();
  void flush();

  // Writes made while a Batch lives (Batches nest) are committed together when the
  // outermost one ends.
  class Batch {
   public:
    explicit Batch(Store& s) : s_(s) { s_.begin(); }
    ~Batch() { s_.commit(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Store& s_;
  };
  void begin();
  void commit();
  // Opens a file that was busy, or commits writes queued behind a busy file, without waiting.
  void retry();

  // False when this session's values live only in memory (never opened, or writing stopped).
  bool persistent() const { return db_ != nullptr; }
  // True once writing stopped after a failed commit.
  bool writeFailed() const { return writeFailed_; }
  Cause writeFailure() const { return writeCause_; }
  // The file was busy at open and is not open yet: the values are not read yet.
  bool opening() const { return opening_; }
  // Writes wait in memory for a busy file.
  bool backlogged() const { return backlog_; }
  const OpenReport& openReport() const { return report_; }

  // Called once when writing stops after a failed commit.
  std::function<void()> onWriteFailure;
  // Called after every commit that reached the file (tests copy the file there, as a kill
  // right after that commit would leave it).
  std::function<void()> onCommit;
  // Test seam: the largest number of pages the file may grow to (SQLite's max_page_count), so
  // that writes fail as on a full disk.
  void limitPagesForTest(int pages);

 private:
  // The index is the stored type tag: 0 int, 1 string, 2 bool.
  using Value = std::variant<std::int32_t, std::string, bool>;
  struct Op {
    std::string key;
    std::optional<Value> value;  // none: delete
  };

  Store() = default;
  void openFile(int waitMs);
  void readAnyway();
  int attach(sqlite3* db);  // schema, statements and every value; an SQLite result code
  bool loadValues(sqlite3* db);
  void detach();
  void write(const std::string& key, std::optional<Value> value);
  void commitPending();
  int tryCommit(int waitMs);
  void startCheckpoints(const std::filesystem::path& file);
  void stopCheckpoints();
  void requestCheckpoint();

  // The checkpoint thread: woken by requestCheckpoint, stopped by stopCheckpoints.
  std::thread checkpointer_;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool checkpointWanted_ = false, checkpointStop_ = false;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::unordered_map<std::string, Value> values_;
  std::vector<Op> pending_;
  bool pendingClear_ = false;
  int depth_ = 0;
  bool writeFailed_ = false;
  Cause writeCause_ = Cause::None;
  bool opening_ = false, backlog_ = false, closing_ = false;
  std::filesystem::path file_;
  Options options_;
  OpenReport report_;
};

}  // namespace eng
