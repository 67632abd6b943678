/*
 * Keeps built navigation tiles on disk, one file per key, as a fixed header followed by Detour's
 * raw tile bytes. The key hashes the triangles and settings, and an entry is found again only
 * under the key it was stored with. Loading checks the header, then the length, then a checksum
 * before handing the tile over. The folder and the flag for a reported write failure are one state
 * shared by the whole process.
 */
#include "kit/nav/NavMeshCache.h"

#include <DetourAlloc.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "kit/nav/NavGeometry.h"

namespace kit {

namespace fs = std::filesystem;

namespace {

// Bumped whenever the build or this layout changes, so old entries miss.
constexpr char kMagic[8] = {'S', 'L', 'N', 'A', 'V', 0, 0, 1};
// 64 MiB. Bounds the allocation in Load, whose size comes from the file before the checksum has
// been compared.
constexpr int kMaxEntryBytes = 64 << 20;
constexpr std::uint64_t kSeed = 14695981039346656037ull;  // FNV-1a's offset basis

// Written and read as raw bytes, so changing this struct or NavMeshSettings changes the file
// layout and calls for a new kMagic.
struct Header {
  char magic[8];
  NavMeshSettings settings;
  std::int32_t polygons;
  std::int32_t size;
  std::uint64_t checksum;  // of the data: Detour trusts a tile's insides
};

// The folder named at start-up, and whether a failed write to it was told:
// once a folder, so that naming another one (a test, a second profile) is
// told afresh.
struct CacheState {
  std::string folder;
  bool writeFailureReported = false;
};

CacheState& State() {
  static CacheState state;
  return state;
}

const std::string& Folder() { return State().folder; }

// FNV-1a. Feeding one call's result into the next gives the same hash as the pieces joined
// together; a count of zero returns the hash unchanged.
std::uint64_t Mix(std::uint64_t hash, const void* bytes, size_t count) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < count; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  return hash;
}

// Key 0x1f becomes 000000000000001f.navmesh, 24 characters, which fit the buffer with their
// terminator.
fs::path EntryPath(std::uint64_t key) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
  return fs::path(Folder()) / name;
}

}  // namespace

void NavMeshCache::SetFolder(const std::string& folder) { State() = {folder, false}; }

const std::string& NavMeshCache::folder() { return Folder(); }

// Takes the settings as asked for, not as a build left them: a build may raise cellSize, and a key
// made from the raised value would not match the next start's request.
std::uint64_t NavMeshCache::Key(const NavGeometry& geometry, const NavMeshSettings& settings) {
  std::uint64_t hash = Mix(kSeed, kMagic, sizeof kMagic);
  hash = Mix(hash, geometry.vertices().data(), geometry.vertices().size() * sizeof(float));
  hash = Mix(hash, geometry.indices().data(), geometry.indices().size() * sizeof(int));
  return Mix(hash, &settings, sizeof settings);
}

// A miss leaves `out` and `settings` untouched. On success the caller owns the buffer, which must
// go to Detour or to dtFree.
bool NavMeshCache::Load(std::uint64_t key, NavMeshData& out, NavMeshSettings& settings) {
  if (Folder().empty()) return false;
  std::ifstream in(EntryPath(key), std::ios::binary);
  Header header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return false;
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.size <= 0 ||
      header.size > kMaxEntryBytes || header.polygons <= 0)
    return false;
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(header.size), DT_ALLOC_PERM));
  if (!data) return false;
  // Bytes left over after the tile make it a miss too, just as a short read does.
  if (!in.read(reinterpret_cast<char*>(data), header.size) || in.peek() != EOF ||
      Mix(kSeed, data, static_cast<size_t>(header.size)) != header.checksum) {
    dtFree(data);
    return false;
  }
  out = {data, header.size, header.polygons};
  settings = header.settings;
  return true;
}

void NavMeshCache::Store(std::uint64_t key, const NavMeshData& data, const NavMeshSettings& settings) {
  if (Folder().empty()) return;
  std::error_code error;
  // The error is not tested here: without the folder the file cannot be opened, which ends in the
  // warning below.
  fs::create_directories(Folder(), error);
  const fs::path target = EntryPath(key);
  fs::path partial = target;
  partial += ".partial";
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.settings = settings;
  header.polygons = data.polygons;
  header.size = data.size;
  header.checksum = Mix(kSeed, data.data, static_cast<size_t>(data.size));
  bool written = false;
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    written = file.write(reinterpret_cast<const char*>(&header), sizeof header) &&
              file.write(reinterpret_cast<const char*>(data.data), data.size) && file.flush();
  }
  // Renamed into place only when whole, so a reader never sees half an entry.
  if (written) fs::rename(partial, target, error);
  if (written && !error) return;
  fs::remove(partial, error);
  if (!std::exchange(State().writeFailureReported, true))
    engine::Log::Warning("navigation mesh cache: cannot write to '" + Folder() +
                         "'; meshes are built at each start");
}

}  // namespace kit
