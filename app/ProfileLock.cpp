#include "app/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace {

// 0 when taken, else the errno of the refusal.
int TryLock(int fd) {
  int rc;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  return rc == 0 ? 0 : errno;
}

// A descriptor on the regular file at `path` for flock, opened without blocking
// (a FIFO in its place) and without creating it; -1 when there is none.
int OpenExistingFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat info {};
  if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

}  // namespace

std::string ProfileLock::LockPath(const std::string& profilePath) {
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::weakly_canonical(profilePath, ec);
  return (ec ? profilePath : real.string()) + ".lock";
}

ProfileLock::ProfileLock(const std::string& profilePath) : profilePath_(profilePath) {
  const std::string lockPath = LockPath(profilePath);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(lockPath).parent_path(), ec);
  fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  const int createError = errno;
  // flock works on a read-only descriptor too, e.g. a lock file left by another user.
  if (fd_ < 0) fd_ = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd_ < 0) {
    engine::Log::Warning("profile: cannot make the lock file " + lockPath + " (" +
                         std::strerror(createError) +
                         "); running without the guard against a second game on this profile");
  } else if (const int refused = TryLock(fd_); refused != 0) {
    state_ = refused == EWOULDBLOCK ? State::InUse : State::Unavailable;
    return;
  } else {
    state_ = State::Held;
  }
  HoldFile();
}

void ProfileLock::HoldFile() {
  if (fileFd_ >= 0 || state_ == State::InUse) return;
  fileFd_ = OpenExistingFile(profilePath_);
  if (fileFd_ < 0) return;
  // SQLite locks with fcntl, which flock does not meet on Linux, so this lock
  // is ours alone: another game through a hard link is the only one to find it.
  if (const int refused = TryLock(fileFd_); refused == 0)
    state_ = State::Held;
  else if (refused == EWOULDBLOCK)
    state_ = State::InUse;
}

ProfileLock::~ProfileLock() {
  // Closing the only descriptors releases the locks.
  if (fileFd_ >= 0) ::close(fileFd_);
  if (fd_ >= 0) ::close(fd_);
}
