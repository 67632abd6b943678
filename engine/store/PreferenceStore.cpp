#include "engine/store/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Another instance of the game may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 2000;
// Enough for any clock; past this the moved-aside names are not worth keeping apart.
constexpr int kMaxAsideCounter = 1000;

// Indexed by PreferenceStore::Statement.
constexpr std::array kStatementSql = {
    "SELECT value FROM prefs WHERE key = ?1 AND type = ?2",
    "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
    "SELECT 1 FROM prefs WHERE key = ?1 LIMIT 1",
    "SELECT 1 FROM prefs LIMIT 1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key, type, value FROM prefs ORDER BY key, type",
};

// `value` has no declared type so it keeps the storage class each setter bound
// (INTEGER, REAL, TEXT); that is what lets readers spot hand-edited rows.
std::string CreateSchemaSql() {
  return "BEGIN IMMEDIATE;"
         "CREATE TABLE IF NOT EXISTS prefs ("
         " key TEXT NOT NULL,"
         " type INTEGER NOT NULL CHECK (type IN (0, 1, 2)),"
         " value,"
         " PRIMARY KEY (key, type)) WITHOUT ROWID;"
         "PRAGMA user_version = " +
         std::to_string(PreferenceStore::kSchemaVersion) + ";COMMIT;";
}

std::string Quoted(std::string_view text) {
  // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "\"" + s + "\"" at -O3.
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

int Exec(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// The first column of the first row as text, "" when there is no row.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  out.clear();
  if (rc == SQLITE_ROW) {
    if (const unsigned char* text = sqlite3_column_text(stmt, 0)) out = reinterpret_cast<const char*>(text);
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

// A hand edit can add rows that break the table's own rules (an unknown type
// code, a NULL): the file is sound and only those rows are bad.
bool IsBadRowOnly(std::string_view problem) {
  return problem == "CHECK constraint failed in prefs" || problem.starts_with("NULL value in prefs.");
}

// SQLITE_OK for a sound file, kBadRows when the only problems are bad rows,
// SQLITE_CORRUPT (with the first problems in `why`) for a damaged one.
constexpr int kBadRows = SQLITE_CONSTRAINT;
constexpr int kMaxProblemsListed = 100;

int CheckIntegrity(sqlite3* db, std::string& why) {
  sqlite3_stmt* stmt = nullptr;
  const std::string sql = "PRAGMA quick_check(" + std::to_string(kMaxProblemsListed) + ")";
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  bool damaged = false, badRows = false;
  std::string first;
  int step = SQLITE_DONE;
  while (rc == SQLITE_OK && (step = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const std::string_view problem = text ? text : "";
    if (problem == "ok") continue;
    if (first.empty()) first = problem;
    (IsBadRowOnly(problem) ? badRows : damaged) = true;
  }
  if (rc == SQLITE_OK && step != SQLITE_DONE) rc = step;
  sqlite3_finalize(stmt);
  if (rc != SQLITE_OK) return rc;
  if (damaged) {
    why = "quick_check reports: " + first;
    return SQLITE_CORRUPT;
  }
  return badRows ? kBadRows : SQLITE_OK;
}

// SQLite opens a file it may not write read-only without saying so.
int RefuseReadOnly(sqlite3* db, std::string& why) {
  if (sqlite3_db_readonly(db, "main") != 1) return SQLITE_OK;
  why = "the file is read-only";
  return SQLITE_READONLY;
}

// Only these mean the file itself is bad; anything else is about access to it.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int Configure(sqlite3* db, bool onDisk) {
  std::string mode;
  int rc = QueryText(db, "PRAGMA journal_mode = WAL", mode);
  if (rc == SQLITE_OK && onDisk && mode != "wal")
    Log::Warning("preferences: WAL journal unavailable here, using " + Quoted(mode) + " instead");
  return rc == SQLITE_OK ? Exec(db, "PRAGMA synchronous = FULL") : rc;
}

int EnsureSchema(sqlite3* db) {
  std::string version;
  int rc = QueryText(db, "PRAGMA user_version", version);
  if (rc != SQLITE_OK) return rc;
  if (version == "0") return Exec(db, CreateSchemaSql());
  if (version != std::to_string(PreferenceStore::kSchemaVersion))
    Log::Warning("preferences: store has schema version " + version + ", this build knows " +
                 std::to_string(PreferenceStore::kSchemaVersion) + "; using it as it is");
  return SQLITE_OK;
}

// With URI filenames compiled in, a relative path starting "file:" would be
// parsed as a URI; "./" keeps every path literal.
std::string LiteralFilename(const std::string& target) {
  return target.starts_with("file:") ? "./" + target : target;
}

std::string LocalStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local));
}

