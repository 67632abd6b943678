// One survival wave of the wave manager. The arrays are indexed alike by NPC
// type: `NpcTypes`[t] is the template, `NpcCounts`[t] how many of it the wave
// sends, `NpcLoads`[t] how many of it may be alive at once (0 or missing: no
// limit) and `NpcDelay`[t] the seconds between two of its spawns (missing: 0).
// A type without both a template and a count sends nothing.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/RecordCodec.h"
#include "engine/core/Template.h"

namespace kit {

struct MultiDimensionalInt {
  std::vector<int> NpcCounts;
  std::vector<int> NpcLoads;
  std::vector<float> NpcDelay;
  std::vector<std::shared_ptr<const engine::Template>> NpcTypes;

  // Types this wave can send: those with both a template slot and a count.
  int TypeCount() const { return static_cast<int>(std::min(NpcCounts.size(), NpcTypes.size())); }
  int Count(int type) const { return NpcTypes[type] ? std::max(NpcCounts[type], 0) : 0; }
  int Load(int type) const { return type < static_cast<int>(NpcLoads.size()) ? NpcLoads[type] : 0; }
  float Delay(int type) const { return type < static_cast<int>(NpcDelay.size()) ? NpcDelay[type] : 0.0f; }

  static void Describe(engine::TypeBuilder<MultiDimensionalInt>& t) {
    t.Field("NpcCounts", &MultiDimensionalInt::NpcCounts)
        .Field("NpcLoads", &MultiDimensionalInt::NpcLoads)
        .Field("NpcDelay", &MultiDimensionalInt::NpcDelay)
        .Field("NpcTypes", &MultiDimensionalInt::NpcTypes);
  }
};

}  // namespace kit
