/*
 * Checks how the game picks its content folder: the option wins, then STRIKELINE_CONTENT, then the
 * folder installed beside the program, and last the one named at build time. The tests build a
 * small install tree and pass its program path in, so no game is started. The environment variable
 * is shared by the whole process, so it is cleared before each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/GameSession.h"

namespace {

namespace fs = std::filesystem;

// An unpacked install in a temporary root: ROOT/usr/games/strikeline and,
// when asked for, ROOT/usr/share/games/strikeline/.
class ContentFolderTest : public ::testing::Test {
 protected:
  ContentFolderTest() {
    // Named after the running test, so tests run side by side do not share a tree.
    root_ = fs::temp_directory_path() /
            ("strikeline-content-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left.
    fs::remove_all(root_);
    fs::create_directories(root_ / "usr/games");
    std::ofstream(program()) << "#!/bin/false\n";
    ::unsetenv("STRIKELINE_CONTENT");
  }
  ~ContentFolderTest() override { fs::remove_all(root_); }

  fs::path program() const { return root_ / "usr/games/strikeline"; }
  fs::path installed() const { return root_ / "usr/share/games/strikeline"; }

  fs::path root_;
};

TEST_F(ContentFolderTest, AnInstalledProgramReadsTheContentBesideItWhereverItIsUnpacked) {
  fs::create_directories(installed());
  EXPECT_EQ(GameSession::InstalledContentDir(program()), installed().string());
  EXPECT_EQ(GameSession::ContentDir("", program()), installed().string());
}

TEST_F(ContentFolderTest, WithoutAnInstalledFolderTheBuildsOwnContentIsRead) {
  EXPECT_EQ(GameSession::InstalledContentDir(program()), "");
  EXPECT_EQ(GameSession::ContentDir("", program()), STRIKELINE_CONTENT_DIR);
  // A file where the folder belongs is no content folder either.
  fs::create_directories(installed().parent_path());
  std::ofstream(installed()) << "not a folder";
  EXPECT_EQ(GameSession::ContentDir("", program()), STRIKELINE_CONTENT_DIR);
}

TEST_F(ContentFolderTest, TheOptionAndTheEnvironmentComeBeforeTheInstalledFolder) {
  fs::create_directories(installed());
  // Neither this folder nor the one from the environment is created here: an explicit choice is
  // returned as given.
  EXPECT_EQ(GameSession::ContentDir("/some/where", program()), "/some/where");
  ::setenv("STRIKELINE_CONTENT", "/from/env", 1);
  EXPECT_EQ(GameSession::ContentDir("", program()), "/from/env");
  EXPECT_EQ(GameSession::ContentDir("/some/where", program()), "/some/where");
  ::unsetenv("STRIKELINE_CONTENT");
}

TEST_F(ContentFolderTest, TheProgramPathIsThisTestsOwnFile) {
  // Compares the files themselves, so the path may be spelled differently.
  EXPECT_TRUE(fs::equivalent(GameSession::ProgramPath(), "/proc/self/exe"));
}

}  // namespace
