// Built navigation meshes are kept on disk by a hash of what they were built
// from: the same level loads its mesh, an edited one builds afresh, and a
// damaged or unwritable cache only costs a build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "kit/nav/NavMeshCache.h"
#include "tests/engine/ContentFolder.h"
#include "tests/kit/NavFixture.h"

namespace kittest {
namespace {

namespace fs = std::filesystem;

// Gives each test a cache folder of its own, so the number of entries counts just what that test
// wrote. The folder setting is static and outlives the fixture, which is why the destructor
// changes it again.
class NavMeshCacheTest : public NavFixture {
 protected:
  NavMeshCacheTest() { kit::NavMeshCache::SetFolder(folder.Root().string()); }
  ~NavMeshCacheTest() override { kit::NavMeshCache::SetFolder(""); }

  std::vector<fs::path> Entries() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder.Root())) found.push_back(entry.path());
    return found;
  }
  // Builds again and says whether the mesh came from the cache.
  bool Rebuild() {
    surface->Build();
    EXPECT_NE(surface->navMesh(), nullptr);
    return surface->navMesh() && surface->navMesh()->fromCache();
  }
  // The straight line between these points crosses the middle wall, so a correct path needs at
  // least one corner besides its two ends.
  bool PathAroundTheMiddleWall() const {
    std::vector<engine::Vec3> corners;
    return surface->navMesh()->FindPath({0, 0, -10}, {0, 0, 10}, corners) && corners.size() > 2;
  }

  // The folder is a member and so exists before the constructor body passes on its path. Creating
  // the surface builds no mesh yet, so the cache folder is set in time for the first build.
  enginetest::ContentFolder folder;
  kit::NavMeshSurface* surface = NavArena::Build();
};

TEST_F(NavMeshCacheTest, TheSameLevelLoadsItsMeshAndAnEditedOneBuildsAfresh) {
  EXPECT_FALSE(Rebuild());
  ASSERT_EQ(Entries().size(), 1u);
  const int polygons = surface->navMesh()->polygonCount();
  EXPECT_TRUE(Rebuild());
  EXPECT_EQ(surface->navMesh()->polygonCount(), polygons);
  EXPECT_TRUE(PathAroundTheMiddleWall());
  EXPECT_TRUE(engine::Log::Contains("from the cache"));

  NavArena::Box({{5, 1, 5}, {2, 2, 2}});
  EXPECT_FALSE(Rebuild()) << "a new crate changes the triangles";
  EXPECT_EQ(Entries().size(), 2u);
  surface->agentRadius = 0.6f;
  EXPECT_FALSE(Rebuild()) << "so does a setting";
}

TEST_F(NavMeshCacheTest, ADamagedEntryIsBuiltAgainAndReplaced) {
  Rebuild();
  const fs::path entry = Entries().front();
  const auto size = fs::file_size(entry);
  // The first damage halves the file; the second overwrites three bytes near the end and keeps the
  // length, so a size check alone would miss it. The plus signs turn both lambdas into function
  // pointers, giving the list one element type.
  for (auto damage : {+[](const fs::path&p, std::uintmax_t n) { fs::resize_file(p, n / 2); },
                      +[](const fs::path&p, std::uintmax_t n) {
                        std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
                        f.seekp(static_cast<std::streamoff>(n - 10));
                        f.put('\x5a').put('\x5a').put('\x5a');
                      }}) {
    damage(entry, size);
    EXPECT_FALSE(Rebuild());
    EXPECT_TRUE(PathAroundTheMiddleWall());
    EXPECT_TRUE(Rebuild()) << "the build wrote a sound entry again";
  }
}

TEST_F(NavMeshCacheTest, AnUnwritableFolderOnlyCostsABuild) {
  // A regular file stands where a parent folder would have to be, so the cache folder cannot be
  // created. The second build must then be a fresh one too.
  const fs::path blocker = folder.Root() / "file";
  std::ofstream(blocker) << "not a folder";
  kit::NavMeshCache::SetFolder((blocker / "cache").string());
  EXPECT_FALSE(Rebuild());
  EXPECT_FALSE(Rebuild());
  EXPECT_TRUE(PathAroundTheMiddleWall());
  EXPECT_TRUE(engine::Log::Contains("navigation mesh cache: cannot write to"));
}

}  // namespace
}  // namespace kittest
