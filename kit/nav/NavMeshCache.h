// Built navigation meshes kept on disk, so that a level whose static
// colliders and surface settings are unchanged starts without a Recast build.
// An entry's name is a hash of everything the build reads (the triangles and
// the settings): an edited level hashes differently and is built afresh.
// The content folder may be read-only, so entries go to a folder the game
// names at start-up (beside the player's profile); with none named nothing
// is cached. A missing, truncated or foreign file is a miss, never an error.
#pragma once

#include <cstdint>
#include <string>

#include "kit/nav/NavMeshBuilder.h"
#include "kit/nav/NavMeshSettings.h"

namespace kit {

class NavGeometry;

class NavMeshCache {
 public:
  // Empty turns caching off (the default).
  static void SetFolder(const std::string& folder);
  static const std::string& folder();

  static std::uint64_t Key(const NavGeometry& geometry, const NavMeshSettings& settings);
  // Fills `out` (data allocated by Detour) and `settings` (as the build left
  // them) from the entry for `key`; false when there is none fit to use.
  static bool Load(std::uint64_t key, NavMeshData& out, NavMeshSettings& settings);
  // Writes the entry whole or not at all; a failure is logged once a folder and play goes on.
  static void Store(std::uint64_t key, const NavMeshData& data, const NavMeshSettings& settings);
};

}  // namespace kit
