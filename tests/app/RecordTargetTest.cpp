// --record given a path that holds something else: the real executable
// refuses before it plays and leaves the file exactly as it was; only a new
// name or an earlier recording becomes the recording, and a recording that
// could not be written whole is a failed run.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "tests/app/StrikelineProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScript = "wait-until scene Menus within 10\nwait 0.5\n";
// Has to stay in the form the game takes for a recording: the replacement test needs a run onto
// this text to succeed, while a run onto notes.txt is refused.
constexpr const char* kEarlierRecording =
    "# A recorded Strikeline session. Play it again on a fresh profile:\nseed 7\n";

// Gives each test a fresh folder holding a script to play and a file of notes. The game runs as a
// separate process, so the tests judge it by exit status, output and what is left in the folder.
class RecordTest : public ::testing::Test {
 protected:
  RecordTest() {
    // The unnamed stream closes at the end of the statement, so the text is on disk before a
    // process reads it.
    std::ofstream(dir_ / "play.script") << kScript;
    std::ofstream(dir_ / "notes.txt") << "the player's own notes\n";
  }
  // Plays play.script to its end while recording to `target`, which is passed on unchanged and not
  // joined to the folder. The default profile name matters: the refused cases build their targets
  // from "profile.db" and "profile.db.lock".
  apptest::ProcessResult Record(const fs::path& target, const std::string& profile = "profile.db") {
    return game_.Run({"--headless", "--script", (dir_ / "play.script").string(), "--profile",
                      (dir_ / profile).string(), "--record", target.string()});
  }
  // Every name in the folder but the process's own output files.
  std::vector<std::string> Left() const {
    std::vector<std::string> names;
    // Keeps the order Names() gives; the replacement test compares the result with an alphabetical
    // list.
    for (const std::string& name : dir_.Names())
      if (name != "stdout.txt" && name != "stderr.txt") names.push_back(name);
    return names;
  }
  // Must stay above game_, whose initializer uses its path.
  profiletest::ScratchDir dir_;
  apptest::StrikelineProcess game_{dir_.path()};
};

