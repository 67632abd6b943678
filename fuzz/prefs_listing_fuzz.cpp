// Fuzzes the profile listing: each input is the bytes of a profile file, which
// `strikeline prefs` opens read-only and prints. Whatever the bytes, the listing
// ends without a crash, a hang or a leak, and leaves the folder as it found it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/PrefsListing.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder for the profile, emptied after every input; under TMPDIR,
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
  std::ostringstream listing, errors;
  ListProfile(profile.string(), listing, errors);
  // The listing only reads: anything beside the profile now was made by it.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(Folder())) {
    ++files;
    fs::remove_all(entry.path());
  }
  if (files != 1) {
    std::fprintf(stderr, "the listing left %d files in its folder\n", files);
    std::abort();
  }
  engine::Log::ClearTail();
  return 0;
}
