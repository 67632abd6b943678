// Hostile content given to the real executable: it refuses to start with the
// reason on its output and exit code 1, never crashing or blocking.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/profile/ProfileFiles.h"

namespace {

namespace fs = std::filesystem;

// An exit code of -1 means that the command could not be started or did not exit normally. No case
// expects it, so such a run fails.
struct RunResult {
  int exitCode = -1;
  std::string output;
};

struct ExecutableCase {
  const char* name;
  // Changes the case's own copy of the content before the game starts.
  std::function<void(const fs::path& content)> spoil;
  // 0 is for the unspoilt copy, 1 for a refusal.
  int exitCode;
  const char* message;
};
void PrintTo(const ExecutableCase& c, std::ostream* os) { *os << c.name; }

class HostileExecutableTest : public ::testing::TestWithParam<ExecutableCase> {
 protected:
  // The folder carries the case's name, so cases running side by side do not share one. It is
  // emptied first because an interrupted run may have left files there. Working on a copy keeps
  // the shipped content unchanged.
  HostileExecutableTest()
      : dir_(fs::path(::testing::TempDir()) / ("strikeline-exe-" + std::string(GetParam().name))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(STRIKELINE_CONTENT_DIR, dir_ / "content", fs::copy_options::recursive);
  }
  ~HostileExecutableTest() override { fs::remove_all(dir_); }

