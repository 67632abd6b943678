// The profile file under a hostile device or a hand edit: its folder deleted
// while the game runs, a full disk or another program's lock at start, a row
// no build wrote. Progress is never silently lost and never wiped whole.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "tests/profile/ProfileFiles.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::PreferenceStore;

// Puts a saved profile through three kinds of trouble and checks what the store reports, keeps and
// leaves on disk. The fixture gives each test its own scratch folder, and SaveProfile fills the
// file through a store that is closed again before the trouble begins. The parameterised tests
// take their trouble as data: a callable that removes the file, a callable that blocks access and
// hands back its own undo, or SQL that plants a bad row. Expected failures are read from the
// return values and from the log tail, which the constructor empties so that lines of an earlier
// test cannot count.
class PreferenceStoreHostileTest : public ::testing::Test {
 protected:
  PreferenceStoreHostileTest() {
    Log::SetEcho(false);
    Log::ClearTail();
  }
  ~PreferenceStoreHostileTest() override { Log::SetEcho(true); }

  // A profile a clean run left: Cash 250 and a name, all in the file itself.
  void SaveProfile() {
    auto store = PreferenceStore::Open(file_.string());
    store->SetInt("Cash", 250);
    store->SetString("PlayerName", "Ana");
  }

  profiletest::ScratchDir dir_;
  // Built from dir_, so it must stay declared after it: members initialise in declaration order.
  fs::path file_ = dir_ / "saves" / "profile.db";
};

struct Vanishing {
  const char* name;
  std::function<void(const fs::path& file)> act;
};

const Vanishing kVanishings[] = {
    {"FolderDeleted", [](const fs::path& file) { fs::remove_all(file.parent_path()); }},
    {"FileDeleted", [](const fs::path& file) { fs::remove(file); }},
    {"FileRenamed", [](const fs::path& file) { fs::rename(file, file.string() + ".old"); }},
};

class VanishingTest : public PreferenceStoreHostileTest, public ::testing::WithParamInterface<Vanishing> {};

TEST_P(VanishingTest, ACommitToAFileNobodyCanFindIsAFailedSave) {
  auto store = PreferenceStore::Open(file_.string());
  ASSERT_TRUE(store->SetInt("Cash", 100));
  // The store still has the file open here. On POSIX systems writes to a removed or renamed file
  // can go on succeeding through the open handle, so a plain write result would not show the loss.
  GetParam().act(file_);
  EXPECT_FALSE(store->SetInt("Cash", 40));
  // Inside a batch the outcome is read from Commit, so this covers the second way of saving
  // besides the single SetInt above.
  PreferenceStore::Batch batch(*store);
  store->SetInt("UnlockGun2", 3);
  EXPECT_FALSE(batch.Commit());
  EXPECT_FALSE(store->CanSave());
  EXPECT_TRUE(Log::Contains("was deleted or moved away while in use"));
}

