/*
 * Checks a typed preference store kept in SQLite, from reads and writes in memory to what is on
 * disk after a crash, corruption, a full disk or denied permissions. The file fixture gives a test
 * its own folder, where the test closes the store, changes the file by raw SQL, bytes or mode
 * bits, and opens it again. A killed game is played by a child process that exits without
 * destructors. Later parts cover batches, which store all their writes or none, copies beside the
 * file, and read-only opening, which must leave the folder's contents unchanged.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "tests/profile/ProfileFiles.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::PlayerPrefs;
using engine::PreferenceStore;
using Type = PreferenceStore::Type;

// The special memory path keeps these tests off the disk, so they need no scratch folder and no
// cleanup.
std::unique_ptr<PreferenceStore> OpenMemory() {
  return PreferenceStore::Open(std::string(PreferenceStore::kMemoryPath));
}

// Replaces what the file held. The stream is a temporary, so the bytes are flushed and the file
// closed by the end of the statement.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, because the failed stream yields no
// characters.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs one statement on the file behind the store's back, as a player editing it would.
void ExecRaw(const fs::path& file, const std::string& sql) {
  // sqlite3_exec runs all statements in the string, so a caller may pass several separated by
  // semicolons. A failed ASSERT leaves this helper but not the calling test.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A scratch directory per test (and per process, since ctest may run tests in parallel).
class PreferenceStoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests provoke errors on purpose, so the echo is off while they run. Clearing the tail
    // keeps Log::Contains from matching a message of an earlier test.
    Log::SetEcho(false);
    Log::ClearTail();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("strikeline-prefs-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    // Process ids get reused, so a folder left by a run that died could have this very name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "profile.db";
  }
  void TearDown() override {
    fs::remove_all(dir);
    Log::SetEcho(true);
  }
  // Finds the databases that were moved aside as corrupt. A moved -wal, -shm or -journal shares
  // the prefix of its database and is skipped, so a database moved together with its -wal counts
  // once.
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> found;
    for (const auto& item : fs::directory_iterator(dir)) {
      const std::string name = item.path().filename().string();
      const bool sideFile = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
      if (name.starts_with("profile.db.corrupt-") && !sideFile) found.push_back(item.path());
    }
    return found;
  }

  fs::path dir;
  fs::path file;
};

TEST(PreferenceStore, TypesUnderOneKeyAreSeparateEntries) {
  auto store = OpenMemory();
  ASSERT_TRUE(store->SetInt("A", 1));
  ASSERT_TRUE(store->SetString("A", "x"));
  EXPECT_EQ(store->GetInt("A", 9), 1);
  EXPECT_EQ(store->GetString("A", ""), "x");
  EXPECT_EQ(store->GetFloat("A", 2.5f), 2.5f) << "no float was set under A";

  // Digits stored as text are not converted: a read for another type gets the default it passed
  // in, just as for an absent key.
  ASSERT_TRUE(store->SetString("OnlyText", "12"));
  EXPECT_EQ(store->GetInt("OnlyText", -4), -4);
  EXPECT_EQ(store->GetFloat("OnlyText", 1.5f), 1.5f);
  EXPECT_EQ(store->GetInt("Absent", 7), 7);
  EXPECT_EQ(store->GetString("Absent", "fallback"), "fallback");
  EXPECT_FALSE(store->HasKey("Absent"));

  // Deleting takes the key alone and removes the entries of all its types, here an int and a
  // string, while other keys stay.
  ASSERT_TRUE(store->DeleteKey("A"));
  EXPECT_FALSE(store->HasKey("A"));
  EXPECT_EQ(store->GetString("A", "gone"), "gone");
  EXPECT_TRUE(store->HasKey("OnlyText"));
}

TEST(PreferenceStore, OverwriteReplacesAndDeleteAllEmpties) {
  auto store = OpenMemory();
  store->SetInt("Cash", 100);
  store->SetInt("Cash", -5);
  store->SetFloat("Sensitivity", 0.5f);
  EXPECT_EQ(store->GetInt("Cash", 0), -5);
  // The second write to Cash replaced the first, so there is one entry for it and one for
  // Sensitivity.
  EXPECT_EQ(store->Entries().size(), 2u);

  ASSERT_TRUE(store->DeleteAll());
  EXPECT_TRUE(store->Entries().empty());
  EXPECT_FALSE(store->HasKey("Cash"));
  EXPECT_TRUE(store->SetInt("Cash", 1)) << "the store stays usable after DeleteAll";
}

TEST(PreferenceStore, EntriesAreSortedByKeyThenTypeAndPrintable) {
  auto store = OpenMemory();
  store->SetString("b", "two words");
  store->SetFloat("a", 1.2f);
  store->SetInt("b", std::numeric_limits<std::int32_t>::min());
  store->SetInt("a", 3);
  store->SetFloat("B", -0.1f);

  std::vector<std::string> lines;
  for (const auto& e : store->Entries())
    lines.push_back(e.key + "\t" + std::string(PreferenceStore::TypeName(e.type)) + "\t" + e.value);
  // Keys sort by byte value, so "B" comes before "a". Under one key the order is int, float,
  // string, which is not the alphabetical order of the type names. Floats print in a short form,
  // 1.2 and not the longer decimal expansion of the nearest float.
  const std::vector<std::string> expected = {"B\tfloat\t-0.1", "a\tint\t3", "a\tfloat\t1.2",
                                             "b\tint\t-2147483648", "b\tstring\ttwo words"};
  EXPECT_EQ(lines, expected);
}

TEST(PreferenceStore, FloatsRoundTripExactly) {
  auto store = OpenMemory();
  // The list holds the largest and the smallest positive float, a small negative one and fractions
  // with no exact binary form. 16777217 needs 25 bits and a float has 24, so the literal is
  // already rounded to 16777216 and that value has to come back.
  for (float value : {1.2f, 0.1f, -3.75e-5f, std::numeric_limits<float>::max(),
                      std::numeric_limits<float>::denorm_min(), 16777217.0f}) {
    ASSERT_TRUE(store->SetFloat("f", value));
    EXPECT_EQ(store->GetFloat("f", 0.0f), value);
    // The same key is overwritten on each pass, so front() is the one entry. Its text must parse
    // back to the same float, which makes the listing as exact as GetFloat.
    const std::string text = store->Entries().front().value;
    float parsed = 0.0f;
    std::from_chars(text.data(), text.data() + text.size(), parsed);
    EXPECT_EQ(parsed, value) << text;
  }
}

TEST(PreferenceStore, RefusesWhatItCannotStoreFaithfully) {
  Log::SetEcho(false);
  auto store = OpenMemory();
  store->SetFloat("f", 2.0f);
  EXPECT_FALSE(store->SetFloat("f", std::nanf("")));
  EXPECT_FALSE(store->SetFloat("f", std::numeric_limits<float>::infinity()));
  EXPECT_EQ(store->GetFloat("f", 0.0f), 2.0f) << "a refused write keeps the old value";

  // The length is given because a plain literal would end at the NUL and leave just "a".
  const std::string withNul("a\0b", 3);
  EXPECT_FALSE(store->SetInt(withNul, 1));
  // Reads must treat such a key as absent too. If the key were passed on as a C string, the write
  // would have landed under "a", which the check after next looks for.
  EXPECT_EQ(store->GetInt(withNul, 5), 5);
  EXPECT_FALSE(store->HasKey(withNul));
  EXPECT_FALSE(store->HasKey("a")) << "the key must not be cut at the NUL";
  EXPECT_TRUE(Log::Contains("NUL"));
  Log::SetEcho(true);
}

TEST(PreferenceStore, HostileKeysAndValuesAreJustData) {
  // These keys hold quotes, SQL text, a parameter mark, LIKE wildcards, non-ASCII bytes, nothing
  // at all, and 10000 characters. Pasted into a statement or matched as a pattern, some of them
  // would drop rows or hit the wrong ones.
  const std::vector<std::string> keys = {
      "x'); DROP TABLE prefs;--", "\"; DELETE FROM prefs; --", "", "?1", "%_*", "\xce\xbb-key",
      std::string(10000, 'k')};
  auto store = OpenMemory();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_TRUE(store->SetInt(keys[i], static_cast<std::int32_t>(i)));
    ASSERT_TRUE(store->SetString(keys[i], keys[i] + "'value"));
  }
  // Reading starts after the last write, so a key that overwrote or deleted the entry of another
  // one shows up here.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<std::int32_t>(i)) << i;
    EXPECT_EQ(store->GetString(keys[i], ""), keys[i] + "'value") << i;
  }
  // Seven keys with an int and a string each make 14 entries; fewer would mean that two keys were
  // merged or rows were lost.
  EXPECT_EQ(store->Entries().size(), 2 * keys.size());

  // Ten characters: four, the NUL, and five. Unlike in a key, a NUL in a string value is accepted
  // and must not cut the value short.
  const std::string valueWithNul("left\0right", 10);
  ASSERT_TRUE(store->SetString("blob-ish", valueWithNul));
  EXPECT_EQ(store->GetString("blob-ish", ""), valueWithNul);
}

TEST_F(PreferenceStoreFileTest, ValuesSurviveCloseAndReopen) {
  auto store = PreferenceStore::Open(file.string());
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->Path(), file.string());
  store->SetInt("Cash", 250);
  store->SetFloat("Sensitivity", 0.35f);
  store->SetString("PlayerName", "Ana");
  // The first store has to be closed here, so that the values below come from the file and not
  // from a store that is still open.
  store.reset();

  store = PreferenceStore::Open(file.string());
  EXPECT_EQ(store->GetInt("Cash", 0), 250);
  EXPECT_EQ(store->GetFloat("Sensitivity", 0.0f), 0.35f);
  EXPECT_EQ(store->GetString("PlayerName", ""), "Ana");
  EXPECT_FALSE(Log::Contains("moved")) << "a healthy store must not be moved aside";
}

TEST_F(PreferenceStoreFileTest, WriteIsOnDiskWhenTheGameDiesRightAfter) {
  // EXPECT_EXIT runs its block in a child process, and the parent opens the file after the child
  // is gone. The exit code carries the result: 1 would mean that the store had fallen back to
  // memory, where the values die with the child.
  const std::string path = file.string();
  // The child process saves and exits at once: no destructor, no close, no checkpoint.
  EXPECT_EXIT(
      {
        auto store = PreferenceStore::Open(path);
        store->SetInt("Cash", 77);
        // A read in between must not hold the next write's commit back.
        store->SetInt("Energy", store->GetInt("Cash", 0) + 1);
        store->SetString("LastChestOpen", "638448048000000000");
        std::_Exit(store->IsPersistent() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  auto store = PreferenceStore::Open(path);
  EXPECT_EQ(store->GetInt("Cash", 0), 77);
  // The child read Cash as 77 and stored one more.
  EXPECT_EQ(store->GetInt("Energy", 0), 78);
  EXPECT_EQ(store->GetString("LastChestOpen", ""), "638448048000000000");
}

TEST_F(PreferenceStoreFileTest, FileCarriesSchemaVersion) {
  // Opening alone must create the file with its version; the temporary store writes no value and
  // is closed at once, so the raw connection below finds a finished file.
  PreferenceStore::Open(file.string()).reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), PreferenceStore::kSchemaVersion);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

TEST_F(PreferenceStoreFileTest, CorruptFileIsMovedAsideAndReplaced) {
  const std::string garbage = "this is not a database, just bytes \x01\x02\x03 and more bytes";
  WriteFile(file, garbage);
  // The stray -wal belongs to the garbage file. Left behind, it would lie beside the new database
  // under the name SQLite uses for that database's own log.
  WriteFile(file.string() + "-wal", "stale wal");

  auto store = PreferenceStore::Open(file.string());
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_TRUE(store->SetInt("Cash", 5));
  EXPECT_EQ(store->GetInt("Cash", 0), 5);
  EXPECT_TRUE(Log::Contains("moved it to"));

  const auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), garbage) << "the old file is kept, not overwritten";
  EXPECT_EQ(ReadFile(aside[0].string() + "-wal"), "stale wal") << "side files follow the moved file";
  EXPECT_TRUE(Log::Contains(aside[0].string()));

  store.reset();
  // The store is closed before the file is overwritten. This second round must not take the name
  // of the first aside file, or the count would stay at one and the first file would be lost.
  WriteFile(file, garbage);
  WriteFile(file.string() + "-wal", "");
  store = PreferenceStore::Open(file.string());
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(AsideFiles().size(), 2u) << "a second corrupt file in the same second gets its own name";
}

TEST_F(PreferenceStoreFileTest, DamagedDatabasePagesFailTheCheck) {
  {
    auto store = PreferenceStore::Open(file.string());
    for (int i = 0; i < 500; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
  }
  // The block above has closed the store, so the rows are in the main file and can be damaged
  // there. 500 values of 200 bytes are about 100000 bytes, far more than the three pages the check
  // below asks for.
  std::string bytes = ReadFile(file);
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Keep the header page intact so the file still looks like SQLite, wreck the B-tree pages.
  for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
  WriteFile(file, bytes);

  // With an intact header the file still opens as SQLite, so the damage is found just when the
  // pages themselves are checked. The profile is then moved aside and the new one starts empty.
  auto store = PreferenceStore::Open(file.string());
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(AsideFiles().size(), 1u);
  EXPECT_TRUE(store->Entries().empty());
}

TEST_F(PreferenceStoreFileTest, UnusableLocationFallsBackToMemory) {
  WriteFile(dir / "plain-file", "x");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // A FIFO would block the first read for ever.
  const std::vector<fs::path> places = {dir / "plain-file" / "profile.db", dir, dir / "fifo"};
  for (const auto& place : places) {
    // Cleared on each pass so that the message must come from this place and not from the one
    // before.
    Log::ClearTail();
    auto store = PreferenceStore::Open(place.string());
    EXPECT_FALSE(store->IsPersistent()) << place;
    EXPECT_EQ(store->Path(), PreferenceStore::kMemoryPath);
    EXPECT_TRUE(Log::Contains("in memory only")) << place;
    // The fallback must be a working store, so that the game can be played even though nothing is
    // saved.
    EXPECT_TRUE(store->SetInt("Cash", 3));
    EXPECT_EQ(store->GetInt("Cash", 0), 3);
  }
  EXPECT_TRUE(fs::is_directory(dir)) << "a directory given as the path is never moved aside";
  EXPECT_EQ(fs::status(dir / "fifo").type(), fs::file_type::fifo);
  EXPECT_TRUE(AsideFiles().empty());
}

// An empty path is what DefaultPath returns when neither XDG_DATA_HOME nor HOME gives a place, so
// Open has to take it and still return a store that accepts writes.
TEST_F(PreferenceStoreFileTest, EmptyPathMeansNoLocation) {
  auto store = PreferenceStore::Open("");
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(Log::Contains("no location"));
  EXPECT_TRUE(store->SetString("k", "v"));
}

TEST_F(PreferenceStoreFileTest, CreatesMissingDirectories) {
  // Two folder levels are absent here, so creating just the last one would not do.
  const fs::path deep = dir / "a" / "b" / "profile.db";
  auto store = PreferenceStore::Open(deep.string());
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_TRUE(fs::is_regular_file(deep));
}

TEST_F(PreferenceStoreFileTest, PathThatLooksLikeAUriIsStillAFile) {
  // The name under test is relative, so the test works from inside its scratch folder. The working
  // directory belongs to the whole process and is put back at the end.
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  // If SQLite read this name as a URI, it would open a memory database and the values would be
  // lost on exit. The name has to be taken literally, colon and question mark included.
  auto store = PreferenceStore::Open("file:prefs.db?mode=memory");
  EXPECT_TRUE(store->IsPersistent());
  store->SetInt("k", 1);
  EXPECT_TRUE(fs::is_regular_file(dir / "file:prefs.db?mode=memory"));
  // Closed before the directory changes back, because the path the store was opened with is
  // relative.
  store.reset();
  fs::current_path(previous);
}

TEST_F(PreferenceStoreFileTest, WrongStorageClassReadsAsDefault) {
  {
    auto store = PreferenceStore::Open(file.string());
    store->SetInt("bigInt", 1);
    store->SetInt("textInt", 1);
    store->SetFloat("hugeFloat", 1.0f);
    store->SetFloat("textFloat", 1.0f);
    store->SetString("blobString", "s");
    store->SetString("numberString", "s");
    store->SetInt("fine", 8);
  }
  // 1099511627776 is 2 to the 40th and does not fit 32 bits, and 1e300 is beyond the float maximum
  // of about 3.4e38. The other four rows hold text where a number belongs, or a blob or a number
  // where text belongs. Each must read as the default rather than be cut or converted.
  ExecRaw(file,
          "UPDATE prefs SET value = 1099511627776 WHERE key = 'bigInt';"
          "UPDATE prefs SET value = 'seven' WHERE key = 'textInt';"
          "UPDATE prefs SET value = 1e300 WHERE key = 'hugeFloat';"
          "UPDATE prefs SET value = '2.5' WHERE key = 'textFloat';"
          "UPDATE prefs SET value = X'00FF' WHERE key = 'blobString';"
          "UPDATE prefs SET value = 42 WHERE key = 'numberString';");

  auto store = PreferenceStore::Open(file.string());
  EXPECT_EQ(store->GetInt("bigInt", -1), -1);
  EXPECT_EQ(store->GetInt("textInt", -1), -1);
  EXPECT_EQ(store->GetFloat("hugeFloat", -1.0f), -1.0f);
  EXPECT_EQ(store->GetFloat("textFloat", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("blobString", "d"), "d");
  EXPECT_EQ(store->GetString("numberString", "d"), "d");
  ASSERT_EQ(store->Entries().size(), 1u) << "unreadable rows are left out of the listing";
  EXPECT_EQ(store->Entries().front().key, "fine");
}

// Saves the two environment variables that choose the default path and puts them back afterwards,
// because the environment is shared by the whole process and later tests would see the change.
class PreferenceStorePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // getenv may return a pointer that a later setenv makes stale, so the value is copied.
      // nullopt records that the variable was unset, which differs from set to an empty string.
      saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) Put(name, value ? value->c_str() : nullptr);
  }
  // A null value removes the variable; a string, even an empty one, replaces what is there.
  static void Put(const char* name, const char* value) {
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }

  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(PreferenceStorePathTest, DefaultPathFollowsXdgThenHome) {
  struct Case {
    const char* dataHome;
    const char* home;
    std::string expected;
  };
  // XDG_DATA_HOME counts when it is an absolute path. Unset, empty or relative, it gives way to
  // .local/share under HOME, and with neither variable the path is empty, which Open takes as
  // having no location.
  const Case cases[] = {
      {"/data", "/home/ana", "/data/strikeline/profile.db"},
      {nullptr, "/home/ana", "/home/ana/.local/share/strikeline/profile.db"},
      {"", "/home/ana", "/home/ana/.local/share/strikeline/profile.db"},
      {"relative/dir", "/home/ana", "/home/ana/.local/share/strikeline/profile.db"},
      {nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    Put("XDG_DATA_HOME", c.dataHome);
    Put("HOME", c.home);
    EXPECT_EQ(PreferenceStore::DefaultPath(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
  }
}

TEST(PlayerPrefsFacade, WorksWithoutAStoreAndFollowsTheInstalledOne) {
  // With no store installed, the facade keeps values in a private store of its own, so calls work
  // before a profile is opened.
  PlayerPrefs::Install(nullptr);
  PlayerPrefs::SetInt("Facade", 4);
  EXPECT_EQ(PlayerPrefs::GetInt("Facade"), 4) << "the private memory store keeps values";

  auto store = OpenMemory();
  PlayerPrefs::Install(store.get());
  // The value set above stays in the private store; the installed store does not take it over.
  EXPECT_FALSE(PlayerPrefs::HasKey("Facade"));
  PlayerPrefs::SetString("Facade", "installed");
  EXPECT_EQ(store->GetString("Facade", ""), "installed");

  // The facade was handed a raw pointer, so it has to let go before the local store is destroyed
  // at the end of the test.
  PlayerPrefs::Install(nullptr);
  // The string went to the installed store alone, so the private one has none under this key and
  // the read gives the empty default.
  EXPECT_EQ(PlayerPrefs::GetString("Facade"), "");
  // The private store outlives this test, and the int from the first part is still in it.
  PlayerPrefs::DeleteAll();
}

// ---------------------------------------------------------------------------
// Batches

// Each case ends a batch one way after the store already held Cash = 100, and
// returns what Commit() said (false when it never got that far).
struct BatchEnding {
  const char* name;
  std::function<bool(PreferenceStore&)> run;
  // Serves as the expected result of run and also tells whether the batch's writes must be in the
  // store afterwards.
  bool kept;
};

// Makes four writes and returns true when all were accepted. Starting from 100, Cash goes to 70
// and then 50; if the second read missed the first write, it would end at 80.
bool WritePurchase(PreferenceStore& store) {
  // A read inside the batch sees the batch's own writes.
  const bool first = store.SetInt("Cash", store.GetInt("Cash", 0) - 30);
  const bool second = store.SetInt("Cash", store.GetInt("Cash", 0) - 20);
  return first && second && store.SetInt("UnlockGun4", 3) && store.SetString("PlayerName", "Ana");
}

const BatchEnding kBatchEndings[] = {
    {"Committed",
     [](PreferenceStore& s) {
       PreferenceStore::Batch batch(s);
       return WritePurchase(s) && batch.Commit();
     },
     true},
    {"LeftWithoutCommit",
     [](PreferenceStore& s) {
       // The batch is destroyed without a Commit, and that alone has to undo the writes.
       PreferenceStore::Batch batch(s);
       WritePurchase(s);
       return false;
     },
     false},
    {"ThrownOutOf",
     [](PreferenceStore& s) {
       // Unwinding destroys the batch before the handler runs, so a purchase cut short by an
       // exception ends like one left without Commit.
       try {
         PreferenceStore::Batch batch(s);
         WritePurchase(s);
         throw std::runtime_error("the shop screen failed");
       } catch (const std::runtime_error&) {
       }
       return false;
     },
     false},
    {"InnerScopeCommitted",
     [](PreferenceStore& s) {
       PreferenceStore::Batch outer(s);
       // The purchase in the inner scope takes 30 and 20 from this 50 and leaves 0, which shows
       // that nested scopes work on the same pending values.
       s.SetInt("Cash", 50);
       {
         PreferenceStore::Batch inner(s);
         if (!WritePurchase(s) || !inner.Commit()) return false;
       }
       EXPECT_EQ(s.GetInt("Cash", 0), 0);
       // Back to 50, so that the Cash check shared by the kept cases holds here too. This write
       // comes after the inner commit and still belongs to the outer batch.
       s.SetInt("Cash", 50);
       return outer.Commit();
     },
     true},
    {"InnerScopeAbandoned",
     [](PreferenceStore& s) {
       PreferenceStore::Batch outer(s);
       {
         // The inner scope ends without Commit and so voids the outer batch as well: later writes
         // are refused, the outer Commit returns false, and Cash is 100 again.
         PreferenceStore::Batch inner(s);
         WritePurchase(s);
       }
       EXPECT_FALSE(s.SetInt("Energy", 10)) << "writes into a voided batch are refused";
       return outer.Commit();
     },
     false},
    {"AWriteRefused",
     [](PreferenceStore& s) {
       PreferenceStore::Batch batch(s);
       WritePurchase(s);
       // A NaN is refused, and that one refusal makes Commit fail for the whole batch, although
       // the four writes before it were accepted.
       s.SetFloat("Sensitivity", std::nanf(""));
       return batch.Commit();
     },
     false},
};

class PreferenceStoreBatchTest : public ::testing::TestWithParam<BatchEnding> {};

TEST_P(PreferenceStoreBatchTest, StoresEveryWriteOrNone) {
  Log::SetEcho(false);
  auto store = OpenMemory();
  // Written outside the batch, so this value must still be there when the batch is undone.
  ASSERT_TRUE(store->SetInt("Cash", 100));
  EXPECT_EQ(GetParam().run(*store), GetParam().kept);
  if (GetParam().kept) {
    EXPECT_EQ(store->GetInt("Cash", 0), 50);
    EXPECT_EQ(store->GetInt("UnlockGun4", 0), 3);
    EXPECT_EQ(store->GetString("PlayerName", ""), "Ana");
  } else {
    EXPECT_EQ(store->GetInt("Cash", 0), 100);
    EXPECT_FALSE(store->HasKey("UnlockGun4"));
    EXPECT_FALSE(store->HasKey("PlayerName"));
    // Energy is written by the InnerScopeAbandoned case after its batch was voided; it must not
    // slip in as a single write.
    EXPECT_FALSE(store->HasKey("Energy"));
  }
  EXPECT_TRUE(store->SetInt("After", 1)) << "a single write after the batch commits on its own";
  // An empty batch can commit. If the case before had left a transaction open or a voided state
  // behind, this one would fail.
  PreferenceStore::Batch next(*store);
  EXPECT_TRUE(next.Commit()) << "a finished batch leaves the store ready for the next";
  EXPECT_FALSE(next.Commit()) << "a batch commits once";
  Log::SetEcho(true);
}

INSTANTIATE_TEST_SUITE_P(Endings, PreferenceStoreBatchTest, ::testing::ValuesIn(kBatchEndings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreFileTest, ABatchIsOnDiskWholeOrNotAtAll) {
  // Cash = 100 is written before the batch and stays on its own. The two writes inside the batch
  // are still uncommitted when the child exits, so the next open must show neither.
  const std::string path = file.string();
  // The child dies in the middle of a purchase, as a killed game would.
  EXPECT_EXIT(
      {
        auto store = PreferenceStore::Open(path);
        store->SetInt("Cash", 100);
        PreferenceStore::Batch batch(*store);
        store->SetInt("Cash", 40);
        store->SetInt("UnlockGun2", 3);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  {
    // The block closes this store before the second child opens the same file.
    auto store = PreferenceStore::Open(path);
    EXPECT_EQ(store->GetInt("Cash", 0), 100);
    EXPECT_FALSE(store->HasKey("UnlockGun2"));
  }
  EXPECT_EXIT(
      {
        auto store = PreferenceStore::Open(path);
        PreferenceStore::Batch batch(*store);
        store->SetInt("Cash", 40);
        store->SetInt("UnlockGun2", 3);
        std::_Exit(batch.Commit() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // The same two writes, now followed by Commit, must both be in the file although this child also
  // exits without closing the store.
  auto store = PreferenceStore::Open(path);
  EXPECT_EQ(store->GetInt("Cash", 0), 40);
  EXPECT_EQ(store->GetInt("UnlockGun2", 0), 3);
}

TEST_F(PreferenceStoreFileTest, AFailedWriteLeavesTheFileAsItWasAndIsReported) {
  auto store = PreferenceStore::Open(file.string());
  ASSERT_TRUE(store->SetInt("Cash", 100));
  EXPECT_TRUE(store->CanSave());
  {
    // The limit makes the writes fail as on a full disk. It is declared before the batch, so it
    // outlasts it, and the batch is also destroyed while there is no room.
    profiletest::FileSizeLimit diskFull(0);
    PreferenceStore::Batch batch(*store);
    store->SetInt("Cash", 40);
    store->SetInt("UnlockGun2", 3);
    EXPECT_FALSE(batch.Commit());
    // The failed Commit has ended the batch, so this is a single write and reports its own
    // failure.
    EXPECT_FALSE(store->SetInt("Energy", 10));
  }
  EXPECT_FALSE(store->CanSave()) << "the run has lost progress, even if later writes succeed";
  // Reads have to agree with the file: after the failed batch they give the old 100 and not the 40
  // that was never saved.
  EXPECT_EQ(store->GetInt("Cash", 0), 100);
  EXPECT_FALSE(store->HasKey("UnlockGun2"));
  EXPECT_TRUE(Log::Contains("could not commit a batch"));

  // The new batch holds just Cash. UnlockGun2 and Energy come from failed writes and must not ride
  // along into the file with it.
  PreferenceStore::Batch retry(*store);
  store->SetInt("Cash", 40);
  EXPECT_TRUE(retry.Commit()) << "room on the disk again: saving goes on";
  store.reset();
  store = PreferenceStore::Open(file.string());
  EXPECT_EQ(store->GetInt("Cash", 0), 40);
  EXPECT_FALSE(store->HasKey("UnlockGun2"));
  EXPECT_FALSE(store->HasKey("Energy"));
}

TEST_F(PreferenceStoreFileTest, SaveCopyKeepsAConsistentCopyBesideTheFile) {
  auto store = PreferenceStore::Open(file.string());
  store->SetInt("Cash", 900);
  store->SetString("PlayerName", "Ana");
  const auto copy = store->SaveCopy("before-reset");
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->starts_with(file.string() + ".before-reset-")) << *copy;
  const auto second = store->SaveCopy("before-reset");
  ASSERT_TRUE(second);
  EXPECT_NE(*second, *copy) << "a second copy in the same second gets its own name";
  {
    // The copy is a complete profile that opens like any other. The comparison runs while the
    // original is still open, so the copy must also hold writes that may still be in the
    // original's log.
    auto kept = PreferenceStore::Open(*copy);
    EXPECT_EQ(kept->Entries(), store->Entries());
  }
  {
    PreferenceStore::Batch batch(*store);
    EXPECT_FALSE(store->SaveCopy("x")) << "a copy inside a batch would hold half an action";
  }
  // Counted after the opened copy was closed again, so that its side files do not enter the
  // number.
  const auto names = fs::directory_iterator(dir);
  const auto before = std::distance(fs::begin(names), fs::end(names));
  {
    profiletest::FileSizeLimit diskFull(0);
    EXPECT_FALSE(store->SaveCopy("full"));
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), before)
      << "a failed copy leaves no partial file";
  // A memory store has no file that a copy could be put beside.
  EXPECT_FALSE(OpenMemory()->SaveCopy("memory"));
}

// A profile the game may not write, or not even read, is never moved aside or
// changed; what can be read is played in memory.
struct LockedOutCase {
  // Names the test case, so it may hold just letters, digits and underscores.
  const char* name;
  fs::perms fileMode;
  // Matters on its own, since creating, renaming or deleting a file needs write permission on the
  // folder and not on the file.
  fs::perms folderMode;
  std::int32_t cashSeen;  // what the game reads: the stored 250 when it can read the file
};

class PreferenceStoreLockedOutTest : public PreferenceStoreFileTest,
                                     public ::testing::WithParamInterface<LockedOutCase> {};

TEST_P(PreferenceStoreLockedOutTest, FileIsLeftExactlyAsItIs) {
  // The store is a temporary and closes at the end of the statement, so the file is complete
  // before its bytes are read and its mode is changed.
  PreferenceStore::Open(file.string())->SetInt("Cash", 250);
  const std::string bytes = ReadFile(file);
  fs::permissions(file, GetParam().fileMode);
  fs::permissions(dir, GetParam().folderMode);
  const std::string path = file.string();
  const std::int32_t expectedCash = GetParam().cashSeen;
  // Mode bits do not stop root, and a test may run as root, so the store is opened as another
  // user. Problems are collected as text and checked after the run; an empty report means that all
  // went well.
  const std::string report = profiletest::AsAnotherUser([&] {
    Log::SetEcho(false);
    auto store = PreferenceStore::Open(path);
    std::string problems;
    if (store->IsPersistent() || store->CanSave()) problems += "claims to save; ";
    if (store->GetInt("Cash", 0) != expectedCash)
      problems += "cash " + std::to_string(store->GetInt("Cash", 0));
    // The game goes on in memory, so a write has to succeed and be read back even though the store
    // cannot save.
    if (!store->SetInt("Cash", 1) || store->GetInt("Cash", 0) != 1) problems += "memory store unusable; ";
    return problems;
  });
  // Access is given back before the checks, because reading the bytes needs it, and so does
  // deleting the folder in TearDown.
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(report, "");
  EXPECT_EQ(ReadFile(file), bytes);
  EXPECT_TRUE(AsideFiles().empty());
  // The profile itself is the one entry, so no -wal, -shm, copy or temporary file was left.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "nothing beside it";
}

constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kOpenFolder = fs::perms::all;
// The execute bits let a user reach files inside the folder; without a write bit no file can be
// added or renamed there.
constexpr fs::perms kClosedFolder =
    kReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

// The unreadable file expects 0 because that is the default the test passes to GetInt: nothing
// could be read, so the memory store starts empty.
INSTANTIATE_TEST_SUITE_P(Files, PreferenceStoreLockedOutTest,
                         ::testing::Values(LockedOutCase{"ReadOnlyFile", kReadOnly, kOpenFolder, 250},
                                           LockedOutCase{"ReadOnlyFileAndFolder", kReadOnly, kClosedFolder,
                                                         250},
                                           LockedOutCase{"UnreadableFile", fs::perms::none, kOpenFolder, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Reading without changing anything

// Leaves `path` as a game killed right after saving would: the values only in its -wal.
void SaveAndDie(const fs::path& path) {
  // The child leaves through _Exit with the store still open, so there is no close that would move
  // the log into the main file. The parent waits for it, so the files are final on return.
  const pid_t child = ::fork();
  if (child == 0) {
    Log::SetEcho(false);
    auto store = PreferenceStore::Open(path.string());
    store->SetInt("Cash", 77);
    std::_Exit(0);
  }
  ::waitpid(child, nullptr, 0);
}

// Makes a valid SQLite database that has a table of its own and no prefs table. The DELETE journal
// mode leaves no -wal beside it, so the stray one in a later case is the one that case puts there.
void MakeForeignDatabase(const fs::path& path) {
  ExecRaw(path,
          "PRAGMA journal_mode = DELETE; CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('mine');");
}

struct ReadOnlyCase {
  const char* name;
  const char* file;  // in the scratch folder; empty for the folder itself
  std::function<void(const fs::path& target)> make;
  const char* why;  // empty: opens and lists Cash = 77; null: anything but a change
};

const ReadOnlyCase kReadOnlyCases[] = {
    {"AProfileAfterACrash", "p.db", SaveAndDie, ""},
    {"AClosedProfile", "p.db",
     [](const fs::path& target) { PreferenceStore::Open(target.string())->SetInt("Cash", 77); }, ""},
    {"AnotherProgramsDatabase", "other.db", MakeForeignDatabase, "holds no Strikeline profile"},
    {"AnotherProgramsDatabaseWithAStrayWal", "other.db",
     [](const fs::path& target) {
       MakeForeignDatabase(target);
       // A crashed profile is made next to the target just to get a real -wal. SQLite finds a log
       // by the name of its database, so after the rename this one appears to belong to the
       // foreign file.
       const fs::path profile = target.parent_path() / "p.db";
       SaveAndDie(profile);
       fs::rename(profile.string() + "-wal", target.string() + "-wal");
       fs::remove(profile.string() + "-shm");
     },
     nullptr},
    {"NotADatabase", "notes.txt", [](const fs::path& target) { WriteFile(target, "dear diary"); },
     "not an SQLite database"},
    {"AFolder", "", [](const fs::path&) {}, "not a regular file"},
    {"AFifo", "fifo", [](const fs::path& target) { ::mkfifo(target.c_str(), 0600); }, "not a regular file"},
    {"Nothing", "absent.db", [](const fs::path&) {}, "no such file"},
};

// Every file in `dir` with its bytes; -shm files are SQLite's shared-memory
// index, never data, so only their presence is not checked.
std::map<std::string, std::string> Contents(const fs::path& dir) {
  // Keyed by name, so two results compare equal whatever order the folder is listed in.
  std::map<std::string, std::string> found;
  for (const auto& item : fs::directory_iterator(dir)) {
    const std::string name = item.path().filename().string();
    // Other entries get a fixed text, since opening a FIFO to read it would block.
    if (!name.ends_with("-shm"))
      found[name] = item.is_regular_file() ? ReadFile(item.path()) : "(not a file)";
  }
  return found;
}

class PreferenceStoreReadOnlyTest : public PreferenceStoreFileTest,
                                    public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(PreferenceStoreReadOnlyTest, ChangesNothingOnDisk) {
  // An empty name stands for the scratch folder itself.
  const fs::path target = *GetParam().file ? dir / GetParam().file : dir;
  GetParam().make(target);
  // Taken after make has run, so the files the case set up are part of what must stay the same.
  const auto before = Contents(dir);
  std::string why;
  {
    auto store = PreferenceStore::OpenReadOnly(target.string(), why);
    // An empty reason means that the open must succeed. With a null reason neither branch runs and
    // just the comparison of the folder counts.
    if (GetParam().why && *GetParam().why == '\0') {
      ASSERT_NE(store, nullptr) << why;
      EXPECT_EQ(store->GetInt("Cash", 0), 77);
      EXPECT_FALSE(store->CanSave());
      EXPECT_FALSE(store->SetInt("Cash", 1)) << "a read-only store refuses writes";
    } else if (GetParam().why) {
      EXPECT_EQ(store, nullptr);
      // A refused open returns null and explains itself through why; the expected words need only
      // be a part of that text.
      EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
    }
  }
  // Compared after the block has closed the store, so changes made on closing, such as a log being
  // folded in or deleted, are caught too.
  EXPECT_EQ(Contents(dir), before);
}

INSTANTIATE_TEST_SUITE_P(Files, PreferenceStoreReadOnlyTest, ::testing::ValuesIn(kReadOnlyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
