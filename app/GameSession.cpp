#include "app/GameSession.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/store/PlayerPrefs.h"
#include "game/ads/AdNetworkStandIns.h"
#include "kit/nav/NavMeshCache.h"
#include "kit/platform/Analytics.h"

namespace {

std::string ProfilePath(const std::string& requested) {
  return requested.empty() ? engine::PreferenceStore::DefaultPath() : requested;
}

bool IsFile(const std::string& path) { return !path.empty() && path != engine::PreferenceStore::kMemoryPath; }

SessionObserver*& Observer() {
  static SessionObserver* observer = nullptr;
  return observer;
}

}  // namespace

GameSession::GameSession(const GameOptions& options) : options_(options) {
  RegisterGameTypes();
  const std::string path = ProfilePath(options.profilePath);
  if (IsFile(path)) lock_ = std::make_unique<ProfileLock>(path);
  if (lock_ && lock_->state() == ProfileLock::State::InUse) {
    // Not even opened: two games writing one profile would undo each other's progress.
    engine::Log::Error(std::string(kProfileInUse) + " (" + path + ")");
    store_ = engine::PreferenceStore::Open(std::string(engine::PreferenceStore::kMemoryPath));
  } else {
    store_ = engine::PreferenceStore::Open(path);
    if (lock_) lock_->HoldFile();  // a first run has only now made the file
    if (!store_->IsPersistent())
      engine::Log::Error("the profile cannot be saved this run; progress will be lost");
  }
  engine::PlayerPrefs::Install(store_.get());
  kit::Analytics::SetFolder(std::filesystem::path(path).parent_path());
  // Built navigation meshes are kept beside the profile: the content folder may be read-only.
  kit::NavMeshCache::SetFolder(
      path.empty() ? "" : (std::filesystem::path(path).parent_path() / "navmesh-cache").string());
  AdNetworkStandIns::UseConfigFile(options.adsFile);
  engine_ =
      std::make_unique<engine::Engine>(engine::EngineConfig{ContentDir(options.contentDir), options.seed});
  engine_->platform().developerTools = options.debug;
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

std::string GameSession::ContentDirProblem(const std::string& dir) {
  std::error_code ec;
  const std::string what = "cannot read the content folder " + dir + ": ";
  if (!std::filesystem::is_directory(dir, ec))
    return what + (std::filesystem::exists(dir, ec) ? "not a folder" : "no such folder");
  if (::access(dir.c_str(), R_OK | X_OK) != 0) return what + std::strerror(errno);
  return {};
}

bool GameSession::Start() {
  if (lock_ && lock_->state() == ProfileLock::State::InUse) return false;
  if (const std::string problem = ContentDirProblem(ContentDir(options_.contentDir)); !problem.empty()) {
    engine::Log::Error(problem);
    return false;
  }
  auto& loader = engine_->sceneLoader();
  if (!loader.LoadBuildList("build.json") || !loader.LoadNow(0)) return false;
  notice_.Poll(*store_);
  if (Observer()) Observer()->Started(*this);
  return true;
}

void GameSession::Observe(SessionObserver* observer) { Observer() = observer; }

void GameSession::Frame(float dt) {
  engine_->Tick(dt);
  notice_.Poll(*store_);
  if (Observer()) Observer()->FrameRun(*this, dt);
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
