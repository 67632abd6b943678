#include "app/GameSession.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/store/PlayerPrefs.h"
#include "kit/platform/Analytics.h"

GameSession::GameSession(const GameOptions& options) : options_(options) {
  RegisterGameTypes();
  std::string path =
      options.profilePath.empty() ? engine::PreferenceStore::DefaultPath() : options.profilePath;
  store_ = engine::PreferenceStore::Open(path);
  if (!store_->IsPersistent())
    engine::Log::Error("the profile cannot be saved this run; progress will be lost");
  engine::PlayerPrefs::Install(store_.get());
  kit::Analytics::SetFolder(std::filesystem::path(path).parent_path());
  engine_ =
      std::make_unique<engine::Engine>(engine::EngineConfig{ContentDir(options.contentDir), options.seed});
}

GameSession::~GameSession() {
  engine_.reset();
  engine::PlayerPrefs::Install(nullptr);
}

std::string GameSession::ContentDir(const std::string& requested) {
  if (!requested.empty()) return requested;
  if (const char* env = std::getenv("STRIKELINE_CONTENT"); env && *env) return env;
  return STRIKELINE_CONTENT_DIR;
}

bool GameSession::Start() {
  auto& loader = engine_->sceneLoader();
  return loader.LoadBuildList("build.json") && loader.LoadNow(0);
}

void GameSession::Run(const std::atomic<bool>& stop) {
  using Clock = std::chrono::steady_clock;
  const bool paced = options_.seconds < 0;
  const auto frame = std::chrono::duration<double>(options_.dt);
  auto next = Clock::now();
  double elapsed = 0;
  while (!stop && !engine_->platform().quitRequested && (paced || elapsed + 1e-9 < options_.seconds)) {
    Frame();
    elapsed += options_.dt;
    if (paced) {
      next += std::chrono::duration_cast<Clock::duration>(frame);
      std::this_thread::sleep_until(next);
    }
  }
}