  // Five seconds of headless play on the spoilt copy, past the start-up
  // screen; `timeout` ends a run that blocks.
  RunResult Play() const {
    // `timeout` exits with 124 when it ends a run, which matches neither expected code, so a hang
    // fails the test. The single quotes keep paths with spaces whole, and 2>&1 puts errors into
    // the one text that is searched.
    std::string command = std::string("timeout 60 ") + STRIKELINE_BINARY +
                          " --headless --seconds 5 --content '" + (dir_ / "content").string() +
                          "' --profile '" + (dir_ / "profile.db").string() + "' 2>&1";
    RunResult run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    int status = ::pclose(pipe);
    // The status comes from the shell, which passes on the game's own code through `timeout`. The
    // code has a meaning only if the process exited normally.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  fs::path dir_;
};

void WriteFile(const fs::path& file, const std::string& bytes) {
  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before the game is started. Existing text is replaced.
  std::ofstream(file, std::ios::binary) << bytes;
}

// Checks both the code and the reason, so a run that fails for some other cause does not pass.
TEST_P(HostileExecutableTest, RefusesWithAClearMessage) {
  GetParam().spoil(dir_ / "content");
  RunResult run = Play();
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.output;
  EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
  // Past the start-up screen, or told it cannot go there: never waiting on it for ever.
  if (run.exitCode == 0) {
    // Reached by the unspoilt case. Its own message shows just that Startup was loaded; this shows
    // that play went on to the menus.
    EXPECT_NE(run.output.find("scene loaded: Menus"), std::string::npos) << run.output;
  }
}

// The designer's tables with one change made to their text.
std::function<void(const fs::path&)> GameData(const std::string& from, const std::string& to) {
  // Captures copies, as the function runs long after the arguments are gone. The cases that add a
  // price or reward put it right after the opening bracket: "gunPrice": [ becomes "gunPrice": [-5,
  // and the bad value is element 0, as the message says.
  return [from, to](const fs::path& c) {
    std::string text = profiletest::ReadFile(c / "data/GameData.json");
    // Changes the first match. If `from` is not in the file, find gives npos and replace throws,
    // so the test fails instead of running on unspoilt data.
    text.replace(text.find(from), from.size(), to);
    WriteFile(c / "data/GameData.json", text);
  };
}

// Written as the scene it places the template; written as the template it includes itself.
const char* kSelfPlacing = R"({"objects": [{"name": "A", "template": "templates/A.json"}]})";

// The first case spoils nothing and must exit with 0. It shows that the copy, the options and the
// scratch profile work, so a 1 in the others comes from the change they make.
INSTANTIATE_TEST_SUITE_P(
    Content, HostileExecutableTest,
    ::testing::Values(
        ExecutableCase{"UnspoiltCopy", [](const fs::path&) {}, 0, "scene loaded: Startup"},
        ExecutableCase{"StartupPlacingASelfIncludingTemplate",
                       [](const fs::path& c) {
                         WriteFile(c / "scenes/Startup.json", kSelfPlacing);
                         WriteFile(c / "templates/A.json", kSelfPlacing);
                       },
                       1, "scenes/Startup.json -> templates/A.json -> templates/A.json"},
        ExecutableCase{"ServiceTemplateIncludingItself",
                       [](const fs::path& c) {
                         // Startup itself is untouched here; the fault is in a template, and it
                         // must still stop the start.
                         WriteFile(
                             c / "templates/AdsManager.json",
                             R"({"objects": [{"name": "Ads", "template": "templates/AdsManager.json"}]})");
                       },
                       1, "templates/AdsManager.json -> templates/AdsManager.json"},
        ExecutableCase{"BuildListIsAFifo",
                       [](const fs::path& c) {
                         // mkfifo fails if the name is taken, so the real file goes first. Opening
                         // the FIFO would block, as nothing writes to it.
                         fs::remove(c / "build.json");
                         ::mkfifo((c / "build.json").c_str(), 0600);
                       },
                       1, "build.json: not a regular file"},
        ExecutableCase{"StartupIsADirectory",
                       [](const fs::path& c) {
                         fs::remove(c / "scenes/Startup.json");
                         // The name exists but cannot be read as a file, which is reported
                         // differently from a missing one.
                         fs::create_directory(c / "scenes/Startup.json");
                       },
                       1, "scenes/Startup.json: not a regular file"},
        ExecutableCase{"GameDataWithARewardAsText",
                       GameData("\"levelCash_StoryOne\": [", "\"levelCash_StoryOne\": [\"100\", "), 1,
                       "data/GameData.json: GameData.levelCash_StoryOne: expected a whole number"},
        ExecutableCase{"GameDataWithANegativeReward",
                       GameData("\"levelCash_StoryOne\": [", "\"levelCash_StoryOne\": [-1000, "), 1,
                       "GameData.levelCash_StoryOne: element 0 is -1000; each must be from 0"},
        ExecutableCase{"GameDataWithANegativePrice", GameData("\"gunPrice\": [", "\"gunPrice\": [-5, "), 1,
                       "GameData.gunPrice: element 0 is -5; each must be from 0"},
        ExecutableCase{"GameDataWithAKeyGivenTwice",
                       GameData("\"type\": \"GameData\",", "\"type\": \"GameData\", \"gunPrice\": [],"), 1,
                       "data/GameData.json: not valid JSON: the key \"gunPrice\" is given twice"},
        ExecutableCase{"GameDataFollowedByANulAndGarbage",
                       [](const fs::path& c) {
                         // Appends, so the shipped tables stay complete and valid up to the NUL; a
                         // parser that stopped there would accept the file.
                         std::ofstream(c / "data/GameData.json", std::ios::app | std::ios::binary)
                             << std::string("\0", 1) << "{\"type\": 5";
                       },
                       1, "data/GameData.json: not valid JSON: a NUL byte"},
        ExecutableCase{"StartupWithANumberBeyondTheDoubleRange",
                       [](const fs::path& c) {
                         // The number is too big for a double, so the whole file is refused as
                         // JSON and no object or field is named.
                         WriteFile(c / "scenes/Startup.json",
                                   R"({"objects": [{"name": "A", "layer": 1e400}]})");
                       },
                       1, "scenes/Startup.json: not valid JSON"}),
    [](const ::testing::TestParamInfo<ExecutableCase>& info) { return std::string(info.param.name); });

}  // namespace
