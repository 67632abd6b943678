// The game killed (SIGKILL) at random moments of its first start, as a crash, a
// power cut or a phone's task killer would do it. After each kill the profile
// is either untouched or holds every first-run default, and the next start
// always ends with the complete first-run profile.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <random>
#include <sstream>
#include <thread>

#include "app/PrefsListing.h"
#include "tests/app/FirstRunListing.h"
#include "tests/app/StrikelineProcess.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

constexpr int kRuns = 100;
// A slow (sanitizer) build stops early, but never before this many kills.
constexpr int kMinRuns = 25;
constexpr auto kBudget = std::chrono::seconds(5);
constexpr std::uint32_t kSeed = 20261223;

std::string Listing(const std::string& profile) {
  std::ostringstream out, err;
  ListProfile(profile, out, err);
  return out.str();
}

void RemoveProfile(const std::filesystem::path& dir) {
  for (const auto& item : std::filesystem::directory_iterator(dir))
    if (item.path().filename().string().starts_with("k.db")) std::filesystem::remove(item.path());
}

TEST(FirstStartKillTest, EveryRestartEndsWithTheCompleteFirstRunProfile) {
  profiletest::ScratchDir dir;
  const apptest::StrikelineProcess game(dir.path());
  const std::string profile = (dir / "k.db").string();
  const std::vector<std::string> firstStart = {"--headless", "--profile", profile, "--seconds", "5"};
  const std::vector<std::string> restart = {"--headless", "--profile", profile, "--seconds", "0"};
  const std::string killedListing = apptest::Without(apptest::kFirstRunListing, "Next");

  // The kills are spread over one whole start on this machine and build.
  const auto timed = Clock::now();
  ASSERT_EQ(game.Run(restart).status, 0);
  const auto startTime = std::chrono::duration_cast<microseconds>(Clock::now() - timed);
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<long> delay(0, startTime.count());

  const auto deadline = Clock::now() + kBudget;
  int untouched = 0, complete = 0;
  for (int run = 0; run < kRuns && (run < kMinRuns || Clock::now() < deadline); ++run) {
    RemoveProfile(dir.path());
    const microseconds killAfter(delay(random));
    const pid_t pid = game.Spawn(firstStart);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(killAfter);
    ::kill(pid, SIGKILL);
    game.Wait(pid);
    const std::string where = "run " + std::to_string(run) + ", killed after " +
                              std::to_string(killAfter.count()) + " us (seed " + std::to_string(kSeed) + ")";

    // "Next" is written after the defaults, on its own.
    const std::string afterKill = apptest::Without(apptest::WithoutTimeStamp(Listing(profile)), "Next");
    if (afterKill.empty())
      ++untouched;
    else if (afterKill == killedListing)
      ++complete;
    else
      ADD_FAILURE() << "half a first run is on disk, " << where << ":\n" << afterKill;

    const auto restarted = game.Run(restart);
    ASSERT_EQ(restarted.status, 0) << where << "\n" << restarted.err;
    ASSERT_EQ(apptest::WithoutTimeStamp(Listing(profile)), apptest::kFirstRunListing) << where;
  }
  // Only kills on both sides of the first-run write make the loop mean something.
  EXPECT_GT(untouched, 0);
  EXPECT_GT(complete, 0);
  std::cout << "kills: " << untouched + complete << ", " << untouched << " before the defaults were stored, "
            << complete << " after\n";
}

}  // namespace
