// Fuzzes the content loader: each input is one content file, written into a
// copy of the game's content folder and read the ways the game reads files,
// as a scene (loaded, woken and run for a few frames), as a template (checked
// and copied into the scene) and as the game's data record. The input may name
// itself ("templates/Fuzz.json") and every file of the real content.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameTypes.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Template.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "game/profile/GameData.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFiles[] = {"scenes/Fuzz.json", "templates/Fuzz.json", "data/Fuzz.json"};

// A scratch copy of the content folder under TMPDIR. libFuzzer ends without
// running exit handlers, so whoever runs the fuzzer removes it (test.sh points
// TMPDIR at a folder of its own).
const fs::path& ContentCopy() {
  static const fs::path root = [] {
    std::string pattern = (fs::temp_directory_path() / "strikeline-fuzz-XXXXXX").string();
    fs::path dir = ::mkdtemp(pattern.data());
    fs::copy(STRIKELINE_CONTENT_DIR, dir, fs::copy_options::recursive);
    std::ofstream(dir / "scenes/Empty.json") << R"({"objects": []})";
    return dir;
  }();
  return root;
}

// One engine for the whole run: making a physics world per input would cost
// more than the input. Between inputs everything it loaded is dropped.
engine::Engine& Shared() {
  static engine::Engine engine({ContentCopy(), 1});
  return engine;
}

void LoadEverywhere(engine::Engine& engine) {
  auto& loader = engine.sceneLoader();
  loader.SetBuildList({"Fuzz", "Empty", "Startup", "Menus"});
  if (loader.LoadNow(0))
    for (int frame = 0; frame < 3; ++frame) engine.Tick(1.0f / 60.0f);
  engine::LoadContext ctx("fuzz", &engine.assets());
  if (auto tmpl = engine.assets().Load<engine::Template>("templates/Fuzz.json", ctx)) {
    tmpl->Instantiate();
    engine.Tick(1.0f / 60.0f);
  }
  engine.assets().Load<GameData>("data/Fuzz.json", ctx);
}

void Forget(engine::Engine& engine) {
  engine.sceneLoader().LoadNow(engine.sceneLoader().IndexOf("Empty").value_or(-1));
  engine.KeepAliveScene().DestroyAll();
  engine.assets().Clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  RegisterGameTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const char* file : kFiles)
    std::ofstream(ContentCopy() / file, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
  auto store = engine::PreferenceStore::Open(std::string(engine::PreferenceStore::kMemoryPath));
  engine::PlayerPrefs::Install(store.get());
  LoadEverywhere(Shared());
  Forget(Shared());
  engine::PlayerPrefs::Install(nullptr);
  engine::Log::ClearTail();
  return 0;
}
