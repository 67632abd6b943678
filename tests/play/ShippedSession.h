// A game on the shipped content, seeded 1, with its profile in `folder`
// (made afresh), stepped by the test frame by frame.
#pragma once

#include <filesystem>
#include <memory>

#include "app/GameSession.h"

namespace playtest {

inline std::unique_ptr<GameSession> ShippedSession(const std::filesystem::path& folder) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  GameOptions options;
  options.profilePath = (folder / "profile.db").string();
  options.contentDir = STRIKELINE_CONTENT_DIR;
  options.seconds = 0;
  options.seed = 1;
  return std::make_unique<GameSession>(options);
}

}  // namespace playtest
