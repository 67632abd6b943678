// The group of profile writes one player action makes (a purchase's cash and
// ownership, a name and its flag, the energy top-up): open one, write the
// keys through PlayerPrefsManager, then Commit(). The profile's atomic batches
// (PlayerPrefsManager::Batch) take this place once they are on this branch;
// until then the writes go to the store one by one and Commit() only says
// the group is complete, so every caller is already written as one group.
#pragma once

class ProfileBatch {
 public:
  ProfileBatch() = default;
  ProfileBatch(const ProfileBatch&) = delete;
  ProfileBatch& operator=(const ProfileBatch&) = delete;
  bool Commit() { return true; }
};
