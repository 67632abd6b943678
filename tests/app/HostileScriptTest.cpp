// Scripts a hostile tester writes, played by the real executable: each is
// refused or fails with a short printable report, and touches no file it did
// not make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/app/StrikelineProcess.h"

namespace {

namespace fs = std::filesystem;

struct HostileScript {
  const char* name;
  std::string script;
  // In the table below, 1 goes with a step that fails when played and 2 with a script refused for
  // its text.
  int status;
  const char* says;
};

std::string Repeated(char c, size_t n) { return std::string(n, c); }

// 1u << 20 is 1048576, the limit itself, and the text around the repeated letter adds 10 bytes, so
// that script is 1048586 bytes long. The line of nines, at 900006 characters, stays under the
// limit and must be cut short when quoted. Printed raw, ESC [2J would clear a terminal, so the
// report has to spell it out.
const HostileScript kHostileScripts[] = {
    {"ScreenshotOverATextFile", "screenshot <dir>/notes.txt\n", 1, "a run without a window"},
    {"ScreenshotOverAFolder", "screenshot <dir>/pictures\n", 1, "a run without a window"},
    {"ScriptOverAMegabyte", "wait 1\n# " + Repeated('a', 1u << 20) + "\n", 2, "is larger than 1048576 bytes"},
    {"HugeLineIsQuotedShort", "wait " + Repeated('9', 900000) + "x\n", 2, "999... (9000"},
    {"ControlBytesInALine", "frob\x1b[2J\x07\x01\n", 2, "unknown step 'frob\\x1B[2J\\x07\\x01'"},
    {"WaitBeyondDouble", "wait 1e300\n", 2, "from 0 to 86400"},
    {"WithinWithoutNumber", "wait-until scene Menus within\n", 2, "within needs a number"},
};

std::string Filled(std::string text, const std::string& dir) {
  // The search restarts at the beginning after each replacement, so `dir` must not contain the
  // placeholder.
  for (auto at = text.find("<dir>"); at != std::string::npos; at = text.find("<dir>"))
    text.replace(at, 5, dir);
  return text;
}

class HostileScriptTest : public ::testing::TestWithParam<HostileScript> {
 protected:
  HostileScriptTest() {
    // The file and the folder that the screenshot rows name as their targets.
    std::ofstream(dir_ / "notes.txt") << "the player's own notes\n";
    fs::create_directory(dir_ / "pictures");
  }
  apptest::ProcessResult Play(const std::string& script, const std::string& profile) {
    // Binary mode writes the bytes unchanged. The stream is a temporary, closed at the end of the
    // statement, so the script is complete before the game starts.
    std::ofstream(dir_ / "test.script", std::ios::binary) << Filled(script, dir_.path().string());
    return game_.Run({"--headless", "--script", (dir_ / "test.script").string(), "--profile", profile});
  }
  profiletest::ScratchDir dir_;
  apptest::StrikelineProcess game_{dir_.path()};
};

TEST_P(HostileScriptTest, FailsWithAShortPrintableReportAndTouchesNothing) {
  const auto result = Play(GetParam().script, (dir_ / "profile.db").string());
  EXPECT_EQ(result.status, GetParam().status) << result.err;
  EXPECT_NE(result.err.find(GetParam().says), std::string::npos) << result.err.substr(0, 2000);
  // Quoting the line of 900000 nines in full would break this bound.
  EXPECT_LT(result.err.size(), 20000u);
  // Taken as unsigned char, since bytes from 0x80 up could be negative as plain char and be
  // counted as control bytes.
  EXPECT_EQ(std::count_if(result.err.begin(), result.err.end(),
                          [](unsigned char c) { return c < 0x20 && c != '\n'; }),
            0);
  EXPECT_EQ(profiletest::ReadFile(dir_ / "notes.txt"), "the player's own notes\n");
  EXPECT_TRUE(fs::is_directory(dir_ / "pictures"));
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileScriptTest, ::testing::ValuesIn(kHostileScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileScriptTest, APassingScriptExitsThreeWhenProgressCouldNotBeSaved) {
  fs::create_directory(dir_ / "folder.db");  // a folder where the profile should be
  const auto result = Play("pref-set Cash int 5\nexpect-pref Cash 5\n", (dir_ / "folder.db").string());
  // Both steps pass on the value held in memory, so the failed save alone turns the status from 0
  // to 3.
  EXPECT_EQ(result.status, 3) << result.err;
  EXPECT_NE(result.err.find("progress could not be saved"), std::string::npos) << result.err;
}

// Sets an environment variable for the scope, then puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    // Copied, because setenv may invalidate the string that getenv returned.
    if (had_) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // A variable that was unset is removed again, not left empty, since a program can tell the two
    // apart.
    if (had_)
      ::setenv(name_, old_.c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // A copy would restore the old value a second time, perhaps after something else had changed it.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers here pass literals.
  const char* name_;
  bool had_ = false;
  std::string old_;
};

TEST_F(HostileScriptTest, ABogusDisplayIsNoWindowRatherThanAnInvisibleOne) {
  const ScopedEnv display("DISPLAY", ":4242");  // no X server answers there
  // Trying the display's drivers makes the desktop's D-Bus library keep memory
  // until exit, which the leak check of a sanitizer build would report.
  const char* asan = std::getenv("ASAN_OPTIONS");
  // Added after any existing options, because the last setting of an option counts. The old text
  // is copied into the new string before the constructor replaces the variable.
  const ScopedEnv noLeakCheck("ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0");
  std::ofstream(dir_ / "test.script") << "wait 0.1\n";
  const auto result = game_.Run(
      {"--window", "--script", (dir_ / "test.script").string(), "--profile", (dir_ / "profile.db").string()});
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_NE(result.err.find("no window can open"), std::string::npos) << result.err;
}

TEST_F(HostileScriptTest, AHandEditedPriceIsRefusedAtLoadAndSaidOnce) {
  const fs::path content = dir_ / "content";
  // The edit goes into a copy, so the content that other tests use stays as it is.
  fs::copy(STRIKELINE_CONTENT_DIR, content, fs::copy_options::recursive);
  std::string data = profiletest::ReadFile(content / "data" / "GameData.json");
  const std::string prices = "\"gunPrice\": [";
  // Without this stop, npos plus the length would wrap round to a small index and the insert would
  // land near the start of the file.
  ASSERT_NE(data.find(prices), std::string::npos);
  // A list starting [500 would become [-1000000, 500, which is why the report has to name element
  // 0.
  data.insert(data.find(prices) + prices.size(), "-1000000, ");
  std::ofstream(content / "data" / "GameData.json", std::ios::binary) << data;
  std::ofstream(dir_ / "test.script") << "wait-until scene Menus within 10\n";
  const auto result = game_.Run({"--headless", "--script", (dir_ / "test.script").string(), "--content",
                                 content.string(), "--profile", (dir_ / "profile.db").string()});
  EXPECT_NE(result.status, 0) << "no shop sells at a negative price";
  const std::string says = "data/GameData.json: GameData.gunPrice: element 0 is -1000000";
  const auto first = result.err.find(says);
  // Must hold before the second search, as npos + 1 is 0 and would start it from the beginning.
  ASSERT_NE(first, std::string::npos) << result.err;
  EXPECT_EQ(result.err.find(says, first + 1), std::string::npos) << "once: " << result.err;
}

}  // namespace
