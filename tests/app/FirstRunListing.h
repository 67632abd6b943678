// What `strikeline prefs` shows after a first start, and a way to compare
// listings without the first start's time stamp.
#pragma once

#include <sstream>
#include <string>

namespace apptest {

inline const char* kFirstRunListing =
    "AmbientMusic\tint\t3\n"
    "AmbientSound\tint\t3\n"
    "AutoFireMode\tint\t3\n"
    "Cash\tint\t100\n"
    "CurrentlySelectedGun\tint\t0\n"
    "CurrentlySelectedPlayer\tint\t0\n"
    "Energy\tint\t10\n"
    "FAR\tint\t150\n"
    "FirstRun2\tint\t3\n"
    "GameDifficulty\tint\t1\n"
    "IsGDPRSet\tint\t3\n"
    "IsPlayerNameSet\tint\t3\n"
    "LevelsOfStory_One\tint\t1\n"
    "LevelsOfStory_Two\tint\t0\n"
    "Map\tint\t1\n"
    "Next\tint\t0\n"
    "PlayerName\tstring\tSoldier\n"
    "Quality\tint\t0\n"
    "Sensitivity\tfloat\t1.2\n"
    "SwipeTut\tint\t0\n"
    "TotalEnemyKilled\tint\t0\n"
    "UnlockCharacter0\tint\t3\n"
    "UnlockGun0\tint\t3\n"
    "UnlockGun1\tint\t3\n";

// The listing without the lines for `key`, whose value (if any) goes to `value`.
inline std::string Without(const std::string& listing, const std::string& key, std::string* value = nullptr) {
  std::istringstream in(listing);
  std::string line, kept;
  while (std::getline(in, line)) {
    if (line.rfind(key + "\t", 0) == 0) {
      if (value) *value = line.substr(line.rfind('\t') + 1);
      continue;
    }
    kept += line + "\n";
  }
  return kept;
}

// The listing without the time stamp, which differs from run to run.
inline std::string WithoutTimeStamp(const std::string& listing, std::string* stamp = nullptr) {
  return Without(listing, "LastChestOpen", stamp);
}

}  // namespace apptest
