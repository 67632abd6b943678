// Campaign 2 plays three parts of one harbour: each level starts the player
// somewhere else and faces somewhere else, so no level begins where the last
// one began.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

struct Start {
  double x = 0, z = 0, yaw = 0;
};

// The level's Markers/Spawn, as the designer placed it.
Start SpawnOf(const std::string& level) {
  std::ifstream file(std::string(STRIKELINE_CONTENT_DIR) + "/templates/levels/StoryTwo/" + level + ".json");
  const nlohmann::json tree = nlohmann::json::parse(file);
  for (const auto& group : tree["objects"][0]["children"]) {
    if (group["name"] != "Markers") continue;
    for (const auto& marker : group["children"]) {
      if (marker["name"] != "Spawn") continue;
      Start start{marker["position"][0].get<double>(), marker["position"][2].get<double>(), 0};
      if (marker.contains("rotation")) start.yaw = marker["rotation"][1].get<double>();
      return start;
    }
  }
  ADD_FAILURE() << level << " has no Markers/Spawn";
  return {};
}

TEST(HarbourLevels, EachStartsThePlayerInItsOwnPartFacingItsOwnWay) {
  const std::array<const char*, 3> levels = {"Level01_Harbour", "Level02_HarbourFuel",
                                             "Level03_HarbourPilot"};
  for (size_t a = 0; a < levels.size(); ++a)
    for (size_t b = a + 1; b < levels.size(); ++b) {
      const Start one = SpawnOf(levels[a]), other = SpawnOf(levels[b]);
      EXPECT_GE(std::hypot(one.x - other.x, one.z - other.z), 20) << levels[a] << " and " << levels[b];
      EXPECT_NE(one.yaw, other.yaw) << levels[a] << " and " << levels[b];
    }
}

}  // namespace
