// A content folder written by a test, for engines that must load assets by
// content path from files the test generates. Removed when it goes away.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace enginetest {

class ContentFolder {
 public:
  // Named after the running test and the process, so parallel test processes
  // (and two builds' suites run at once) do not collide.
  ContentFolder()
      : root_(std::filesystem::path(::testing::TempDir()) /
              ("strikeline-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_);
  }
  ~ContentFolder() { std::filesystem::remove_all(root_); }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }

  // Writes `bytes` to the content path `path`, creating its folders.
  void Write(const std::string& path, const std::string& bytes) const {
    std::filesystem::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace enginetest
