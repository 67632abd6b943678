// The real executable's command line: bad values are refused with exit 2 and a
// short message naming the option; the profile options and the profile lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "app/GameSession.h"
#include "app/ProfileLock.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "tests/app/StrikelineProcess.h"

namespace {

// Stands in the table for the scratch folder, whose path is known only once a test runs; `Filled`
// puts the real path in.
constexpr const char* kDir = "<dir>";

// The longest run of decimal digits in `text`.
std::size_t LongestDigitRun(const std::string& text) {
  std::size_t longest = 0, run = 0;
  for (const unsigned char c : text) {
    // Anything but a digit ends the run, the decimal point included, so "0.0001" counts 4, not 5.
    // The bytes are read as unsigned because `isdigit` is undefined for negative values.
    run = std::isdigit(c) ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

struct BadCommandLine {
  const char* name;
  std::vector<std::string> args;
  // A part of the expected error output, not the whole of it; like the arguments, it may hold
  // `<dir>`.
  const char* says;
};

const BadCommandLine kBadCommandLines[] = {
    {"DtNan", {"--dt", "nan"}, "--dt: must be a finite number, not nan"},
    {"SecondsNan", {"--seconds", "nan"}, "--seconds: must be a finite number"},
    {"SecondsInf", {"--seconds", "inf"}, "--seconds: must be a finite number"},
    {"SecondsNegative", {"--seconds", "-1"}, "--seconds: must be at least 0, not -1"},
    {"DtOutOfRange", {"--dt", "5"}, "--dt: must be 0.0001 to 1, not 5"},
    {"DtBeyondDouble", {"--dt", "1e400"}, "--dt: must be 0.0001 to 1"},
    {"SecondsNotANumber", {"--seconds", "soon"}, "--seconds: must be a number"},
    {"MonkeyBeyondDouble",
     {"--headless", "--monkey", "1e400"},
     "--monkey: must be at least 0, not 1e400, which is beyond the numbers the game can hold"},
    {"EmptyProfile", {"--profile", ""}, "--profile: must not be empty"},
    {"EmptyProfileOfPrefs", {"prefs", "--profile", ""}, "--profile: must not be empty"},
    {"MissingContent", {"--content", "<dir>/missing"}, "cannot read the content folder <dir>/missing"},
    {"ContentIsAFile", {"--content", "<dir>/stdout.txt"}, "<dir>/stdout.txt: not a folder"},
    {"GameOptionWithPrefs", {"--seconds", "1", "prefs"}, "--seconds does not apply to prefs"},
    {"ProfileTwice",
     {"--profile", "<dir>/a.db", "prefs", "--profile", "<dir>/b.db"},
     "--profile given twice"},
    {"UnknownOption", {"--speed", "2"}, "--speed"},
};

std::string Filled(std::string text, const std::string& dir) {
  // Each search starts again from the front of the text, so the loop ends only if `dir` does not
  // itself contain the placeholder.
  for (auto at = text.find(kDir); at != std::string::npos; at = text.find(kDir))
    text.replace(at, std::string_view(kDir).size(), dir);
  return text;
}

class CommandLineTest : public ::testing::Test {
 protected:
  profiletest::ScratchDir dir_;
  // Built from `dir_`, so it has to stay declared after it: members are initialised in the order
  // of declaration.
  apptest::StrikelineProcess game_{dir_.path()};
  std::string DefaultProfile() const { return (dir_ / "strikeline" / "profile.db").string(); }
};

class BadCommandLineTest : public CommandLineTest, public ::testing::WithParamInterface<BadCommandLine> {};

TEST_P(BadCommandLineTest, IsAUsageErrorWithAShortMessage) {
  std::vector<std::string> args;
  // The table is shared by the whole suite, so the placeholders are filled in a copy of the
  // arguments.
  for (const auto& arg : GetParam().args) args.push_back(Filled(arg, dir_.path().string()));
  // Were the line taken after all, the game would stop at once instead of running on.
  if (std::find(args.begin(), args.end(), "prefs") == args.end()) args.insert(args.end(), {"--seconds", "0"});
  const auto result = game_.Run(args);
  EXPECT_EQ(result.status, 2) << result.err;
  EXPECT_NE(result.err.find(Filled(GetParam().says, dir_.path().string())), std::string::npos) << result.err;
  // A double printed in full, such as 0.10000000000000001, has a run of 17 digits and fails here,
  // while the range "0.0001 to 1" has at most 4. The whole error output is measured, any path in
  // it included.
  EXPECT_LT(LongestDigitRun(result.err), 10u) << "no 17-digit figures: " << result.err;
  EXPECT_FALSE(std::filesystem::exists(DefaultProfile())) << "nothing ran";
}

INSTANTIATE_TEST_SUITE_P(Cases, BadCommandLineTest, ::testing::ValuesIn(kBadCommandLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLineTest, PrefsListsTheNamedProfileWhereverTheOptionStands) {
  engine::Log::SetEcho(false);
  // The two profiles give the same key different values, so the listing tells which one was read:
  // 1 is the default profile, 2 the named one.
  engine::PreferenceStore::Open(DefaultProfile())->SetInt("Cash", 1);
  const std::string named = (dir_ / "named.db").string();
  engine::PreferenceStore::Open(named)->SetInt("Cash", 2);
  for (const auto& args : {std::vector<std::string>{"--profile", named, "prefs"},
                           std::vector<std::string>{"prefs", "--profile", named}}) {
    const auto result = game_.Run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Cash\tint\t2\n") << args[0];
  }
  EXPECT_EQ(game_.Run({"prefs"}).out, "Cash\tint\t1\n") << "without --profile: the default one";
  engine::Log::SetEcho(true);
}

TEST_F(CommandLineTest, ASecondGameOnTheSameProfileStopsWithAClearMessage) {
  const std::string profile = (dir_ / "shared.db").string();
  {
    // Held by the test's own process, which plays the part of the first game. The inner scope ends
    // the lock, so that the last run finds the profile free.
    const ProfileLock firstGame(profile);
    ASSERT_EQ(firstGame.state(), ProfileLock::State::Held);
    const auto second = game_.Run({"--headless", "--profile", profile, "--seconds", "0"});
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find(GameSession::kProfileInUse), std::string::npos) << second.err;
    // This also shows that taking the lock does not create the profile itself.
    EXPECT_FALSE(std::filesystem::exists(profile)) << "the second game never opened the profile";
  }
  const auto alone = game_.Run({"--headless", "--profile", profile, "--seconds", "0"});
  EXPECT_EQ(alone.status, 0) << alone.err;
}

TEST_F(CommandLineTest, EveryNameOfAProfileInUseFindsItInUse) {
  namespace fs = std::filesystem;
  const fs::path profile = dir_ / "shared.db";
  // A first run makes the profile, since a hard link can only be made to a file that exists.
  ASSERT_EQ(game_.Run({"--headless", "--profile", profile.string(), "--seconds", "0"}).status, 0);
  fs::create_directory(dir_ / "elsewhere");
  fs::create_symlink(profile, dir_ / "elsewhere" / "symbolic.db");
  fs::create_hard_link(profile, dir_ / "elsewhere" / "hard.db");
  const std::string listing = game_.Run({"prefs", "--profile", profile.string()}).out;
  // One file under three more names. Comparing path strings would miss them all, and following
  // symbolic links would still miss the hard link, which is a directory entry in its own right;
  // the lock has to recognise the file itself.
  const fs::path names[] = {dir_ / "elsewhere" / "symbolic.db", dir_ / "elsewhere" / "hard.db",
                            dir_ / "elsewhere" / ".." / "shared.db"};
  for (const fs::path& name : names) {
    // Taken afresh for each name and released at the end of the round, so no name is tested
    // against a lock left by the one before.
    const ProfileLock firstGame(profile.string());
    ASSERT_EQ(firstGame.state(), ProfileLock::State::Held);
    const auto second = game_.Run({"--headless", "--profile", name.string(), "--seconds", "0"});
    EXPECT_EQ(second.status, 1) << name;
    EXPECT_NE(second.err.find(GameSession::kProfileInUse), std::string::npos) << name << second.err;
    // And the other way round: the game on the other name holds the file too.
    const ProfileLock throughTheName(name.string());
    // Both locks live in this one process here, so the lock has to conflict within a process as
    // well as between two; a lock owned by the process as a whole would let the second one
    // through.
    EXPECT_EQ(throughTheName.state(), ProfileLock::State::InUse) << name;
  }
  // The listing taken before any of the refused runs has to come out unchanged.
  EXPECT_EQ(game_.Run({"prefs", "--profile", profile.string()}).out, listing) << "nothing was written";
}

TEST_F(CommandLineTest, TheMonkeyRefusesAProfileThatIsALinkEvenOneLeadingNowhere) {
  namespace fs = std::filesystem;
  const fs::path target = dir_ / "elsewhere" / "profile.db";
  // The folder exists but the profile in it does not: the link leads nowhere, yet a game that
  // opened it for writing could create the target, which is what the check at the end looks for.
  fs::create_directory(dir_ / "elsewhere");
  fs::create_symlink(target, dir_ / "link.db");
  const auto result = game_.Run({"--headless", "--monkey", "1", "--profile", (dir_ / "link.db").string()});
  EXPECT_EQ(result.status, 2) << result.err;
  EXPECT_NE(
      result.err.find("--monkey plays a fresh profile, and " + (dir_ / "link.db").string() + " is a link"),
      std::string::npos)
      << result.err;
  EXPECT_FALSE(fs::exists(target)) << "the link's target was made";
  // `exists` follows a link and `is_symlink` looks at the link itself, so the two checks together
  // show that neither the target was created nor the link replaced.
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.db"));
}

TEST_F(CommandLineTest, ARunThatCouldNotSaveDoesNotExitZero) {
  // A folder where the profile should be: the run goes on in memory.
  const auto result = game_.Run({"--headless", "--profile", dir_.path().string(), "--seconds", "0.5"});
  // A status of its own: the tests above expect 1 for a profile in use and 2 for a usage error.
  EXPECT_EQ(result.status, 3);
  EXPECT_NE(result.err.find("progress could not be saved this run"), std::string::npos) << result.err;
}

}  // namespace