INSTANTIATE_TEST_SUITE_P(Cases, VanishingTest, ::testing::ValuesIn(kVanishings),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs `hold` in a child process until the returned function is called.
std::function<void()> InAnotherProcess(const std::function<void()>& hold) {
  int ready[2], done[2];
  if (::pipe(ready) != 0 || ::pipe(done) != 0) return [] {};
  const pid_t child = ::fork();
  // The child closes its own copy of the write end of `done`. Otherwise its read below would never
  // see end of file when the parent closes the other copy.
  if (child == 0) {
    ::close(done[1]);
    hold();
    char c = 0;
    // The byte tells the parent that `hold` has finished, then the read blocks until the parent
    // closes `done`. End of file gives 0, not a negative value, so the child goes on to exit with
    // 0.
    if (::write(ready[1], &c, 1) != 1 || ::read(done[0], &c, 1) < 0) std::_Exit(1);
    // _Exit skips the exit handlers and static destructors that the child inherited from the test
    // program.
    std::_Exit(0);
  }
  ::close(done[0]);
  char c = 0;
  if (::read(ready[0], &c, 1) != 1) ADD_FAILURE() << "the other process did not start";
  // Waiting for the child to exit matters: its locks are gone only once the process has ended, and
  // the caller reads the file straight afterwards.
  return [=] {
    ::close(done[1]);
    ::waitpid(child, nullptr, 0);
  };
}

struct NoAccess {
  const char* name;
  std::function<std::function<void()>(const fs::path& file)> begin;  // returns how to end it
};

const NoAccess kNoAccess[] = {
    {"DiskFull",
     [](const fs::path&) {
       // std::function needs a copyable callable, hence the shared pointer. The returned closure
       // keeps the limit alive, and its reset drops the last reference.
       auto limit = std::make_shared<profiletest::FileSizeLimit>(0);
       return [limit]() mutable { limit.reset(); };
     }},
    {"AnotherProgramsExclusiveLock",
     [](const fs::path& file) {
       return InAnotherProcess([file] {
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         // In WAL mode BEGIN EXCLUSIVE alone still lets readers in; the exclusive locking mode
         // shuts them out too. The connection stays open until the child exits, which releases the
         // lock.
         sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
       });
     }},
};

class NoAccessTest : public PreferenceStoreHostileTest, public ::testing::WithParamInterface<NoAccess> {};

TEST_P(NoAccessTest, AtStartTheGamePlaysOnACopyOfWhatTheFileHoldsAndLeavesNothingBeside) {
  SaveProfile();
  const auto before = profiletest::ReadFile(file_);
  auto end = GetParam().begin(file_);
  // Listed after the trouble has begun, so files the lock holder itself made beside the profile
  // are not blamed on the store.
  const auto namesBefore = fs::directory_iterator(file_.parent_path());
  std::vector<std::string> names;
  for (const auto& item : namesBefore) names.push_back(item.path().filename().string());
  {
    // The inner scope closes the store before the second listing, so the comparison shows what
    // remains after shutdown.
    auto store = PreferenceStore::Open(file_.string());
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("Cash", 0), 250) << "not an empty first-run profile";
    EXPECT_EQ(store->GetString("PlayerName", ""), "Ana");
  }
  std::vector<std::string> namesAfter;
  for (const auto& item : fs::directory_iterator(file_.parent_path()))
    namesAfter.push_back(item.path().filename().string());
  // Directory iteration has no set order, so both lists are sorted before they are compared.
  std::sort(names.begin(), names.end());
  std::sort(namesAfter.begin(), namesAfter.end());
  EXPECT_EQ(namesAfter, names) << "no stray -wal or -shm";
  end();
  EXPECT_EQ(profiletest::ReadFile(file_), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoAccessTest, ::testing::ValuesIn(kNoAccess),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreHostileTest, ReadingOnAFullDiskNeedsNoRoom) {
  SaveProfile();
  // What a start on a full disk used to leave beside the file.
  std::ofstream(file_.string() + "-wal");
  std::ofstream(file_.string() + "-shm") << "abc";
  // Starts only after the profile and both side files are written, since those writes need room
  // themselves.
  profiletest::FileSizeLimit diskFull(0);
  std::string why;
  const auto store = PreferenceStore::OpenReadOnly(file_.string(), why);
  ASSERT_NE(store, nullptr) << why;
  EXPECT_EQ(store->GetInt("Cash", 0), 250);
}

}  // namespace

namespace {

// Rows a hand edit adds past the table's own rules, each beside good ones.
const char* const kBadRows[] = {
    "INSERT INTO prefs VALUES ('Odd', 7, 1)",
    "INSERT INTO prefs VALUES ('Odd', -1, 'x')",
    "INSERT INTO prefs VALUES ('Odd', 'int', 2)",
    // A NULL where the table, as a hand edit left its rules, wants a value.
    "INSERT INTO prefs VALUES ('Odd', 0, NULL); PRAGMA writable_schema = ON;"
    "UPDATE sqlite_schema SET sql = replace(sql, ' value,', ' value NOT NULL,') WHERE name = 'prefs'",
};

class BadRowTest : public PreferenceStoreHostileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadRowTest, OnlyTheBadRowGoesAndACopyKeepsIt) {
  SaveProfile();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
  const std::string edit = std::string("PRAGMA ignore_check_constraints = 1;") + GetParam();
  ASSERT_EQ(sqlite3_exec(db, edit.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);

  auto store = PreferenceStore::Open(file_.string());
  EXPECT_TRUE(store->CanSave());
  EXPECT_EQ(store->GetInt("Cash", 0), 250) << "no reset";
  EXPECT_EQ(store->GetString("PlayerName", ""), "Ana");
  // Just Cash and PlayerName: the odd row must not surface as an entry.
  EXPECT_EQ(store->Entries().size(), 2u);
  std::vector<std::string> copies;
  for (const auto& item : fs::directory_iterator(file_.parent_path())) {
    const std::string name = item.path().filename().string();
    EXPECT_FALSE(name.starts_with("profile.db.corrupt-")) << name;
    if (name.starts_with("profile.db.bad-rows-")) copies.push_back(item.path().string());
  }
  ASSERT_EQ(copies.size(), 1u);
  sqlite3_open(copies[0].c_str(), &db);
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs WHERE key = 'Odd'", -1, &count, nullptr);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(count, 0), 1) << "the copy keeps the bad row";
  sqlite3_finalize(count);
  sqlite3_close(db);
  // Closes the first store so that the next Open is a genuine second start on the cleaned file.
  store.reset();
  EXPECT_TRUE(PreferenceStore::Open(file_.string())->CanSave());
  EXPECT_FALSE(Log::Contains("moved it to"));
  size_t copiesAfter = 0;
  for (const auto& item : fs::directory_iterator(file_.parent_path()))
    copiesAfter += item.path().filename().string().starts_with("profile.db.bad-rows-");
  EXPECT_EQ(copiesAfter, 1u) << "the bad row went with the first start; the next one finds none";
}

// No name generator here: the parameters are SQL text, which cannot serve as test names, so the
// cases go by index.
INSTANTIATE_TEST_SUITE_P(Cases, BadRowTest, ::testing::ValuesIn(kBadRows));

}  // namespace
