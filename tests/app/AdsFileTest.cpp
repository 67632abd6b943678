// --ads given what is not a whole, plain JSON file: the real executable never
// blocks on it, refuses it naming the file and the reason, leaves every ad
// network empty and plays on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/profile/ProfileFiles.h"

namespace {

namespace fs = std::filesystem;

struct AdsFile {
  const char* name;
  std::function<void(const fs::path& file)> make;
  const char* says;  // empty: the file is taken
};
void PrintTo(const AdsFile& c, std::ostream* os) { *os << c.name; }

void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

class AdsFileTest : public ::testing::TestWithParam<AdsFile> {
 protected:
  // Two seconds of headless play with `file` as --ads; `timeout` ends a run that blocks.
  std::pair<int, std::string> Play(const fs::path& file) const {
    const std::string command = "XDG_DATA_HOME='" + dir_.path().string() + "' timeout -k 5 30 " +
                                STRIKELINE_BINARY + " --headless --seconds 2 --profile '" +
                                (dir_ / "profile.db").string() + "' --ads '" + file.string() + "' 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, "no pipe"};
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
  }
  profiletest::ScratchDir dir_;
};

TEST_P(AdsFileTest, IsRefusedNamingTheFileAndWhyWithoutBlocking) {
  const fs::path file = dir_ / "ads.json";
  GetParam().make(file);
  const auto [status, output] = Play(file);
  EXPECT_EQ(status, 0) << output;  // 124 or 137 when `timeout` had to end a blocked run
  const std::string refused =
      "the ad configuration is refused, every ad network stays empty: " + file.string();
  if (!*GetParam().says) {
    EXPECT_EQ(output.find(refused), std::string::npos) << output;
    return;
  }
  EXPECT_NE(output.find(refused + ": " + GetParam().says), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Files, AdsFileTest,
    ::testing::Values(
        AdsFile{"APlainFile", [](const fs::path& f) { Write(f, R"({"admob": {"load": "fail"}})"); }, ""},
        AdsFile{"AFifo", [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }, "not a regular file"},
        AdsFile{"AFolder", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file"},
        AdsFile{"JsonFollowedByANulAndGarbage",
                [](const fs::path& f) {
                  Write(f, std::string(R"({"admob": {"load": "fail"}})") + std::string("\0", 1) +
                               "{\"admob\": 7");
                },
                "not valid JSON: a NUL byte at byte 28"},
        AdsFile{"AKeyGivenTwice",
                [](const fs::path& f) { Write(f, R"({"admob": {"load": "fill", "load": "fail"}})"); },
                "not valid JSON: the key \"load\" is given twice in one object"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
