// The level's side of its two video offers (skip the level, double its
// cash), as the third video network's results reach it: the level controller
// implements it and installs itself when it wakes,
//
//   void GameStateManager::Awake() { ...; LevelVideoRewards::Install(*this); }
//
// and reads as none once its scene is gone, so a late result is dropped. The
// two flag-paid networks reach the level through the service's `skipLevel`
// and `doubleReward` flags, which the level polls (AdsManager::TakeReward).
#pragma once

#include "kit/player/InstalledComponent.h"

class LevelVideoRewards : public kit::InstalledComponent<LevelVideoRewards> {
 public:
  virtual void SkipTheLevel() = 0;
  virtual void DoubleTheReward() = 0;
  virtual void RewardedVideoFailed() = 0;

 protected:
  ~LevelVideoRewards() = default;
};