// `base`, or `base-N` when that is taken; nothing when every name is.
std::optional<std::string> FreeName(const std::string& base) {
  std::string name = base;
  std::error_code ec;
  for (int n = 1; fs::exists(fs::symlink_status(name, ec)); ++n) {
    if (n > kMaxAsideCounter) return std::nullopt;
    name = base + "-" + std::to_string(n);
  }
  return name;
}

// Renames the file and its SQLite side files out of the way; the new name, or
// nothing when the file could not be moved.
std::optional<std::string> MoveAside(const std::string& target) {
  const auto aside = FreeName(target + ".corrupt-" + LocalStamp());
  std::error_code ec;
  if (aside) fs::rename(target, *aside, ec);
  if (!aside || ec) return std::nullopt;
  for (const char* side : {"-wal", "-shm", "-journal"}) fs::rename(target + side, *aside + side, ec);
  return aside;
}

// fsync of the file and of its directory, so a new file survives a power cut.
bool SyncToDisk(const std::string& file) {
  bool synced = true;
  for (const fs::path& item : {fs::path(file), fs::absolute(file).parent_path()}) {
    const int fd = ::open(item.c_str(), O_RDONLY | O_CLOEXEC);
    synced = fd >= 0 && ::fsync(fd) == 0 && synced;
    if (fd >= 0) ::close(fd);
  }
  return synced;
}

