/*
 * Starts the game session inside the test process, without a window, and checks what it leaves in
 * the profile and which scenes it loads. Each test gets its own scratch folder, and the profile
 * file in it is what carries state from one run to the next. The log is shared by the whole
 * process, so the fixture empties its tail before a test reads scene lines from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/GameSession.h"
#include "app/PrefsListing.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "game/profile/DateTicks.h"
#include "tests/app/FirstRunListing.h"

namespace {

using apptest::kFirstRunListing;
using apptest::WithoutTimeStamp;

class HeadlessRunTest : public ::testing::Test {
 protected:
  HeadlessRunTest() {
    engine::Log::SetEcho(false);
    engine::Log::ClearTail();
    dir_ = std::filesystem::temp_directory_path() /
           ("strikeline-run-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder name can repeat between test runs, and a leftover profile would make a fresh
    // start look like a second one.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~HeadlessRunTest() override {
    std::filesystem::remove_all(dir_);
    engine::Log::SetEcho(true);
  }

  GameOptions Options(double seconds) {
    GameOptions o;
    o.profilePath = (dir_ / "profile.db").string();
    o.contentDir = STRIKELINE_CONTENT_DIR;
    o.seconds = seconds;
    o.seed = 1;
    return o;
  }
  // Runs the game headless and returns the profile listing.
  std::string RunAndList(double seconds) {
    GameSession session(Options(seconds));
    EXPECT_TRUE(session.Start());
    // Nothing sets this, so the run ends when the seconds given in the options are up.
    std::atomic<bool> stop{false};
    session.Run(stop);
    std::ostringstream out;
    PrintPrefs(session.store(), out);
    return out.str();
  }
  std::filesystem::path dir_;
};

TEST_F(HeadlessRunTest, AFreshProfileGetsTheDefaultsAndTheMenusLoad) {
  std::uint64_t before = DateTicks::NowLocal();
  std::string stamp;
  EXPECT_EQ(WithoutTimeStamp(RunAndList(5), &stamp), kFirstRunListing);
  auto ticks = DateTicks::Parse(stamp);
  ASSERT_TRUE(ticks);
  // Adding on the left avoids an unsigned subtraction, which would wrap if the stamp were the
  // earlier of the two.
  EXPECT_GE(*ticks + 10'000'000ull, before);  // within a second of the run's start
  auto& tail = engine::Log::Tail();
  auto startup = std::find(tail.begin(), tail.end(), "scene loaded: Startup");
  auto menus = std::find(tail.begin(), tail.end(), "scene loaded: Menus");
  ASSERT_NE(startup, tail.end());
  ASSERT_NE(menus, tail.end());
  EXPECT_LT(startup, menus);
}

TEST_F(HeadlessRunTest, ASecondRunChangesNothingButNext) {
  std::string first = RunAndList(0.5);
  {
    auto store = engine::PreferenceStore::Open((dir_ / "profile.db").string());
    // The first run leaves Next at 0, so the listings match only if the second run sets it back
    // from 2.
    store->SetInt("Next", 2);
  }
  std::string second = RunAndList(0.5);
  EXPECT_EQ(first, second);  // including the time stamp, which a second run must not touch
}

TEST_F(HeadlessRunTest, EverySceneOfTheBuildLoads) {
  GameSession session(Options(0));
  ASSERT_TRUE(session.Start());
  auto& loader = session.engine().sceneLoader();
  // An ASSERT, because the lines below index the list up to 3.
  ASSERT_GE(loader.BuildList().size(), 4u);
  EXPECT_EQ(loader.BuildList()[1], "Menus");
  EXPECT_EQ(loader.BuildList()[2], "StoryOne_Levels");
  EXPECT_EQ(loader.BuildList()[3], "StoryTwo_Levels");
  for (int i = 0; i < static_cast<int>(loader.BuildList().size()); ++i)
    EXPECT_TRUE(loader.LoadNow(i)) << loader.BuildList()[i];
}
}  // namespace
