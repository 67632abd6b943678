// The `screenshot` step in a real window, against what may already stand at
// its file: only a new name or an earlier picture is replaced, and only by a
// whole new picture; a player's text file, a folder, a link and an earlier
// picture that a failed capture could not replace are left exactly as they
// were. Each case plays a one-step script on a private X server.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Enough of a PNG for the step to take it for an earlier picture.
const std::string kEarlierPicture = std::string("\x89PNG\r\n\x1a\n", 8) + "an earlier picture";
const std::string kNotes = "the player's own notes\n";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct WindowRun {
  int status = -1;  // -1: killed by a signal
  std::string output;
};

// Plays `script` in the game's window from `dir`; `fileBlocks` (512-byte
// blocks, or "unlimited") caps every file the game writes, as a full disk does.
WindowRun PlayInWindow(const fs::path& dir, const std::string& script, const std::string& fileBlocks) {
  std::ofstream(dir / "test.script") << script;
  const std::string limited = "trap '' XFSZ; ulimit -f \"$0\" && exec \"$@\"";
  std::vector<std::string> args = {STRIKELINE_WITH_XVFB,
                                   "sh",
                                   "-c",
                                   limited,
                                   fileBlocks,
                                   STRIKELINE_BINARY,
                                   "--window",
                                   "--script",
                                   (dir / "test.script").string(),
                                   "--profile",
                                   (dir / "profile.db").string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (::pipe(out) != 0) return {};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addchdir_np(&files, dir.c_str());
  posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&files, out[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&files, out[0]);
  ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The OpenGL driver's own leaks, as in RunWindowScenario.cmake.
  const char* asan = std::getenv("ASAN_OPTIONS");
  ::setenv("ASAN_OPTIONS", ((asan ? std::string(asan) + ":" : "") + "detect_leaks=0").c_str(), 1);
  pid_t pid = -1;
  const bool started = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&files);
  ::close(out[1]);
  WindowRun run;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, n);
  ::close(out[0]);
  int status = 0;
  if (started && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

struct TargetCase {
  const char* name;
  std::function<void(const fs::path&)> prepare;  // what stands in the folder before the run
  const char* target;
  const char* fileBlocks;
  int status;
  const char* says;  // in the run's report; empty for a passing run
  std::function<void(const fs::path&)> check;
};

void PrintTo(const TargetCase& c, std::ostream* out) { *out << c.name; }

void EarlierPicture(const fs::path& dir) {
  std::ofstream(dir / "shot.png", std::ios::binary) << kEarlierPicture;
}

void EarlierPictureKept(const fs::path& dir) { EXPECT_EQ(ReadFile(dir / "shot.png"), kEarlierPicture); }

const TargetCase kTargets[] = {
    {"ANewNameGetsTheWindowsPicture", [](const fs::path&) {}, "shot.png", "unlimited", 0, "",
     [](const fs::path& dir) {
       int width = 0, height = 0;
       stbi_uc* pixels = stbi_load((dir / "shot.png").c_str(), &width, &height, nullptr, 3);
       ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
       stbi_image_free(pixels);
       EXPECT_EQ(width, 1280);
       EXPECT_EQ(height, 720);
     }},
    {"AnEarlierPictureIsReplaced", EarlierPicture, "shot.png", "unlimited", 0, "",
     [](const fs::path& dir) {
       const std::string now = ReadFile(dir / "shot.png");
       EXPECT_NE(now, kEarlierPicture);
       EXPECT_GT(now.size(), 10000u) << "a whole window's picture";
     }},
    {"ATextFileIsLeftAsItIs", [](const fs::path& dir) { std::ofstream(dir / "notes.txt") << kNotes; },
     "notes.txt", "unlimited", 1, "notes.txt is there already and is not a PNG picture",
     [](const fs::path& dir) { EXPECT_EQ(ReadFile(dir / "notes.txt"), kNotes); }},
    {"AFolderIsLeftAsItIs", [](const fs::path& dir) { fs::create_directory(dir / "pictures"); }, "pictures",
     "unlimited", 1, "pictures is there already and is not a file",
     [](const fs::path& dir) { EXPECT_TRUE(fs::is_empty(dir / "pictures")); }},
    {"ALinkToAPictureStaysALink",
     [](const fs::path& dir) {
       EarlierPicture(dir);
       fs::create_symlink("shot.png", dir / "link.png");
     },
     "link.png", "unlimited", 1, "link.png is there already and is not a file",
     [](const fs::path& dir) {
       EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
       EarlierPictureKept(dir);
     }},
    // A full disk: nothing of the new picture can be written...
    {"ACaptureOnAFullDiskKeepsTheEarlierPicture", EarlierPicture, "shot.png", "0", 1, "no picture written",
     EarlierPictureKept},
    // ... or only its first kilobyte.
    {"AHalfWrittenCaptureKeepsTheEarlierPicture", EarlierPicture, "shot.png", "2", 1, "no picture written",
     EarlierPictureKept},
};

class ScreenshotStepTest : public ::testing::TestWithParam<TargetCase> {
 protected:
  ScreenshotStepTest() {
    dir_ = fs::temp_directory_path() /
           ("strikeline-screenshot-" + std::string(GetParam().name) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~ScreenshotStepTest() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(ScreenshotStepTest, ReplacesOnlyANewNameOrAnEarlierPictureByAWholeOne) {
  const TargetCase& c = GetParam();
  c.prepare(dir_);
  const WindowRun run =
      PlayInWindow(dir_, "wait 0.1\nscreenshot " + (dir_ / c.target).string() + "\n", c.fileBlocks);
  ASSERT_EQ(run.status, c.status) << run.output;
  if (*c.says) {
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
  c.check(dir_);
  for (const auto& item : fs::directory_iterator(dir_))
    EXPECT_EQ(item.path().filename().string().find(".draft-"), std::string::npos)
        << item.path() << ": a draft left behind";
}

INSTANTIATE_TEST_SUITE_P(Over, ScreenshotStepTest, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