// An immutable= URI for `target`: SQLite then reads the file without locks and
// without creating -wal or -shm (also where the folder is not ours to write).
// Right only when no -wal holds newer pages.
std::string ImmutableUri(const std::string& target) {
  constexpr std::string_view kPlain = "/-._~";
  std::string uri = "file:";
  char hex[4];
  for (const unsigned char c : fs::absolute(target).string()) {
    if (std::isalnum(c) || kPlain.find(static_cast<char>(c)) != std::string_view::npos) {
      uri += static_cast<char>(c);
    } else {
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri + "?immutable=1";
}

int OpenForReading(const std::string& name, int flags, sqlite3*& db, std::string& why) {
  int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  // A read-only reader must never fold a -wal into the file when it closes.
  if (rc == SQLITE_OK) rc = sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Bad rows are only left out of what is read (Entries() counts them).
  if (rc == SQLITE_OK && (rc = CheckIntegrity(db, why)) == kBadRows) rc = SQLITE_OK;
  if (rc != SQLITE_OK) {
    if (why.empty()) why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    db = nullptr;
  }
  return rc;
}

// Looked at before SQLite opens the file: on a file it cannot read, SQLite may
// still tidy up (truncate) the side files, and those should be kept as found.
bool HasForeignHeader(const std::string& target) {
  constexpr std::string_view kMagic("SQLite format 3\0", 16);
  char header[kMagic.size()] = {};
  std::ifstream in(target, std::ios::binary);
  in.read(header, sizeof header);
  const auto got = static_cast<std::size_t>(in.gcount());
  return got > 0 && std::string_view(header, got) != kMagic;
}

bool BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // data() of an empty view may be null, which SQLite would bind as NULL.
  const char* data = text.empty() ? "" : text.data();
  return sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

std::optional<std::int32_t> ReadInt(sqlite3_stmt* stmt, int column) {
  if (sqlite3_column_type(stmt, column) != SQLITE_INTEGER) return std::nullopt;
  const sqlite3_int64 value = sqlite3_column_int64(stmt, column);
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<float> ReadFloat(sqlite3_stmt* stmt, int column) {
  if (sqlite3_column_type(stmt, column) != SQLITE_FLOAT) return std::nullopt;
  const double value = sqlite3_column_double(stmt, column);
  // Narrowing a double outside float's range is undefined, so such rows are rejected.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(value);
}

std::optional<std::string> ReadString(sqlite3_stmt* stmt, int column) {
  if (sqlite3_column_type(stmt, column) != SQLITE_TEXT) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  const int size = sqlite3_column_bytes(stmt, column);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

std::string FormatFloat(float value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::optional<PreferenceStore::Type> ReadType(sqlite3_stmt* stmt, int column) {
  const auto code = ReadInt(stmt, column);
  if (!code || *code < 0 || *code > static_cast<int>(PreferenceStore::Type::String)) return std::nullopt;
  return static_cast<PreferenceStore::Type>(*code);
}

std::optional<std::string> ReadValueText(sqlite3_stmt* stmt, int column, PreferenceStore::Type type) {
  switch (type) {
    case PreferenceStore::Type::Int:
      if (auto value = ReadInt(stmt, column)) return std::to_string(*value);
      return std::nullopt;
    case PreferenceStore::Type::Float:
      if (auto value = ReadFloat(stmt, column)) return FormatFloat(*value);
      return std::nullopt;
    case PreferenceStore::Type::String:
      return ReadString(stmt, column);
  }
  return std::nullopt;
}

// The side files SQLite keeps beside a WAL-mode file: the log and its index.
constexpr std::array kWalSideFiles = {"-wal", "-shm"};

bool HasWalData(const std::string& target) {
  std::error_code ec;
  const auto size = fs::file_size(target + "-wal", ec);
  return !ec && size > 0;
}

// Side files that were not there before an attempt that failed, and that hold
// nothing (an empty -wal, and the -shm index with it): an attempt that could
// not open the file must not leave them behind.
class SideFileGuard {
 public:
  explicit SideFileGuard(const std::string& target) : target_(target) {
    std::error_code ec;
    for (std::size_t i = 0; i < kWalSideFiles.size(); ++i)
      existed_[i] = fs::exists(fs::symlink_status(target + kWalSideFiles[i], ec));
  }
  void RemoveNew() const {
    if (existed_[0] || HasWalData(target_)) return;
    std::error_code ec;
    for (std::size_t i = 0; i < kWalSideFiles.size(); ++i)
      if (!existed_[i]) fs::remove(target_ + kWalSideFiles[i], ec);
  }

 private:
  std::string target_;
  std::array<bool, kWalSideFiles.size()> existed_{};
};

// A read-only connection to an existing regular SQLite file at `target`, which
// nothing done through it changes.
int ReadableConnection(const std::string& target, sqlite3*& db, std::string& why) {
  std::error_code ec;
  if (!fs::is_regular_file(target, ec)) {
    why = fs::exists(target, ec) ? "not a regular file" : "no such file";
    return SQLITE_CANTOPEN;
  }
  if (HasForeignHeader(target)) {
    why = "not an SQLite database";
    return SQLITE_NOTADB;
  }
  // Without a -wal holding pages every committed page is in the file itself;
  // reading it as immutable then creates no -wal or -shm beside it, which a
  // WAL-mode reader otherwise would. With one, its pages are read but never
  // folded into the file. Where that reader cannot work (a full disk, another
  // program's exclusive lock), the file itself is still read as it is.
  if (HasWalData(target)) {
    const SideFileGuard guard(target);
    const int rc = OpenForReading(LiteralFilename(target), SQLITE_OPEN_READONLY, db, why);
    if (rc == SQLITE_OK || IsDamage(rc)) return rc;
    guard.RemoveNew();
    Log::Warning("preferences: cannot read the changes in " + Quoted(target + "-wal") + " now (" + why +
                 "); reading " + Quoted(target) + " without them");
    why.clear();
  }
  return OpenForReading(ImmutableUri(target), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db, why);
}

int CopyDatabase(sqlite3* from, sqlite3* to) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (!backup) return sqlite3_errcode(to);
  sqlite3_backup_step(backup, -1);
  return sqlite3_backup_finish(backup);
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  if (path != kMemoryPath && (store->ConnectOnDisk(path) || store->ConnectSnapshot(path))) return store;
  std::string why;
  if (store->Connect(std::string(kMemoryPath), why) != SQLITE_OK)
    Log::Error("preferences: even an in-memory store failed (" + why +
               "); every preference reads as its default");
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenReadOnly(const std::string& path, std::string& why) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  if (store->ConnectReadOnly(path, why) != SQLITE_OK) store.reset();
  return store;
}

std::string PreferenceStore::DefaultPath() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  fs::path base;
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  if (dataHome && dataHome[0] == '/')
    base = dataHome;
  else if (home && home[0] != '\0')
    base = fs::path(home) / ".local" / "share";
  else
    return {};
  return (base / "strikeline" / "profile.db").string();
}

std::string_view PreferenceStore::TypeName(Type type) {
  switch (type) {
    case Type::Int:
      return "int";
    case Type::Float:
      return "float";
    case Type::String:
      return "string";
  }
  return "unknown";
}

PreferenceStore::~PreferenceStore() { Close(); }

bool PreferenceStore::ConnectOnDisk(const std::string& target) {
  const auto keepInMemory = [&](const std::string& why) {
    Log::Error("preferences: cannot use " + Quoted(target) + " (" + why +
               "); keeping preferences in memory only, nothing will be saved");
    return false;
  };
  if (target.empty()) return keepInMemory("no location: neither XDG_DATA_HOME nor HOME is set");
  std::error_code ec;
  fs::create_directories(fs::path(target).parent_path(), ec);
  const fs::file_status status = fs::status(target, ec);
  const bool exists = fs::exists(status);
  // A directory, a FIFO or a device is never ours: opening a FIFO would block.
  if (exists && !fs::is_regular_file(status)) return keepInMemory("not a regular file");
  // Asked before SQLite opens it: SQLite would quietly open it read-only and
  // leave -wal and -shm files beside a profile we may not change.
  if (exists && ::access(target.c_str(), R_OK | W_OK) != 0)
    return keepInMemory(std::string("the file is not ours to change: ") + std::strerror(errno));
  std::string why = "not an SQLite database";
  const SideFileGuard guard(target);
  const int rc = exists && HasForeignHeader(target) ? SQLITE_NOTADB : Connect(target, why);
  if (rc == SQLITE_OK) return true;
  guard.RemoveNew();
  // A file this attempt made and could not fill is not a profile either.
  if (!exists && fs::file_size(target, ec) == 0 && !ec) fs::remove(target, ec);
  // Only a file that is bad in itself is moved; one we merely may not use right
  // now (permissions, another program's lock) is the player's progress as it is.
  if (!exists || !IsDamage(rc)) return keepInMemory(why);
  const auto aside = MoveAside(target);
  if (!aside) return keepInMemory(why + "; it could not be moved aside");
  Log::Warning("preferences: " + Quoted(target) + " was unusable (" + why + "); moved it to " +
               Quoted(*aside) + " and started a fresh store");
  return Connect(target, why) == SQLITE_OK || keepInMemory(why);
}

bool PreferenceStore::ConnectSnapshot(const std::string& target) {
  sqlite3* source = nullptr;
  std::string why;
  int rc = ReadableConnection(target, source, why);
  Close();
  if (rc == SQLITE_OK)
    rc = sqlite3_open_v2(kMemoryPath.data(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = CopyDatabase(source, db);
  sqlite3_close(source);
  if (rc == SQLITE_OK) rc = EnsureSchema(db);
  if (Finish(std::string(kMemoryPath), false, rc, why) != SQLITE_OK) return false;
  Log::Warning("preferences: playing on a copy of " + Quoted(target) +
               " read into memory; the file is left as it is");
  return true;
}

int PreferenceStore::Connect(const std::string& target, std::string& why) {
  Close();
  const bool onDisk = target != kMemoryPath;
  const std::string filename = onDisk ? LiteralFilename(target) : target;
  why.clear();
  int rc = sqlite3_open_v2(filename.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (rc == SQLITE_OK) rc = CheckIntegrity(db, why);
  const bool badRows = rc == kBadRows;
  if (badRows) rc = SQLITE_OK;
  if (rc == SQLITE_OK) rc = RefuseReadOnly(db, why);
  if (rc == SQLITE_OK) rc = Configure(db, onDisk);
  if (rc == SQLITE_OK) rc = EnsureSchema(db);
  rc = Finish(target, onDisk, rc, why);
  if (rc == SQLITE_OK && badRows) DropBadRows();
  return rc;
}

namespace {

// typeof, not IS NULL: SQLite takes `x IS NULL` for false on a column declared
// NOT NULL without reading the row, and a NULL there is just what a bad row holds.
constexpr const char* kDropBadRowsSql =
    "DELETE FROM prefs WHERE typeof(key) = 'null' OR typeof(type) = 'null' OR typeof(value) = 'null'"
    " OR type NOT IN (0, 1, 2)";

}  // namespace

void PreferenceStore::DropBadRows() {
  // The player's other progress stays; the rows go, kept in a copy of the file as it was.
  const auto copy = SaveCopy("bad-rows");
  if (!copy) {
    Log::Error("preferences: " + Quoted(path) +
               " holds rows no build wrote, and no copy of it can be made; " + "they stay, unread");
    return;
  }
  if (Exec(db, kDropBadRowsSql) != SQLITE_OK) {
    Log::Error("preferences: could not drop the bad rows of " + Quoted(path) + ": " + sqlite3_errmsg(db));
    return;
  }
  Log::Warning(
      "preferences: dropped " + std::to_string(sqlite3_changes(db)) + " rows of " + Quoted(path) +
      " that no build wrote (an unknown type, a missing key or value); the file as it was is kept in " +
      Quoted(*copy));
}

int PreferenceStore::ConnectReadOnly(const std::string& target, std::string& why) {
  Close();
  why.clear();
  const int rc = Finish(target, false, ReadableConnection(target, db, why), why);
  if (rc != SQLITE_OK && why.find("no such table") != std::string::npos)
    why = "it holds no Strikeline profile";
  return rc;
}

int PreferenceStore::Finish(const std::string& target, bool saving, int rc, std::string& why) {
  if (rc == SQLITE_OK) rc = Prepare();
  if (rc != SQLITE_OK) {
    if (why.empty()) why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    Close();
    return rc;
  }
  path = target;
  persistent = saving;
  return SQLITE_OK;
}

int PreferenceStore::Prepare() {
  static_assert(kStatementSql.size() == kStatementCount);
  for (std::size_t i = 0; i < kStatementCount; ++i) {
    const int rc =
        sqlite3_prepare_v3(db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i], nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

void PreferenceStore::Close() {
  for (auto& stmt : statements) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  sqlite3_close(db);
  db = nullptr;
  path = kMemoryPath;
  persistent = false;
}

PreferenceStore::Cursor PreferenceStore::Use(Statement which) const {
  return Cursor(statements[which], sqlite3_reset);
}

PreferenceStore::Cursor PreferenceStore::Bound(Statement which, std::string_view key) const {
  Cursor stmt = Use(which);
  if (!stmt) return stmt;
  const bool hasNul = key.find('\0') != std::string_view::npos;
  if (hasNul) Log::Error("preferences: refused a key containing a NUL byte");
  if (hasNul || !BindText(stmt.get(), 1, key)) stmt.reset();
  return stmt;
}

PreferenceStore::Cursor PreferenceStore::Bound(Statement which, std::string_view key, Type type) const {
  Cursor stmt = Bound(which, key);
  if (stmt && sqlite3_bind_int(stmt.get(), 2, static_cast<int>(type)) != SQLITE_OK) stmt.reset();
  return stmt;
}

PreferenceStore::Cursor PreferenceStore::Lookup(std::string_view key, Type type) const {
  Cursor stmt = Bound(kGet, key, type);
  if (!stmt) return stmt;
  const int rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_ROW) return stmt;
  if (rc != SQLITE_DONE) Log::Error("preferences: could not read " + Quoted(key) + ": " + sqlite3_errmsg(db));
  stmt.reset();
  return stmt;
}

bool PreferenceStore::Failed(bool ioFailure) {
  if (ioFailure) writeFailed = true;
  if (batchDepth > 0) batchVoid = true;
  return false;
}

bool PreferenceStore::Run(Cursor stmt, std::string_view what, std::string_view key) {
  if (!stmt) return Failed(false);
  // SQLite rolls a transaction back by itself on some errors (disk full, I/O);
  // a later write of the same batch must not then commit on its own.
  if (batchDepth > 0 && (batchVoid || sqlite3_get_autocommit(db))) return Failed(false);
  if (sqlite3_step(stmt.get()) == SQLITE_DONE) return batchDepth > 0 || StillOnDisk();
  Log::Error("preferences: could not " + std::string(what) + " " + Quoted(key) + ": " + sqlite3_errmsg(db));
  return Failed(true);
}

bool PreferenceStore::StillOnDisk() {
  int moved = 0;
  if (!persistent || sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || !moved)
    return true;
  if (!writeFailed)
    Log::Error("preferences: " + Quoted(path) +
               " was deleted or moved away while in use; nothing written since is saved");
  writeFailed = true;
  return false;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  Cursor row = Lookup(key, Type::Int);
  return row ? ReadInt(row.get(), 0).value_or(defaultValue) : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  Cursor row = Lookup(key, Type::Float);
  return row ? ReadFloat(row.get(), 0).value_or(defaultValue) : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  Cursor row = Lookup(key, Type::String);
  std::optional<std::string> value = row ? ReadString(row.get(), 0) : std::nullopt;
  return value ? std::move(*value) : std::string(defaultValue);
}

bool PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  Cursor stmt = Bound(kPut, key, Type::Int);
  if (stmt && sqlite3_bind_int(stmt.get(), 3, value) != SQLITE_OK) stmt.reset();
  return Run(std::move(stmt), "save", key);
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Error("preferences: refused to save a non-finite float under " + Quoted(key));
    return Failed(false);
  }
  Cursor stmt = Bound(kPut, key, Type::Float);
  if (stmt && sqlite3_bind_double(stmt.get(), 3, value) != SQLITE_OK) stmt.reset();
  return Run(std::move(stmt), "save", key);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Cursor stmt = Bound(kPut, key, Type::String);
  if (stmt && !BindText(stmt.get(), 3, value)) stmt.reset();
  return Run(std::move(stmt), "save", key);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  Cursor stmt = Bound(kHas, key);
  return stmt && sqlite3_step(stmt.get()) == SQLITE_ROW;
}

bool PreferenceStore::DeleteKey(std::string_view key) { return Run(Bound(kDeleteKey, key), "delete", key); }

bool PreferenceStore::DeleteAll() { return Run(Use(kDeleteAll), "delete", "every key"); }

bool PreferenceStore::IsEmpty() const {
  Cursor stmt = Use(kAny);
  return !stmt || sqlite3_step(stmt.get()) != SQLITE_ROW;
}

std::optional<std::string> PreferenceStore::SaveCopy(std::string_view label) {
  if (!persistent || batchDepth > 0) return std::nullopt;
  const auto copy = FreeName(path + "." + std::string(label) + "-" + LocalStamp());
  if (!copy) return std::nullopt;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &stmt, nullptr);
  if (rc == SQLITE_OK && !BindText(stmt, 1, LiteralFilename(*copy))) rc = SQLITE_ERROR;
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
  sqlite3_finalize(stmt);
  if (rc == SQLITE_OK && SyncToDisk(*copy)) return copy;
  Log::Error("preferences: could not copy " + Quoted(path) + " to " + Quoted(*copy) + ": " +
             sqlite3_errmsg(db));
  std::error_code ec;
  fs::remove(*copy, ec);
  return std::nullopt;
}

PreferenceStore::Batch::Batch(PreferenceStore& store) : store(store) { store.BeginBatch(); }

PreferenceStore::Batch::~Batch() {
  if (open) store.EndBatch(false);
}

bool PreferenceStore::Batch::Commit() {
  if (!open) return false;
  open = false;
  return store.EndBatch(true);
}

void PreferenceStore::BeginBatch() {
  if (batchDepth++ > 0) return;
  batchVoid = false;
  if (db && Exec(db, "BEGIN IMMEDIATE") == SQLITE_OK) return;
  Log::Error(std::string("preferences: could not begin a batch: ") + (db ? sqlite3_errmsg(db) : "no store"));
  Failed(db != nullptr);
}

bool PreferenceStore::EndBatch(bool commit) {
  if (!commit) batchVoid = true;
  if (--batchDepth > 0) return !batchVoid;
  const bool inTransaction = db && !sqlite3_get_autocommit(db);
  if (!batchVoid && inTransaction && Exec(db, "COMMIT") == SQLITE_OK) return StillOnDisk();
  if (batchVoid) {
    Log::Warning("preferences: a batch was abandoned or part of it failed; none of its writes were kept");
  } else {
    Log::Error(std::string("preferences: could not commit a batch: ") + sqlite3_errmsg(db));
    writeFailed = true;
  }
  if (db && !sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
  return false;
}

std::vector<PreferenceStore::Entry> PreferenceStore::Entries() const {
  std::vector<Entry> entries;
  Cursor stmt = Use(kEntries);
  int skipped = 0;
  while (stmt && sqlite3_step(stmt.get()) == SQLITE_ROW) {
    auto key = ReadString(stmt.get(), 0);
    auto type = ReadType(stmt.get(), 1);
    auto value = type ? ReadValueText(stmt.get(), 2, *type) : std::nullopt;
    if (key && value)
      entries.push_back({std::move(*key), *type, std::move(*value)});
    else
      ++skipped;
  }
  if (skipped > 0) Log::Warning("preferences: left out " + std::to_string(skipped) + " unreadable entries");
  return entries;
}

}  // namespace engine
