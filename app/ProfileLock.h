// Keeps two games off one profile: an advisory lock (flock) on "<profile>.lock"
// beside the profile file, held for the whole run. The kernel drops it when the
// process ends however it ends (SIGKILL and power cuts included), so a crash
// never leaves a profile locked; the lock file itself stays and is reused.
#pragma once

#include <string>

class ProfileLock {
 public:
  enum class State {
    Held,        // this run owns the profile
    InUse,       // another process holds the lock
    Unavailable  // no lock file can be made there (e.g. a read-only folder): run unlocked
  };

  // Takes the lock without waiting, creating missing parent directories.
  explicit ProfileLock(const std::string& profilePath);
  ~ProfileLock();
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

  State state() const { return state_; }
  static std::string LockPath(const std::string& profilePath) { return profilePath + ".lock"; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
};