struct RefusedTarget {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores, and
  // no two cases may share one.
  const char* name;
  // Makes the target in `dir` and returns its path.
  std::function<fs::path(const fs::path& dir)> make;
  // A part of the message expected on stderr.
  const char* says;
};
// Found by GoogleTest through the argument's type; without it a failing case would be printed as
// raw bytes.
void PrintTo(const RefusedTarget& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from RecordTest.
class RefusedTargetTest : public RecordTest, public ::testing::WithParamInterface<RefusedTarget> {};

// What every file in the folder holds (a link's target, a folder's name).
std::map<std::string, std::string> Contents(const fs::path& dir) {
  // Sorted by name, so two snapshots compare equal whatever order the directory is walked in.
  std::map<std::string, std::string> contents;
  for (const auto& item : fs::directory_iterator(dir)) {
    const std::string name = item.path().filename().string();
    // Each run writes these two itself, so they would differ between the snapshots.
    if (name == "stdout.txt" || name == "stderr.txt") continue;
    // Must come first: is_directory() follows links, and ReadFile would be handed a link that may
    // lead nowhere.
    if (item.is_symlink())
      contents[name] = "-> " + fs::read_symlink(item.path()).string();
    else if (item.is_directory())
      contents[name] = "a folder";
    else
      contents[name] = profiletest::ReadFile(item.path());
  }
  return contents;
}

TEST_P(RefusedTargetTest, IsRefusedBeforePlayAndLeftAsItWas) {
  const fs::path target = GetParam().make(dir_.path());
  // Taken after the target is made and before the game runs. Where the target does not exist yet,
  // the equal snapshot afterwards also shows that the refused run created no profile, lock or
  // draft.
  const auto before = Contents(dir_.path());
  const auto result = Record(target);
  EXPECT_EQ(result.status, 2) << result.err;
  EXPECT_NE(result.err.find(GetParam().says), std::string::npos) << result.err;
  // The log line of a loaded scene must be missing, which shows that the refusal came before play
  // and not at the end of it.
  EXPECT_EQ(result.err.find("scene loaded"), std::string::npos) << "the game was played";
  EXPECT_EQ(Contents(dir_.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedTargetTest,
    ::testing::Values(
        RefusedTarget{"TheScriptBeingPlayed", [](const fs::path& d) { return d / "play.script"; },
                      "is not a recorded session"},
        RefusedTarget{"AFileOfNotes", [](const fs::path& d) { return d / "notes.txt"; },
                      "is not a recorded session"},
        RefusedTarget{"ALinkToAnEarlierRecording",
                      [](const fs::path& d) {
                        // The link leads to a recording that would be accepted under its own name,
                        // so only the link itself can be the cause of the refusal.
                        std::ofstream(d / "earlier.script") << kEarlierRecording;
                        fs::create_symlink(d / "earlier.script", d / "link.script");
                        return d / "link.script";
                      },
                      "is not a file"},
        RefusedTarget{"ADanglingLink",
                      [](const fs::path& d) {
                        // The target is never created. If the game wrote through the link,
                        // nowhere.script would appear as a new entry in the second snapshot.
                        fs::create_symlink(d / "nowhere.script", d / "link.script");
                        return d / "link.script";
                      },
                      "is not a file"},
        RefusedTarget{"AFolder",
                      [](const fs::path& d) {
                        fs::create_directory(d / "recordings");
                        return d / "recordings";
                      },
                      "is not a file"},
        RefusedTarget{"TheProfileNotMadeYet", [](const fs::path& d) { return d / "profile.db"; },
                      "is the profile the game plays on"},
        RefusedTarget{"TheProfilesLock", [](const fs::path& d) { return d / "profile.db.lock"; },
                      "is the lock of the profile the game plays on"},
        RefusedTarget{"TheProfileByAnotherPath",
                      [](const fs::path& d) {
                        // The folder must exist for "sub/.." to resolve. Joining paths does not
                        // shorten them, so the game receives a spelling that differs from the
                        // --profile argument.
                        fs::create_directory(d / "sub");
                        return d / "sub" / ".." / "profile.db";
                      },
                      "is the profile the game plays on"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordTest, TheProfileItselfIsRefusedAndStaysAProfile) {
  // A first run creates the profile, so the second one meets a real file, unlike the table's case
  // where it is not made yet.
  ASSERT_EQ(Record(dir_ / "first.script").status, 0);
  const std::string profile = profiletest::ReadFile(dir_ / "profile.db");
  const auto result = Record(dir_ / "profile.db");
  EXPECT_EQ(result.status, 2) << result.err;
  EXPECT_NE(result.err.find("is the profile the game plays on"), std::string::npos) << result.err;
  EXPECT_EQ(profiletest::ReadFile(dir_ / "profile.db"), profile);
}

TEST_F(RecordTest, AnEarlierRecordingIsReplacedWholeAndNoDraftStays) {
  std::ofstream(dir_ / "session.script") << kEarlierRecording;
  const auto result = Record(dir_ / "session.script");
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string recording = profiletest::ReadFile(dir_ / "session.script");
  EXPECT_NE(recording.find("wait-until scene Menus"), std::string::npos) << recording;
  EXPECT_NE(recording.find("# the end of the session"), std::string::npos) << recording;
  // The whole folder is compared, so a leftover draft would show up as a sixth name.
  EXPECT_EQ(Left(), (std::vector<std::string>{"notes.txt", "play.script", "profile.db", "profile.db.lock",
                                              "session.script"}));
}

// Exit status 4 tells a recording that failed after play from a target refused beforehand, which
// gives 2.
TEST_F(RecordTest, ARecordingCutByAFullDiskFailsTheRunAndLeavesTheEarlierOne) {
  std::ofstream(dir_ / "session.script") << kEarlierRecording;
  // The output goes through a pipe, which the limit does not hold back.
  const std::string command = "XDG_DATA_HOME='" + dir_.path().string() + "' " + STRIKELINE_BINARY +
                              " --headless --script '" + (dir_ / "play.script").string() + "' --profile '" +
                              (dir_ / "profile.db").string() + "' --record '" +
                              (dir_ / "session.script").string() + "' 2>&1";
  std::string output;
  int status = -1;
  {
    profiletest::FileSizeLimit limit(200);  // a few lines of the recording
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // Reached only after reading to the end of the output, so the child is never blocked on a full
    // pipe. The result is a wait status, not an exit code: on Linux an exit with 4 arrives as
    // 1024, hence the macros below.
    status = ::pclose(pipe);
  }
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 4) << output;
  EXPECT_NE(output.find("the session could not be recorded"), std::string::npos) << output;
  EXPECT_EQ(profiletest::ReadFile(dir_ / "session.script"), kEarlierRecording);
  for (const std::string& name : Left()) EXPECT_EQ(name.find(".draft-"), std::string::npos) << name;
}

}  // namespace
