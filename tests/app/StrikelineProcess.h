// Starts the real `strikeline` executable of this build as a child process,
// with its output in files and its default profile inside a scratch folder, so
// no test ever touches the profile of the user running the tests.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/profile/ProfileFiles.h"

extern char** environ;

namespace apptest {

struct ProcessResult {
  int status = -1;  // exit status; -1 when killed by a signal
  std::string out, err;
};

class StrikelineProcess {
 public:
  // `home` becomes XDG_DATA_HOME, so the default profile is home/strikeline/profile.db.
  explicit StrikelineProcess(std::filesystem::path home) : home_(std::move(home)) {}

  // Starts the game with `args` and returns at once.
  pid_t Spawn(const std::vector<std::string>& args) const {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (!std::string_view(*e).starts_with("XDG_DATA_HOME=")) env.emplace_back(*e);
    env.push_back("XDG_DATA_HOME=" + home_.string());
    std::vector<std::string> argv = {STRIKELINE_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, OutPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, ErrPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    const auto argvPointers = Pointers(argv);
    const auto envPointers = Pointers(env);
    if (posix_spawn(&pid, argv[0].c_str(), &files, nullptr, argvPointers.data(), envPointers.data()) != 0)
      pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
  }

  ProcessResult Wait(pid_t pid) const {
    ProcessResult result;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
      result.status = WEXITSTATUS(status);
    result.out = profiletest::ReadFile(OutPath());
    result.err = profiletest::ReadFile(ErrPath());
    return result;
  }

  ProcessResult Run(const std::vector<std::string>& args) const { return Wait(Spawn(args)); }

 private:
  std::string OutPath() const { return (home_ / "stdout.txt").string(); }
  std::string ErrPath() const { return (home_ / "stderr.txt").string(); }
  static std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  std::filesystem::path home_;
};

}  // namespace apptest
