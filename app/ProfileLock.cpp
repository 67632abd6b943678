#include "app/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

ProfileLock::ProfileLock(const std::string& profilePath) {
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
    return;
  }
  int rc;
  do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc == 0)
    state_ = State::Held;
  else
    state_ = errno == EWOULDBLOCK ? State::InUse : State::Unavailable;
}

ProfileLock::~ProfileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the only descriptor releases the lock
}
