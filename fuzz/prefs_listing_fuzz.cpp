// Fuzzes the profile listing: each input is the bytes of a profile file, which
// `strikeline prefs` opens and prints. Whatever the bytes, the listing ends
// without a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/PrefsListing.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder for the profile and whatever opening it leaves beside it
// (side files, a copy moved aside), emptied after every input; under TMPDIR,
// which whoever runs the fuzzer removes.
const fs::path& Folder() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "strikeline-prefs-fuzz-XXXXXX").string();
    fs::path made = ::mkdtemp(pattern.data());
    return made;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path profile = Folder() / "profile.db";
  std::ofstream(profile, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
  {
    auto store = engine::PreferenceStore::Open(profile.string());
    std::ostringstream listing;
    PrintPrefs(*store, listing);
  }
  for (const auto& entry : fs::directory_iterator(Folder())) fs::remove_all(entry.path());
  engine::Log::ClearTail();
  return 0;
}
