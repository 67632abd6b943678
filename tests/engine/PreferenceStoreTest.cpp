#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::PlayerPrefs;
using engine::PreferenceStore;
using Type = PreferenceStore::Type;

std::unique_ptr<PreferenceStore> OpenMemory() {
  return PreferenceStore::Open(std::string(PreferenceStore::kMemoryPath));
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs one statement on the file behind the store's back, as a player editing it would.
void ExecRaw(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A scratch directory per test (and per process, since ctest may run tests in parallel).
class PreferenceStoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearTail();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("strikeline-prefs-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "profile.db";
  }
  void TearDown() override {
    fs::remove_all(dir);
    Log::SetEcho(true);
  }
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

  ASSERT_TRUE(store->SetString("OnlyText", "12"));
  EXPECT_EQ(store->GetInt("OnlyText", -4), -4);
  EXPECT_EQ(store->GetFloat("OnlyText", 1.5f), 1.5f);
  EXPECT_EQ(store->GetInt("Absent", 7), 7);
  EXPECT_EQ(store->GetString("Absent", "fallback"), "fallback");
  EXPECT_FALSE(store->HasKey("Absent"));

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
  const std::vector<std::string> expected = {"B\tfloat\t-0.1", "a\tint\t3", "a\tfloat\t1.2",
                                             "b\tint\t-2147483648", "b\tstring\ttwo words"};
  EXPECT_EQ(lines, expected);
}

TEST(PreferenceStore, FloatsRoundTripExactly) {
  auto store = OpenMemory();
  for (float value : {1.2f, 0.1f, -3.75e-5f, std::numeric_limits<float>::max(),
                      std::numeric_limits<float>::denorm_min(), 16777217.0f}) {
    ASSERT_TRUE(store->SetFloat("f", value));
    EXPECT_EQ(store->GetFloat("f", 0.0f), value);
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

  const std::string withNul("a\0b", 3);
  EXPECT_FALSE(store->SetInt(withNul, 1));
  EXPECT_EQ(store->GetInt(withNul, 5), 5);
  EXPECT_FALSE(store->HasKey(withNul));
  EXPECT_FALSE(store->HasKey("a")) << "the key must not be cut at the NUL";
  EXPECT_TRUE(Log::Contains("NUL"));
  Log::SetEcho(true);
}

TEST(PreferenceStore, HostileKeysAndValuesAreJustData) {
  const std::vector<std::string> keys = {
      "x'); DROP TABLE prefs;--", "\"; DELETE FROM prefs; --", "", "?1", "%_*", "\xce\xbb-key",
      std::string(10000, 'k')};
  auto store = OpenMemory();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_TRUE(store->SetInt(keys[i], static_cast<std::int32_t>(i)));
    ASSERT_TRUE(store->SetString(keys[i], keys[i] + "'value"));
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<std::int32_t>(i)) << i;
    EXPECT_EQ(store->GetString(keys[i], ""), keys[i] + "'value") << i;
  }
  EXPECT_EQ(store->Entries().size(), 2 * keys.size());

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
  store.reset();

  store = PreferenceStore::Open(file.string());
  EXPECT_EQ(store->GetInt("Cash", 0), 250);
  EXPECT_EQ(store->GetFloat("Sensitivity", 0.0f), 0.35f);
  EXPECT_EQ(store->GetString("PlayerName", ""), "Ana");
  EXPECT_FALSE(Log::Contains("moved")) << "a healthy store must not be moved aside";
}

TEST_F(PreferenceStoreFileTest, WriteIsOnDiskWhenTheGameDiesRightAfter) {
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
  EXPECT_EQ(store->GetInt("Energy", 0), 78);
  EXPECT_EQ(store->GetString("LastChestOpen", ""), "638448048000000000");
}

TEST_F(PreferenceStoreFileTest, FileCarriesSchemaVersion) {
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
  std::string bytes = ReadFile(file);
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Keep the header page intact so the file still looks like SQLite, wreck the B-tree pages.
  for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
  WriteFile(file, bytes);

  auto store = PreferenceStore::Open(file.string());
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(AsideFiles().size(), 1u);
  EXPECT_TRUE(store->Entries().empty());
}

TEST_F(PreferenceStoreFileTest, UnusableLocationFallsBackToMemory) {
  WriteFile(dir / "plain-file", "x");
  const std::vector<fs::path> places = {dir / "plain-file" / "profile.db", dir};
  for (const auto& place : places) {
    Log::ClearTail();
    auto store = PreferenceStore::Open(place.string());
    EXPECT_FALSE(store->IsPersistent()) << place;
    EXPECT_EQ(store->Path(), PreferenceStore::kMemoryPath);
    EXPECT_TRUE(Log::Contains("in memory only")) << place;
    EXPECT_TRUE(store->SetInt("Cash", 3));
    EXPECT_EQ(store->GetInt("Cash", 0), 3);
  }
  EXPECT_TRUE(fs::is_directory(dir)) << "a directory given as the path is never moved aside";
  EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PreferenceStoreFileTest, EmptyPathMeansNoLocation) {
  auto store = PreferenceStore::Open("");
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(Log::Contains("no location"));
  EXPECT_TRUE(store->SetString("k", "v"));
}

TEST_F(PreferenceStoreFileTest, CreatesMissingDirectories) {
  const fs::path deep = dir / "a" / "b" / "profile.db";
  auto store = PreferenceStore::Open(deep.string());
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_TRUE(fs::is_regular_file(deep));
}

TEST_F(PreferenceStoreFileTest, PathThatLooksLikeAUriIsStillAFile) {
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  auto store = PreferenceStore::Open("file:prefs.db?mode=memory");
  EXPECT_TRUE(store->IsPersistent());
  store->SetInt("k", 1);
  EXPECT_TRUE(fs::is_regular_file(dir / "file:prefs.db?mode=memory"));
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

class PreferenceStorePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) Put(name, value ? value->c_str() : nullptr);
  }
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
  PlayerPrefs::Install(nullptr);
  PlayerPrefs::SetInt("Facade", 4);
  EXPECT_EQ(PlayerPrefs::GetInt("Facade"), 4) << "the private memory store keeps values";

  auto store = OpenMemory();
  PlayerPrefs::Install(store.get());
  EXPECT_FALSE(PlayerPrefs::HasKey("Facade"));
  PlayerPrefs::SetString("Facade", "installed");
  EXPECT_EQ(store->GetString("Facade", ""), "installed");

  PlayerPrefs::Install(nullptr);
  EXPECT_EQ(PlayerPrefs::GetString("Facade"), "");
  PlayerPrefs::DeleteAll();
}

}  // namespace
