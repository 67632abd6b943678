// The campaign and level the profile names, and the analytics events that
// report a level's start, completion and failure with its number.
#pragma once

#include <string>

namespace play {

// "CurrentLevelOfStoryOne" for campaign 1, "CurrentLevelOfStoryTwo" for 2, 0 otherwise.
int StoredLevelNumber(int map);

// Sends `prefix` followed by "Map" ("level_start_1") with "level_index" set to
// the stored level number; skipped without a sender or for a "Map" other than 1 or 2.
void ReportLevelEvent(const std::string& prefix);

}  // namespace play
