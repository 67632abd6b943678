// Persistent key-value preferences in one SQLite file.
//
// Integers (32-bit signed), floats (single precision) and strings are separate
// entries even under the same key: SetInt("A", 1) and SetString("A", "x") keep
// both, and GetInt of a key that only has a string gives the caller's default.
// Absent keys and rows whose stored value has the wrong storage class (a
// hand-edited file) read as the caller's default.
//
// A single write outside a batch is its own committed transaction with
// synchronous=FULL in WAL mode, so a value is on disk once the setter returns and
// survives the game crashing. WAL rather than a rollback journal because each
// commit then costs one append and one fsync instead of journal write, fsync,
// database write, fsync, unlink. Where the filesystem cannot do WAL, SQLite's
// rollback journal is used (logged).
//
// Batches. Every player action that writes several keys writes them inside one
// PreferenceStore::Batch, so a crash, a power cut or a failed write leaves either
// all of them or none: the profile never holds half an action. Game code opens
// them through PlayerPrefsManager::Batch. The groups:
//   - the first-run defaults (the wipe and every default row, the first-run flag
//     included) and a consent choice (value and flag), in the start-up scene;
//   - a purchase in the character or weapon shop (cash and ownership: the cash
//     may never go without the item), the name dialog (name and flag), the
//     energy top-up (energy and time stamp) and the level selection (campaign
//     and mode), in the menus;
//   - a level completion (unlock and cash) and the survival end's payment, in
//     the level, and a rewarded video's payout where it writes more than the cash.
// A batch is also one fsync instead of one per key, which is what keeps the
// first start quick.
//
// Not thread-safe: use one store from one thread (the game thread).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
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
  // Never throws on bad files. Rows that break the table's rules (an unknown
  // type code, a NULL, from a hand edit) are dropped, after a copy of the file
  // as it was is kept as `<path>.bad-rows-<YYYYmmdd-HHMMSS>`; every other row
  // stays. Only a file SQLite reports as not a database or as damaged
  // (PRAGMA quick_check) is renamed to `<path>.corrupt-<YYYYmmdd-HHMMSS>`
  // (with a -N counter if taken; -wal/-shm/-journal side files follow it); the
  // move is logged and a fresh store is created at `path`. Any other failure
  // (a read-only or foreign-owned file, an unwritable directory, a path that is
  // a directory or a device, a file locked by another process) leaves the file
  // exactly as it is: the store then keeps values in memory, starting from a
  // read-only copy of what the file holds when it can be read, logs an error and
  // reports IsPersistent() == false. An empty path means "no location" and gives
  // an empty in-memory store.
  static std::unique_ptr<PreferenceStore> Open(const std::string& path);
  // Opens an existing store for reading only, for tools that look at a profile:
  // nothing on disk is created, moved or written (no schema, no journal mode, no
  // checkpoint of a -wal into the file). Null, with the reason in `why`, when
  // `path` is not a regular file holding a readable Strikeline profile.
  static std::unique_ptr<PreferenceStore> OpenReadOnly(const std::string& path, std::string& why);

  // $XDG_DATA_HOME/strikeline/profile.db, else $HOME/.local/share/strikeline/profile.db;
  // empty when neither variable names a location. Creates nothing; Open does.
  static std::string DefaultPath();

  // "int", "float" or "string", as the `strikeline prefs` listing prints them.
  static std::string_view TypeName(Type type);

  // One atomic group of writes. Begins a transaction; Commit() makes every write
  // since then durable at once; a scope left without Commit() (an early return,
  // an exception) rolls all of them back. Reads inside see the batch's writes.
  // Scopes nest: an inner one joins the outer transaction, and if any scope is
  // abandoned or any write in it fails, the whole outermost batch stores nothing.
  // A batch must not outlive its store.
  class Batch {
   public:
    explicit Batch(PreferenceStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // True when every write of the batch so far succeeded and, for the outermost
    // scope, is committed; false when nothing of it was stored. Once only.
    bool Commit();

   private:
    PreferenceStore& store;
    bool open = true;
  };

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Keys are any bytes except NUL; a key containing NUL is rejected with a log
  // line (setters return false, getters give the default).
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;

  // True once the value is committed (inside a batch: written into the batch).
  // Failures are logged and leave the old value; inside a batch they void it.
  bool SetInt(std::string_view key, std::int32_t value);
  // NaN and infinities are refused: they cannot be stored faithfully.
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;  // under any type
  bool DeleteKey(std::string_view key);     // every type under the key
  bool DeleteAll();
  bool IsEmpty() const;  // no row at all, readable or not

  // Writes a consistent copy of the file beside it, `<path>.<label>-<YYYYmmdd-HHMMSS>`
  // (with a -N counter if taken), synced to disk, and returns its name. Nothing
  // for a store that is not persistent, inside a batch or when the copy fails (logged).
  std::optional<std::string> SaveCopy(std::string_view label);

  // Every readable entry, sorted by key (bytewise) and then type in enum order.
  std::vector<Entry> Entries() const;

  // False when values only live in memory (a fallback, or kMemoryPath on purpose)
  // or the file is open read-only.
  bool IsPersistent() const { return persistent; }
  // False when this run's changes are not all on disk: not persistent, or a write
  // or commit to the file has failed (disk full, I/O error, the file deleted or
  // moved away) since it was opened.
  bool CanSave() const { return persistent && !writeFailed; }
  // The file in use, or kMemoryPath for a store in memory.
  const std::string& Path() const { return path; }

 private:
  enum Statement : std::size_t { kGet, kPut, kHas, kAny, kDeleteKey, kDeleteAll, kEntries, kStatementCount };

  PreferenceStore() = default;
  // Opens `target` and makes it ready; on failure the store is left closed and
  // the SQLite result code is returned with `why` filled in.
  int Connect(const std::string& target, std::string& why);
  int ConnectReadOnly(const std::string& target, std::string& why);
  // Prepares the statements on an opened connection (`rc` says how opening went)
  // and takes `target` as the path; `saving` says whether writes reach a file.
  int Finish(const std::string& target, bool saving, int rc, std::string& why);
  // Connect() at a file path, moving a damaged file aside once; logs and
  // returns false when the file cannot be used for saving.
  bool ConnectOnDisk(const std::string& target);
  // Deletes rows that break the table's rules (a hand edit), after keeping a
  // copy of the file as it was; every other row stays.
  void DropBadRows();
  // An in-memory store seeded with what the file at `target` holds.
  bool ConnectSnapshot(const std::string& target);
  void BeginBatch();
  bool EndBatch(bool commit);
  // After a commit: false, noted as a failed write, when the file is no longer
  // at its path (deleted, its folder with it, or renamed): a commit to a file
  // nobody can find again saves nothing.
  bool StillOnDisk();
  // Notes a failed write; returns false for the caller to pass on.
  bool Failed(bool ioFailure);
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
  bool writeFailed = false;
  int batchDepth = 0;
  bool batchVoid = false;  // something in the open batch failed or was abandoned
};

}  // namespace engine
