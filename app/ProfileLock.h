// Keeps two games off one profile, whatever name each is given: an advisory
// lock (flock) on "<profile>.lock" beside the file the profile's path leads to
// once links are followed, and one on the profile file itself, so that a
// symbolic link, a second path or a hard link to the same file finds it taken.
// Both are held for the whole run; the kernel drops them when the process ends
// however it ends (SIGKILL and power cuts included), so a crash never leaves a
// profile locked. The lock file itself stays and is reused.
#pragma once

#include <string>

class ProfileLock {
 public:
  enum class State {
    Held,        // this run owns the profile
    InUse,       // another process holds the lock
    Unavailable  // no lock file can be made there (e.g. a read-only folder): run unlocked
  };

  // Takes the locks without waiting, creating missing parent directories (but
  // never the profile file).
  explicit ProfileLock(const std::string& profilePath);
  ~ProfileLock();
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

  // Locks the profile file too once it exists (the first run creates it after
  // the lock is taken). Call it while the store has the file open; the
  // descriptor must outlive the store's, as closing it drops no lock of SQLite's
  // only when SQLite is done with the file.
  void HoldFile();

  State state() const { return state_; }
  // Beside the file the path leads to, so that every name of it shares one lock file.
  static std::string LockPath(const std::string& profilePath);

 private:
  std::string profilePath_;
  int fd_ = -1;      // the lock file
  int fileFd_ = -1;  // the profile file itself
  State state_ = State::Unavailable;
};
