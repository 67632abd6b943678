// Persistent key-value preferences in one SQLite file.
//
// Integers (32-bit signed), floats (single precision) and strings are separate
// entries even under the same key: SetInt("A", 1) and SetString("A", "x") keep
// both, and GetInt of a key that only has a string gives the caller's default.
// Absent keys and rows whose stored value has the wrong storage class (a
// hand-edited file) read as the caller's default.
//
// Every write is its own committed transaction with synchronous=FULL in WAL mode,
// so a value is on disk once the setter returns and survives the game crashing.
// WAL rather than a rollback journal because each commit then costs one append
// and one fsync instead of journal write, fsync, database write, fsync, unlink.
// Where the filesystem cannot do WAL, SQLite's rollback journal is used (logged).
//
// Not thread-safe: use one store from one thread (the game thread).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
 public:
  enum class Type { Int, Float, String };

  struct Entry {
    std::string key;
    Type type;
    std::string value;  // Int in decimal, Float in shortest round-trip form, String as stored
    bool operator==(const Entry&) const = default;
  };

  // As a path: a store that lives only as long as the object (tests, fallbacks).
  static constexpr std::string_view kMemoryPath = ":memory:";
  // Stored in PRAGMA user_version so a later layout can migrate older files.
  static constexpr int kSchemaVersion = 1;

  // Opens or creates the store at `path`, creating missing parent directories.
  // Never throws on bad files: one that cannot be opened, is not a database or
  // fails PRAGMA quick_check is renamed to `<path>.corrupt-<YYYYmmdd-HHMMSS>`
  // (with a -N counter if taken; -wal/-shm/-journal side files follow it), the
  // move is logged and a fresh store is created at `path`. If no usable file can
  // be had there (unwritable directory, path is a directory, file locked by
  // another process), the store keeps values in memory, logs an error and
  // reports IsPersistent() == false. An empty path means "no location" and
  // gives the in-memory fallback too.
  static std::unique_ptr<PreferenceStore> Open(const std::string& path);

  // $XDG_DATA_HOME/strikeline/profile.db, else $HOME/.local/share/strikeline/profile.db;
  // empty when neither variable names a location. Creates nothing; Open does.
  static std::string DefaultPath();

  // "int", "float" or "string", as the `strikeline prefs` listing prints them.
  static std::string_view TypeName(Type type);

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Keys are any bytes except NUL; a key containing NUL is rejected with a log
  // line (setters return false, getters give the default).
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;

  // True once the value is committed. Failures are logged and leave the old value.
  bool SetInt(std::string_view key, std::int32_t value);
  // NaN and infinities are refused: they cannot be stored faithfully.
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;  // under any type
  bool DeleteKey(std::string_view key);     // every type under the key
  bool DeleteAll();

  // Every readable entry, sorted by key (bytewise) and then type in enum order.
  std::vector<Entry> Entries() const;

  // False when values only live in memory: a fallback, or kMemoryPath on purpose.
  bool IsPersistent() const { return persistent; }
  // The file in use, or kMemoryPath when not persistent.
  const std::string& Path() const { return path; }

 private:
  enum Statement : std::size_t { kGet, kPut, kHas, kDeleteKey, kDeleteAll, kEntries, kStatementCount };

  PreferenceStore() = default;
  // Opens `target` and makes it ready; on failure the store is left closed and
  // the SQLite result code is returned with `why` filled in.
  int Connect(const std::string& target, std::string& why);
  // Connect() at a file path, moving an unusable file aside once; logs and
  // returns false when the file cannot be used.
  bool ConnectOnDisk(const std::string& target);
  int Prepare();
  void Close();
  // A cached statement in use; dropping it resets the statement so no read
  // snapshot stays open and autocommit writes are not held back.
  using Cursor = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
  // The cached statement bound to `key` (and `type` for those that take one);
  // null when the store is closed or the key is unusable.
  Cursor Use(Statement which) const;
  Cursor Bound(Statement which, std::string_view key) const;
  Cursor Bound(Statement which, std::string_view key, Type type) const;
  // Positioned on the row for (key, type); null when there is none.
  Cursor Lookup(std::string_view key, Type type) const;
  bool Run(Cursor stmt, std::string_view what, std::string_view key);

  sqlite3* db = nullptr;
  std::array<sqlite3_stmt*, kStatementCount> statements{};
  std::string path{kMemoryPath};
  bool persistent = false;
};

}  // namespace engine
