// What the stand-in ad networks do, as a tester writes it in
// content/data/ads.json (or a file given with --ads): the identifiers the
// service uses, and per network whether a load fills or fails (with the
// failure text), how long a load takes, how long a video runs and how a
// shown video ends. Times are seconds of wall time (the game clock stops
// while a video shows). Every key may be left out for its default.
//
//   {"identifiers": {"androidAppId": "...", "testDevice": "0123...CDEF", ...},
//    "admob": {"load": "fill", "loadDelay": 1, "videoLength": 5, "show": "rewarded"},
//    "audienceNetwork": {"load": "fail", "failure": "No fill"},
//    "thirdNetwork": {"defaultPlacement": "video",
//                     "placements": {"video": "fill", "rewardedVideo": "fill"}, "show": "ask"}}
//
// Show outcomes, "ask" leaving it to the player's Skip or Close on the panel:
//   admob            "rewarded", "closedEarly", "ask"
//   audienceNetwork  "validated", "notValidated", "noAnswer" (closed, the
//                    server silent), "closedEarly", "destroyed" (the activity
//                    ends without a close), "ask"
//   thirdNetwork     "finished", "skipped", "failed", "ask"
// Early endings come at half the video's length.
#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/core/AssetDatabase.h"
#include "game/ads/AdNetworks.h"

struct StandInBehaviour {
  bool fills = true;                // "load": "fill" or "fail"
  std::string failure = "No fill";  // the text a failed load reports
  float loadDelay = 1;
  float videoLength = 5;
  std::string show = "ask";
};

struct AdsConfig {
  static constexpr float kLongestDelay = 600;  // seconds, for loads and videos

  AdIdentifiers identifiers;
  StandInBehaviour admob, audienceNetwork, thirdNetwork;
  double rewardAmount = 10;  // what AdMob's rewarded event reports
  std::string rewardType = "coins";
  std::string defaultPlacement = "video";  // the third network's default placement
  std::map<std::string, bool> placements;  // third-network placements and whether they fill

  // Every network empty: each load fails with `why`, no placement is ready.
  static AdsConfig Empty(const std::string& why);
  // Reads a parsed file; nullopt with "FILE: FIELD: reason" in `error` on the first mistake.
  static std::optional<AdsConfig> Read(const nlohmann::json& json, const std::string& file,
                                       std::string& error);
  // The configuration in `file` (a tester's, anywhere), or the content file
  // `contentPath` when `file` is empty. A file that cannot be read or is
  // malformed is refused with a log line naming file, field and reason, and
  // gives every network empty.
  static AdsConfig Load(const std::string& file, const engine::AssetDatabase& assets,
                        const std::string& contentPath);
};
