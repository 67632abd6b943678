// Tells the player, once per run, that progress is not being saved: the profile
// could not be opened for writing, or a write to it failed (disk full, I/O
// error). The message goes to the message dialog of whichever scene is up as
// soon as one holds an InfoDialoge; the log alone never reaches the player.
#pragma once

#include "engine/store/PreferenceStore.h"

class SaveFailureNotice {
 public:
  static constexpr const char* kMessage =
      "Progress cannot be saved this run: the profile could not be written.";

  // Called after every frame; cheap while the store saves.
  void Poll(const engine::PreferenceStore& store);
  bool shown() const { return shown_; }

 private:
  bool shown_ = false;
};
