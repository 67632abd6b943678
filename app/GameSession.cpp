/*
 * Builds a playable game around one profile and steps it frame by frame. The constructor locks and
 * opens the profile, installs the store for PlayerPrefs and creates the engine; Start then checks
 * the content and loads the first scene, so it has to succeed before Run or Frame. One
 * process-wide observer pointer serves the sessions. Teardown goes in reverse: observer, engine,
 * PlayerPrefs, then store and lock.
 */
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
#include "game/menus/DisplaySettings.h"
#include "kit/nav/NavMeshCache.h"
#include "kit/platform/Analytics.h"

namespace {

std::string ProfilePath(const std::string& requested) {
  return requested.empty() ? engine::PreferenceStore::DefaultPath() : requested;
}

// An empty path or the in-memory store has no file behind it, so there is nothing to lock.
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
    // The in-memory store keeps store_ usable for the engine built below, while Start refuses to
    // run the session.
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
  if (Observer() && engine_ && store_) Observer()->Ending(*this);
  // The engine goes first, while PlayerPrefs still points at a live store; the members then go in
  // reverse order of declaration, so the store is destroyed before the lock is released.
  engine_.reset();
  engine::PlayerPrefs::Install(nullptr);
}

std::string GameSession::ContentDir(const std::string& requested, const std::filesystem::path& program) {
  if (!requested.empty()) return requested;
  if (const char* env = std::getenv("STRIKELINE_CONTENT"); env && *env) return env;
  if (std::string installed = InstalledContentDir(program); !installed.empty()) return installed;
  return STRIKELINE_CONTENT_DIR;
}

std::string GameSession::InstalledContentDir(const std::filesystem::path& program) {
  if (program.empty()) return {};
  const std::filesystem::path dir =
      (program.parent_path() / STRIKELINE_CONTENT_FROM_PROGRAM).lexically_normal();
  std::error_code ec;
  return std::filesystem::is_directory(dir, ec) ? dir.string() : std::string();
}

std::filesystem::path GameSession::ProgramPath() {
  std::error_code ec;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : program;
}

std::string GameSession::ContentDirProblem(const std::string& dir) {
  std::error_code ec;
  const std::string what = "cannot read the content folder " + dir + ": ";
  if (!std::filesystem::is_directory(dir, ec))
    return what + (std::filesystem::exists(dir, ec) ? "not a folder" : "no such folder");
  // Read permission lists the folder; execute permission is needed to open anything inside it.
  if (::access(dir.c_str(), R_OK | X_OK) != 0) return what + std::strerror(errno);
  return {};
}

bool GameSession::Start() {
  // HoldFile may have found the file taken only after the constructor's own test, so the state is
  // asked again.
  if (lock_ && lock_->state() == ProfileLock::State::InUse) return false;
  const std::string content = ContentDir(options_.contentDir);
  if (const std::string problem = ContentDirProblem(content); !problem.empty()) {
    engine::Log::Error(problem);
    return false;
  }
  engine::Log::Info("content folder: " + content);
  // The window opens as the player last set it up.
  DisplaySettings::ApplyStored();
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
  // Without a window nobody reads the start-up screen's word that the game cannot start.
  const engine::PlatformState& platform = engine_->platform();
  // elapsed sums rounded steps, so the tiny margin keeps a total that falls just short of the
  // limit from costing an extra frame. With dt 0.25 and seconds 1, four frames run; seconds 0 runs
  // none.
  while (!stop && !platform.quitRequested && !platform.cannotStart &&
         (paced || elapsed + 1e-9 < options_.seconds)) {
    Frame();
    elapsed += options_.dt;
    if (paced) {
      // The deadline advances from the last deadline, not from now, so a late frame is caught up.
      // At 1/60 s, a 40 ms first frame has missed the deadlines at 17 and 33 ms; if the next
      // frames are quick, two sleeps return at once and the third waits until 50 ms.
      next += std::chrono::duration_cast<Clock::duration>(frame);
      std::this_thread::sleep_until(next);
    }
  }
}
